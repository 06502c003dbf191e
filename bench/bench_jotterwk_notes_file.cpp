// Reading and writing a full data file (the most notes, about 30 MB) against
// a plain memchr split of the same bytes into lines. The bytes are written
// out in pieces, as Save All hands them to the file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "jotterwk/store/note_file.h"
#include "jotterwk/store/note_state.h"

namespace {

constexpr size_t kTargetBytes = 30u << 20;

std::vector<std::string> RealisticNotes() {
  std::mt19937 random(1998);
  std::uniform_int_distribution<int> lineLength(40, 100);
  std::uniform_int_distribution<int> letter('a', 'z');
  const size_t perNote = kTargetBytes / jotterwk::kMaxNotes;
  std::vector<std::string> notes(jotterwk::kMaxNotes);
  for (std::string& note : notes) {
    while (note.size() < perNote) {
      if (!note.empty()) note += "\r\n";
      int length = lineLength(random);
      for (int i = 0; i < length; ++i) note += (i % 7 == 6) ? ' ' : static_cast<char>(letter(random));
    }
  }
  return notes;
}

// Each note's bytes within the file's bytes, found before any timing.
std::vector<std::string_view> NoteViews(std::string_view bytes, size_t count) {
  constexpr std::string_view kBetween = "\r\n###\r\n";
  std::vector<std::string_view> views;
  size_t at = 0;
  for (size_t note = 0; note + 1 < count; ++note) {
    size_t end = bytes.find(kBetween, at);
    views.push_back(bytes.substr(at, end - at));
    at = end + kBetween.size();
  }
  views.push_back(bytes.substr(at, bytes.size() - at - 2));  // the last line's CR LF
  return views;
}

// The least a reader that keeps the notes in memory of their own can do,
// told where every note lies: copy each into a new string, then copy them
// all out in pieces of the size Save All writes.
size_t CopyInAndOut(const std::vector<std::string_view>& views) {
  std::vector<std::string> copies;
  copies.reserve(views.size());
  for (std::string_view view : views) copies.emplace_back(view);
  std::string piece;
  piece.reserve(jotterwk::kWritePieceBytes + 16);
  size_t written = 0;
  for (const std::string& note : copies) {
    piece += note;
    piece += "\r\n###\r\n";
    if (piece.size() >= jotterwk::kWritePieceBytes) {
      written += piece.size();
      piece.clear();
    }
  }
  return written + piece.size() + static_cast<unsigned char>(copies.back()[0]);
}

}  // namespace

int main() {
  const std::vector<std::string> notes = RealisticNotes();
  const std::string bytes = jotterwk::FormatNotes(notes, jotterwk::kMaxNotes - 1);

  size_t sink = 0;
  double reference = bench::FastestSeconds([&] { sink += bench::SplitLines(bytes).size(); });
  auto parseAndWrite = [&] {
    std::vector<std::string> parsed = jotterwk::ParseNotes(bytes);
    // Written as Save All writes: each piece goes to the file as it is made.
    jotterwk::WriteNotes(parsed, static_cast<int>(parsed.size()) - 1,
                         [&](std::string_view piece) { sink += piece.size() + static_cast<unsigned char>(piece[0]); });
  };
  double ours = bench::FastestSeconds(parseAndWrite);
  const long splitPages = bench::FirstTouchedPagesOf([&] { sink += bench::SplitLines(bytes).size(); });
  const long ourPages = bench::FirstTouchedPagesOf(parseAndWrite);
  const std::vector<std::string_view> views = NoteViews(bytes, notes.size());
  auto copyInAndOut = [&] { sink += CopyInAndOut(views); };
  double copyFloor = bench::FastestSeconds(copyInAndOut);
  const long copyPages = bench::FirstTouchedPagesOf(copyInAndOut);
  // The reload after a Save All reads the file in pieces into the strings of
  // the notes it replaces: the same parse and write without new memory.
  // Measured last, as the notes it keeps would keep the heap's pages for the
  // runs above.
  std::vector<std::string> earlier = jotterwk::ParseNotes(bytes);
  auto reparseAndWrite = [&] {
    jotterwk::NoteParser parser;
    parser.Reuse(std::move(earlier));
    for (size_t at = 0; at < bytes.size(); at += jotterwk::kWritePieceBytes)
      parser.Feed(std::string_view(bytes).substr(at, jotterwk::kWritePieceBytes));
    earlier = parser.Finish();
    jotterwk::WriteNotes(earlier, static_cast<int>(earlier.size()) - 1,
                         [&](std::string_view piece) { sink += piece.size() + static_cast<unsigned char>(piece[0]); });
  };
  double reparse = bench::FastestSeconds(reparseAndWrite);
  if (jotterwk::ParseNotes(bytes) != notes || earlier != notes ||
      !std::equal(views.begin(), views.end(), notes.begin(), notes.end())) {
    std::printf("notes file parse+write vs memchr split: wrong result\n");
    return 1;
  }
  std::printf("# %zu notes, %.1f MB; memchr split %.1f ms, parse+write %.1f ms, checksum %zu\n", notes.size(),
              bytes.size() / 1048576.0, reference * 1e3, ours * 1e3, sink % 10);
  // Most of either side's time is the kernel's for these pages: the notes'
  // own memory is new, where the split's views of the input are not.
  std::printf("# pages touched for the first time in one run: memchr split %ld, parse+write %ld\n", splitPages,
              ourPages);
  std::printf("notes file parse+write vs memchr split: %.2f (aim: at least 0.6)\n", reference / ours);
  std::printf("# the same into the earlier notes' strings, as the reload after Save All: %.2f (%.1f ms)\n",
              reference / reparse, reparse * 1e3);
  std::printf("# no copying reader can do better than a plain copy of the notes in and out: %.2f (%.1f ms, %ld pages)\n",
              reference / copyFloor, copyFloor * 1e3, copyPages);
  bench::PrintPeakMemory("the notes file codec", bytes.size());
  return 0;
}
