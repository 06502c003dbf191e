// A full UTF-8 data file (the most notes, about 30 MB, one letter in eight
// beyond ASCII) read and written with its mark against a memchr split of the
// same bytes into lines, and its notes decoded to UTF-16 and encoded back
// against a plain byte-to-wchar_t widening copy of the same bytes.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "jotterwk/store/note_state.h"
#include "jotterwk/store/text_encoding.h"

namespace {

constexpr size_t kTargetBytes = 30u << 20;

std::vector<std::string> Utf8Notes() {
  std::vector<std::string> notes = bench::WordNotes(2026, jotterwk::kMaxNotes, kTargetBytes, 40, 100, 9);
  bench::WithUtf8Letters(notes);
  return notes;
}

}  // namespace

int main() {
  const std::vector<std::string> notes = Utf8Notes();
  const std::string bytes = jotterwk::FormatDataFile(notes, jotterwk::kMaxNotes - 1, jotterwk::FileEncoding::kUtf8);

  size_t sink = 0;
  double split = bench::FastestSeconds([&] { sink += bench::SplitLines(bytes).size(); });
  auto parseAndWrite = [&] {
    jotterwk::DataFileNotes parsed = jotterwk::ParseDataFile(bytes);
    // Written as Save All writes: each piece goes to the file as it is made.
    jotterwk::WriteDataFile(parsed.notes, static_cast<int>(parsed.notes.size()) - 1, parsed.encoding,
                            [&](std::string_view piece) { sink += piece.size() + static_cast<unsigned char>(piece[0]); });
  };
  double file = bench::FastestSeconds(parseAndWrite);
  const long splitPages = bench::FirstTouchedPagesOf([&] { sink += bench::SplitLines(bytes).size(); });
  const long ourPages = bench::FirstTouchedPagesOf(parseAndWrite);
  double widen = bench::FastestSeconds([&] {
    for (const std::string& note : notes) sink += std::wstring(note.begin(), note.end()).size();
  });
  double convert = bench::FastestSeconds([&] {
    for (const std::string& note : notes) sink += jotterwk::WideToUtf8(*jotterwk::Utf8ToWide(note))->size();
  });
  jotterwk::DataFileNotes check = jotterwk::ParseDataFile(bytes);
  bool converts = true;
  for (const std::string& note : notes) converts = converts && jotterwk::WideToUtf8(*jotterwk::Utf8ToWide(note)) == note;
  if (check.encoding != jotterwk::FileEncoding::kUtf8 || check.notes != notes || !converts) {
    std::printf("UTF-8 notes file: wrong result\n");
    return 1;
  }
  std::printf("# %zu notes, %.1f MB; memchr split %.1f ms, parse+write %.1f ms; widening %.1f ms, "
              "to UTF-16 and back %.1f ms; checksum %zu\n",
              notes.size(), bytes.size() / 1048576.0, split * 1e3, file * 1e3, widen * 1e3, convert * 1e3, sink % 10);
  std::printf("# pages touched for the first time in one run: memchr split %ld, parse+write %ld\n", splitPages,
              ourPages);
  std::printf("UTF-8 notes file parse+write vs memchr split: %.2f (aim: at least 0.6)\n", split / file);
  std::printf("UTF-8 notes to UTF-16 and back vs widening copy: %.2f (aim: at least 0.1)\n", widen / convert);
  bench::PrintPeakMemory("the UTF-8 notes file codec", bytes.size());
  return 0;
}
