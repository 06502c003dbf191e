// All-notes Find over a full data file (the most notes, about 30 MB), in the
// code page and in UTF-8, against decoding, folding and scanning the same
// file's text in one piece.
#include <array>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "jotterwk/find/find_text.h"
#include "jotterwk/store/note_state.h"
#include "jotterwk/store/text_encoding.h"

namespace {

constexpr size_t kTargetBytes = 30u << 20;
constexpr int kEveryNoteWithTheWord = 97;

// A single-byte code page as Windows converts one: a table lookup a byte.
class SingleByteCodePage : public jotterwk::CodePage {
 public:
  std::optional<std::wstring> ToWide(std::string_view bytes) const override {
    std::wstring text(bytes.size(), L'\0');
    for (size_t i = 0; i < bytes.size(); ++i) text[i] = kTable[static_cast<unsigned char>(bytes[i])];
    return text;
  }
  std::optional<std::string> FromWide(std::wstring_view) const override { return std::nullopt; }

 private:
  static constexpr auto kTable = [] {
    std::array<wchar_t, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = static_cast<wchar_t>(b);
    return table;
  }();
};

// Upper to lower case in Latin-1, Greek and Cyrillic, as a locale folds them.
std::wstring LocaleFold(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) {
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9) ||
        (c >= 0x410 && c <= 0x42F))
      c = static_cast<wchar_t>(c + 32);
    if (c == 0x38A) c = 0x3AF;  // Ί ί
  }
  return out;
}

struct Corpus {
  const char* name;
  jotterwk::FileEncoding encoding;
  std::vector<std::string> notes;
  std::wstring word;
};

// Lines of 40 to 100 characters in words; every 97th note holds the word in
// another case. In UTF-8 every eighth letter is a two- or three-byte one.
Corpus MakeCorpus(jotterwk::FileEncoding encoding) {
  std::vector<std::string> notes = bench::WordNotes(5150, jotterwk::kMaxNotes, kTargetBytes, 40, 100, 8);
  const bool utf8 = encoding == jotterwk::FileEncoding::kUtf8;
  if (utf8) bench::WithUtf8Letters(notes);
  // "jOTTER", and in UTF-8 "ΣΊΣΥΦΟΣ jOTTER".
  const char* hidden = utf8 ? " \xCE\xA3\xCE\x8A\xCE\xA3\xCE\xA5\xCE\xA6\xCE\x9F\xCE\xA3 jOTTER " : " jOTTER ";
  for (size_t n = 0; n < notes.size(); n += kEveryNoteWithTheWord) notes[n].insert(notes[n].size() / 2, hidden);
  return {utf8 ? "UTF-8" : "code page", encoding, std::move(notes),
          utf8 ? L"\u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C3 Jotter" : L"Jotter"};
}

}  // namespace

int main() {
  const SingleByteCodePage codePage;
  const jotterwk::CaseFolding folding(LocaleFold);
  size_t peakBytes = 0;
  for (auto encoding : {jotterwk::FileEncoding::kAnsi, jotterwk::FileEncoding::kUtf8}) {
    const Corpus corpus = MakeCorpus(encoding);
    std::string bytes;
    for (const auto& note : corpus.notes) bytes += note + "\r\n";
    peakBytes = std::max(peakBytes, bytes.size());
    std::vector<int> order(corpus.notes.size());
    std::iota(order.begin(), order.end(), 0);
    auto noteText = [&](int index) {
      return jotterwk::ShowableWideText(corpus.notes[static_cast<size_t>(index)], encoding, codePage);
    };
    for (const std::wstring& word : {corpus.word, std::wstring(L"qqqqqq")}) {
      size_t listed = 0, scanned = 0;
      double reference = bench::FastestSeconds([&] {
        std::wstring text = jotterwk::ShowableWideText(bytes, encoding, codePage);
        folding.FoldInPlace(text);
        const std::wstring needle = folding.Folded(word);
        scanned = 0;
        for (size_t at = 0; (at = text.find(needle, at)) != std::wstring::npos; at += needle.size()) ++scanned;
      });
      double ours = bench::FastestSeconds([&] {
        listed = jotterwk::FindInAllNotes(static_cast<int>(corpus.notes.size()), noteText, order, word, folding).size();
      });
      const char* shown = word == L"qqqqqq" ? "absent" : "found";
      if (listed != scanned) {
        std::printf("all-notes find vs one-piece scan (%s, %s): wrong result, %zu notes against %zu matches\n",
                    corpus.name, shown, listed, scanned);
        return 1;
      }
      std::printf("# %s: %zu notes, %.1f MB, the %s word in %zu notes; one-piece scan %.1f ms, all-notes find %.1f ms\n",
                  corpus.name, corpus.notes.size(), bytes.size() / 1048576.0, shown, listed, reference * 1e3,
                  ours * 1e3);
      std::printf("all-notes find vs one-piece scan (%s, %s word): %.2f (aim: at most 2.0)\n", corpus.name, shown,
                  ours / reference);
    }
  }
  bench::PrintPeakMemory("all-notes find", peakBytes);
  return 0;
}
