#include "jotterwk/store/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/text/utf16.h"

namespace jotterwk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// wchar_t is UTF-16 on Windows and UTF-32 in the native tests.
void AppendCodePoint(std::wstring& text, char32_t c) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (c >= common::kFirstSupplementary) {
      text += static_cast<wchar_t>(common::HighSurrogateOf(c));
      text += static_cast<wchar_t>(common::LowSurrogateOf(c));
      return;
    }
  }
  text += static_cast<wchar_t>(c);
}

// The code point starting at text[at], advancing at; none for a lone surrogate.
std::optional<char32_t> NextCodePoint(std::wstring_view text, size_t& at) {
  char32_t c = static_cast<char32_t>(text[at++]);
  if constexpr (sizeof(wchar_t) == 2) {
    c &= 0xFFFF;
    if (common::IsHighSurrogate(c) && at < text.size()) {
      char32_t low = static_cast<char32_t>(text[at]) & 0xFFFF;
      if (common::IsLowSurrogate(low)) {
        ++at;
        return common::FromSurrogates(c, low);
      }
    }
  }
  if (common::IsSurrogate(c) || c > kLastCodePoint) return std::nullopt;
  return c;
}

// The UTF-8 character starting at bytes[at]: its code point and length, or
// none when no valid character starts there.
struct Utf8Char {
  char32_t codePoint;
  size_t length;
};

std::optional<Utf8Char> Utf8CharAt(std::string_view bytes, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return Utf8Char{lead, 1};
  size_t length;
  char32_t c;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (bytes.size() - at < length) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  if (c < smallest || common::IsSurrogate(c) || c > kLastCodePoint) return std::nullopt;
  return Utf8Char{c, length};
}

void AppendUtf8(std::string& bytes, char32_t c) {
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (c >> 18));
    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A file in UTF-16, as Notepad's "Unicode" saves it: told by its mark, and
// read into UTF-8 notes, which a save then writes as UTF-8 with its mark.
enum class Utf16 { kNone, kLittleEndian, kBigEndian };
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

Utf16 Utf16Mark(std::string_view fileBytes) {
  const std::string_view mark = fileBytes.substr(0, kUtf16LittleMark.size());
  return mark == kUtf16LittleMark ? Utf16::kLittleEndian : mark == kUtf16BigMark ? Utf16::kBigEndian : Utf16::kNone;
}

// Appends the UTF-8 form of the UTF-16 units in the bytes and gives how many
// bytes it took: unless the bytes are the last, an odd byte at the end and a
// unit that starts a pair wait for what follows. A lone half of a pair and an
// odd last byte, which no text holds, become U+FFFD.
size_t AppendUtf16AsUtf8(std::string_view bytes, Utf16 order, bool last, std::string& out) {
  auto unitAt = [&](size_t at) {
    const auto first = static_cast<char32_t>(static_cast<unsigned char>(bytes[at]));
    const auto second = static_cast<char32_t>(static_cast<unsigned char>(bytes[at + 1]));
    return order == Utf16::kBigEndian ? (first << 8) | second : (second << 8) | first;
  };
  size_t at = 0;
  for (; at + 2 <= bytes.size(); at += 2) {
    const char32_t unit = unitAt(at);
    if (!common::IsHighSurrogate(unit)) {
      AppendUtf8(out, common::IsSurrogate(unit) ? kReplacement : unit);
      continue;
    }
    if (at + 4 > bytes.size() && !last) break;
    const char32_t low = at + 4 <= bytes.size() ? unitAt(at + 2) : 0;
    if (!common::IsLowSurrogate(low)) {
      AppendUtf8(out, kReplacement);
      continue;
    }
    AppendUtf8(out, common::FromSurrogates(unit, low));
    at += 2;
  }
  if (last && at < bytes.size()) {
    AppendUtf8(out, kReplacement);
    at = bytes.size();
  }
  return at;
}

// Decodes what it can; each byte that starts no character becomes U+FFFD.
std::wstring Utf8ToWideReplacing(std::string_view bytes) {
  std::wstring text;
  for (size_t at = 0; at < bytes.size();) {
    std::optional<Utf8Char> found = Utf8CharAt(bytes, at);
    AppendCodePoint(text, found ? found->codePoint : kReplacement);
    at += found ? found->length : 1;
  }
  return text;
}

// The code page's characters are one or two bytes long (double-byte code
// pages); a byte that starts neither becomes U+FFFD.
std::wstring CodePageToWideReplacing(std::string_view bytes, const CodePage& codePage) {
  std::wstring text;
  for (size_t at = 0; at < bytes.size();) {
    std::optional<std::wstring> one = codePage.ToWide(bytes.substr(at, 1));
    if (one) {
      text += *one;
      at += 1;
      continue;
    }
    std::optional<std::wstring> two = at + 1 < bytes.size() ? codePage.ToWide(bytes.substr(at, 2)) : std::nullopt;
    text += two ? *two : std::wstring(1, static_cast<wchar_t>(kReplacement));
    at += two ? 2 : 1;
  }
  return text;
}

