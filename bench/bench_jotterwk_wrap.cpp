// Word wrap at the print width over a full data file's notes (about 30 MB,
// lines of 40 to 180 characters), as the code page's letters and as UTF-8's
// (one letter in eight beyond ASCII, some beyond the first plane), against
// copying the same text character by character with a CR LF after each note.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "jotterwk/print/print_text.h"
#include "jotterwk/print/wrap.h"
#include "jotterwk/store/note_state.h"
#include "jotterwk/store/text_encoding.h"

namespace {

std::vector<std::wstring> NoteTexts(bool beyondAscii) {
  constexpr size_t kTargetBytes = 30u << 20;
  std::vector<std::wstring> texts;
  for (const std::string& note : bench::WordNotes(1976, jotterwk::kMaxNotes, kTargetBytes, 40, 180, 12)) {
    std::string bytes;
    for (size_t i = 0; i < note.size(); ++i) {
      const bool replaced = beyondAscii && note[i] >= 'a' && note[i] <= 'z' && i % 8 == 3;
      bytes += !replaced ? std::string(1, note[i]) : i % 16 == 3 ? "\xE4\xB8\xAD" : "\xF0\x9F\x98\x80";
    }
    texts.push_back(*jotterwk::Utf8ToWide(bytes));
  }
  return texts;
}

}  // namespace

int main() {
  size_t peakBytes = 0;
  for (bool beyondAscii : {false, true}) {
    const std::vector<std::wstring> notes = NoteTexts(beyondAscii);
    const char* name = beyondAscii ? "UTF-8" : "code page";
    size_t bytes = 0;
    for (const auto& note : notes) bytes += note.size() * 2;  // as UTF-16, as Windows holds it
    peakBytes = std::max(peakBytes, bytes);

    size_t copied = 0, wrapped = 0;
    double reference = bench::FastestSeconds([&] {
      copied = 0;
      for (const auto& note : notes) {
        std::wstring out;
        out.reserve(note.size() + 2);
        for (wchar_t c : note) out += c;
        out += L"\r\n";
        copied += out.size();
      }
    });
    double ours = bench::FastestSeconds([&] {
      wrapped = 0;
      for (const auto& note : notes) wrapped += jotterwk::wrap(note, jotterwk::kPrintWidth).size();
    });
    if (wrapped <= copied) {
      std::printf("wrap vs character copy (%s): wrong result, %zu units wrapped against %zu copied\n", name, wrapped,
                  copied);
      return 1;
    }
    std::printf("# %s: %zu notes, %.1f MB as UTF-16; character copy %.1f ms, wrap %.1f ms\n", name, notes.size(),
                bytes / 1048576.0, reference * 1e3, ours * 1e3);
    std::printf("wrap throughput (%s): %.0f MB/s (aim: at least 100)\n", name, bytes / 1048576.0 / ours);
    std::printf("wrap vs character copy (%s): %.2f (aim: at most 3.0)\n", name, ours / reference);
  }
  bench::PrintPeakMemory("wrap", peakBytes);
  return 0;
}
