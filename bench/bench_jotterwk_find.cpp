// All-notes Find over a full data file (the most notes, about 30 MB) against
// a plain case-ignoring scan of the same bytes in one piece.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "jotterwk/find/find_text.h"
#include "jotterwk/store/note_state.h"

namespace {

constexpr size_t kTargetBytes = 30u << 20;
constexpr int kEveryNoteWithTheWord = 97;
constexpr const char* kWord = "Jotter";

// Lines of 40 to 100 characters in words; every 97th note holds "jOTTER".
std::vector<std::string> NotesToSearch() {
  std::vector<std::string> notes = bench::WordNotes(5150, jotterwk::kMaxNotes, kTargetBytes, 40, 100, 8);
  for (size_t n = 0; n < notes.size(); n += kEveryNoteWithTheWord) notes[n].insert(notes[n].size() / 2, " jOTTER ");
  return notes;
}

// The reference: every position of the whole text tried in turn.
size_t PlainScanCount(std::string_view bytes, std::string_view word, const jotterwk::CaseFolding& folding) {
  size_t found = 0;
  auto equal = [&](char a, char b) { return folding.Fold(a) == folding.Fold(b); };
  for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), word.begin(), word.end(), equal)) != bytes.end();
       at += static_cast<std::ptrdiff_t>(word.size()))
    ++found;
  return found;
}

}  // namespace

int main() {
  const std::vector<std::string> notes = NotesToSearch();
  std::string bytes;
  for (const auto& note : notes) bytes += note + "\r\n";
  std::vector<int> order(notes.size());
  std::iota(order.begin(), order.end(), 0);
  jotterwk::CaseFolding folding;

  for (const char* word : {kWord, "qqqqqq"}) {
    size_t listed = 0, scanned = 0;
    double reference = bench::FastestSeconds([&] { scanned = PlainScanCount(bytes, word, folding); });
    double ours = bench::FastestSeconds([&] { listed = jotterwk::FindInAllNotes(notes, order, word, folding).size(); });
    if (listed != scanned) {
      std::printf("all-notes find vs plain scan (%s): wrong result, %zu notes against %zu matches\n", word, listed,
                  scanned);
      return 1;
    }
    std::printf("# %zu notes, %.1f MB, \"%s\" in %zu notes; plain scan %.1f ms, all-notes find %.1f ms\n",
                notes.size(), bytes.size() / 1048576.0, word, listed, reference * 1e3, ours * 1e3);
    std::printf("all-notes find vs plain scan (%s): %.2f (aim: at most 2.0)\n", word, ours / reference);
  }
  bench::PrintPeakMemory("all-notes find", bytes.size());
  return 0;
}
