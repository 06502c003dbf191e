// Word wrap at the print width over a full data file's notes (about 30 MB,
// lines of 40 to 180 characters) against copying the same bytes character
// by character with a CR LF after each note.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "jotterwk/print/print_text.h"
#include "jotterwk/print/wrap.h"
#include "jotterwk/store/note_state.h"

int main() {
  constexpr size_t kTargetBytes = 30u << 20;
  const std::vector<std::string> notes = bench::WordNotes(1976, jotterwk::kMaxNotes, kTargetBytes, 40, 180, 12);
  size_t bytes = 0;
  for (const auto& note : notes) bytes += note.size();

  size_t copied = 0, wrapped = 0;
  double reference = bench::FastestSeconds([&] {
    copied = 0;
    for (const auto& note : notes) {
      std::string out;
      out.reserve(note.size() + 2);
      for (char c : note) out += c;
      out += "\r\n";
      copied += out.size();
    }
  });
  double ours = bench::FastestSeconds([&] {
    wrapped = 0;
    for (const auto& note : notes) wrapped += jotterwk::wrap(note, jotterwk::kPrintWidth).size();
  });
  if (wrapped <= copied) {
    std::printf("wrap vs character copy: wrong result, %zu bytes wrapped against %zu copied\n", wrapped, copied);
    return 1;
  }
  std::printf("# %zu notes, %.1f MB; character copy %.1f ms, wrap %.1f ms\n", notes.size(), bytes / 1048576.0,
              reference * 1e3, ours * 1e3);
  std::printf("wrap throughput: %.0f MB/s (aim: at least 100)\n", bytes / 1048576.0 / ours);
  std::printf("wrap vs character copy: %.2f (aim: at most 3.0)\n", ours / reference);
  bench::PrintPeakMemory("wrap", bytes);
  return 0;
}