// A file without the mark whose bytes beyond ASCII are all UTF-8 is UTF-8.
// The notes are the file's bytes less ASCII line ends and separators, which
// can cut no UTF-8 character, so they tell as the file would.
FileEncoding UnmarkedEncoding(const std::vector<std::string>& notes) {
  for (const std::string& note : notes)
    if (!IsValidUtf8(note)) return FileEncoding::kAnsi;
  return FileEncoding::kUtf8Unmarked;
}

}  // namespace

bool IsAscii(std::string_view bytes) {
  // Eight bytes at a time: a data file's worth of notes goes through here.
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  size_t at = 0;
  for (uint64_t word; at + sizeof word <= bytes.size(); at += sizeof word) {
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if (word & kHighBits) return false;
  }
  for (; at < bytes.size(); ++at) {
    if (static_cast<unsigned char>(bytes[at]) >= 0x80) return false;
  }
  return true;
}

std::optional<std::wstring> AsciiToWide(std::string_view bytes) {
  if (!IsAscii(bytes)) return std::nullopt;
  return std::wstring(bytes.begin(), bytes.end());
}

std::optional<std::string> WideToAscii(std::wstring_view text) {
  if (std::any_of(text.begin(), text.end(), [](wchar_t unit) { return unit >= 0x80; })) return std::nullopt;
  std::string bytes(text.size(), '\0');
  std::transform(text.begin(), text.end(), bytes.begin(), [](wchar_t unit) { return static_cast<char>(unit); });
  return bytes;
}

std::optional<std::wstring> Utf8ToWide(std::string_view bytes) {
  if (std::optional<std::wstring> ascii = AsciiToWide(bytes)) return ascii;
  std::wstring text;
  text.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    std::optional<Utf8Char> found = Utf8CharAt(bytes, at);
    if (!found) return std::nullopt;
    AppendCodePoint(text, found->codePoint);
    at += found->length;
  }
  return text;
}

std::optional<std::string> WideToUtf8(std::wstring_view text) {
  if (std::optional<std::string> ascii = WideToAscii(text)) return ascii;
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    std::optional<char32_t> c = NextCodePoint(text, at);
    if (!c) return std::nullopt;
    AppendUtf8(bytes, *c);
  }
  return bytes;
}

FileEncoding DetectEncoding(std::string_view fileBytes) {
  return fileBytes.substr(0, kUtf8Mark.size()) == kUtf8Mark ? FileEncoding::kUtf8 : FileEncoding::kAnsi;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    // Runs of ASCII in eight-byte steps, as IsAscii takes them.
    constexpr size_t kStep = 8;
    if (at + kStep <= bytes.size() && IsAscii(bytes.substr(at, kStep))) {
      at += kStep;
      continue;
    }
    std::optional<Utf8Char> found = Utf8CharAt(bytes, at);
    if (!found) return false;
    at += found->length;
  }
  return true;
}

std::span<char> DataFileParser::Room(size_t size) {
  if (started_ && utf16_ != 0) {
    utf16Bytes_.resize(utf16Held_ + size);
    return room_ = {utf16Bytes_.data() + utf16Held_, size};
  }
  if (started_) return room_ = notes_.Room(size);
  start_.resize(held_ + std::max(size, kUtf8Mark.size()));
  return {start_.data() + held_, start_.size() - held_};
}

void DataFileParser::Took(size_t count) {
  if (started_ && utf16_ != 0) {
    utf16Held_ += (std::min)(count, room_.size());
    return FeedUtf16(false);
  }
  if (started_) {
    // Only a file without the mark needs the look, and only until a byte beyond ASCII.
    if (encoding_ == FileEncoding::kAnsi && !beyondAscii_)
      beyondAscii_ = !IsAscii(std::string_view(room_.data(), std::min(count, room_.size())));
    return notes_.Took(count);
  }
  held_ += count;
  if (held_ >= kUtf8Mark.size()) Start();
}

void DataFileParser::FeedUtf16(bool last) {
  std::string text;
  const size_t used = AppendUtf16AsUtf8(std::string_view(utf16Bytes_.data(), utf16Held_),
                                        static_cast<Utf16>(utf16_), last, text);
  notes_.Feed(text);
  // What waits (at most three bytes) goes to the front for the next piece.
  std::memmove(utf16Bytes_.data(), utf16Bytes_.data() + used, utf16Held_ - used);
  utf16Held_ -= used;
}

void DataFileParser::Start() {
  std::string_view bytes(start_.data(), held_);
  if (const Utf16 order = Utf16Mark(bytes); order != Utf16::kNone) {
    utf16_ = static_cast<int>(order);
    encoding_ = FileEncoding::kUtf8;
    bytes.remove_prefix(kUtf16LittleMark.size());
    utf16Bytes_.assign(bytes.begin(), bytes.end());
    utf16Held_ = bytes.size();
    started_ = true;
    FeedUtf16(false);
    start_ = std::string();
    return;
  }
  encoding_ = DetectEncoding(bytes);
  if (encoding_ == FileEncoding::kUtf8) bytes.remove_prefix(kUtf8Mark.size());
  beyondAscii_ = !IsAscii(bytes);
  notes_.Feed(bytes);
  start_ = std::string();
  started_ = true;
}

DataFileNotes DataFileParser::Finish() {
  if (!started_) Start();
  if (utf16_ != 0) FeedUtf16(true);
  DataFileNotes file{encoding_, notes_.Finish()};
  if (encoding_ == FileEncoding::kAnsi && beyondAscii_) file.encoding = UnmarkedEncoding(file.notes);
  started_ = false;
  held_ = 0;
  room_ = {};
  beyondAscii_ = false;
  encoding_ = FileEncoding::kAnsi;
  utf16_ = 0;
  utf16Bytes_ = std::string();
  utf16Held_ = 0;
  return file;
}

DataFileNotes ParseDataFile(std::string_view fileBytes) {
  if (const Utf16 order = Utf16Mark(fileBytes); order != Utf16::kNone) {
    std::string text;
    AppendUtf16AsUtf8(fileBytes.substr(kUtf16LittleMark.size()), order, true, text);
    return {FileEncoding::kUtf8, ParseNotes(text)};
  }
  DataFileNotes file;
  file.encoding = DetectEncoding(fileBytes);
  if (file.encoding == FileEncoding::kUtf8) fileBytes.remove_prefix(kUtf8Mark.size());
  file.notes = ParseNotes(fileBytes);
  if (file.encoding == FileEncoding::kAnsi && !IsAscii(fileBytes)) file.encoding = UnmarkedEncoding(file.notes);
  return file;
}

void WriteDataFile(const std::vector<std::string>& notes, int maxNote, FileEncoding encoding,
                   const PieceWriter& write) {
  if (encoding == FileEncoding::kUtf8) write(kUtf8Mark);
  WriteNotes(notes, maxNote, write);
}

std::string FormatDataFile(const std::vector<std::string>& notes, int maxNote, FileEncoding encoding) {
  if (encoding != FileEncoding::kUtf8) return FormatNotes(notes, maxNote);
  return std::string(kUtf8Mark).append(FormatNotes(notes, maxNote));
}

std::optional<std::wstring> DecodeNote(std::string_view note, FileEncoding encoding, const CodePage& codePage) {
  return IsUtf8(encoding) ? Utf8ToWide(note) : codePage.ToWide(note);
}

std::optional<std::string> EncodeNote(std::wstring_view text, FileEncoding encoding, const CodePage& codePage) {
  return IsUtf8(encoding) ? WideToUtf8(text) : codePage.FromWide(text);
}

std::optional<std::string> ReencodeNote(std::string_view note, FileEncoding from, FileEncoding to,
                                        const CodePage& codePage) {
  if (from == to || (IsUtf8(from) && IsUtf8(to))) return std::string(note);
  std::optional<std::wstring> text = DecodeNote(note, from, codePage);
  return text ? EncodeNote(*text, to, codePage) : std::nullopt;
}

std::wstring ShowableWideText(std::string_view note, FileEncoding encoding, const CodePage& codePage) {
  std::optional<std::wstring> exact = DecodeNote(note, encoding, codePage);
  std::wstring text = exact                               ? std::move(*exact)
                      : IsUtf8(encoding)                    ? Utf8ToWideReplacing(note)
                                                          : CodePageToWideReplacing(note, codePage);
  std::replace(text.begin(), text.end(), L'\0', L' ');
  return text;
}

StoreOutcome StoreTypedText(std::vector<std::string>& notes, int maxNote, FileEncoding& encoding, size_t index,
                            std::wstring_view text, const CodePage& codePage) {
  // The stand-ins the editor showed for the note's own invalid bytes would
  // take those bytes' place for good: in UTF-8, in a code page that has the
  // stand-in (UTF-8 as the ANSI code page), and in the switch to UTF-8.
  const bool standsIn = text.find(static_cast<wchar_t>(kReplacement)) != std::wstring_view::npos;
  if (standsIn && !DecodeNote(notes.at(index), encoding, codePage)) return StoreOutcome::kRefused;
  if (std::optional<std::string> bytes = EncodeNote(text, encoding, codePage)) {
    notes.at(index) = std::move(*bytes);
    return StoreOutcome::kStored;
  }
  if (IsUtf8(encoding)) return StoreOutcome::kRefused;  // a lone surrogate
  std::optional<std::string> typed = WideToUtf8(text);
  if (!typed) return StoreOutcome::kRefused;
  const size_t count = std::min(notes.size(), static_cast<size_t>(std::max(maxNote, 0)) + 1);
  std::vector<std::string> converted(count);
  for (size_t i = 0; i < count; ++i) {
    if (i == index) continue;
    std::optional<std::string> utf8 = ReencodeNote(notes[i], FileEncoding::kAnsi, FileEncoding::kUtf8, codePage);
    if (!utf8) return StoreOutcome::kRefused;
    converted[i] = std::move(*utf8);
  }
  std::move(converted.begin(), converted.end(), notes.begin());
  notes.at(index) = std::move(*typed);
  encoding = FileEncoding::kUtf8;
  return StoreOutcome::kSwitchedToUtf8;
}

}  // namespace jotterwk
