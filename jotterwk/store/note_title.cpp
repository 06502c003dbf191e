#include "jotterwk/store/note_title.h"

#include <algorithm>
#include <optional>

#include "jotterwk/store/note_text.h"

namespace jotterwk {
namespace {

constexpr size_t kTitleLength = 20;
constexpr size_t kTitleSource = 20;
constexpr const char* kNewTitle = "<new>";
constexpr const char* kNoTitle = "<no title>";
// The most bytes a character takes: 4 in UTF-8, 2 in a (double-byte) code page.
constexpr size_t MostBytesPerCharacter(FileEncoding encoding) { return IsUtf8(encoding) ? 4 : 2; }

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The length in UTF-16 units of the text's first `characters` characters.
size_t UnitsOfCharacters(std::wstring_view text, size_t characters) {
  size_t end = 0;
  for (size_t counted = 0; end < text.size() && counted < characters; ++counted) {
    const bool pair = IsHighSurrogate(text[end]) && end + 1 < text.size() && IsLowSurrogate(text[end + 1]);
    end += pair ? 2 : 1;
  }
  return end;
}

// The bytes that can hold the title's 20 characters, up to the line's end. A
// CR byte is a CR in every encoding (no character's later byte is one).
std::string_view TitleLine(std::string_view text, FileEncoding encoding) {
  std::string_view line = text.substr(0, kTitleLength * MostBytesPerCharacter(encoding));
  return line.substr(0, line.find('\r'));
}

// As the editor shows the note: a NUL stands as a space.
bool IsShownAsSpace(char c) { return c == ' ' || c == '\0'; }
wchar_t ShownAscii(char c) { return c == '\0' ? L' ' : static_cast<wchar_t>(c); }

// Mostly the first 20 bytes are ASCII, and so the 20 characters in either
// encoding: the title is then those bytes trimmed (empty when nothing is
// left), without the system's conversion. Nothing when they are not ASCII.
std::optional<std::string_view> AsciiTitle(std::string_view line) {
  const std::string_view head = line.substr(0, kTitleLength);
  if (!IsAscii(head)) return std::nullopt;
  auto first = std::find_if_not(head.begin(), head.end(), IsShownAsSpace);
  if (first == head.end()) return std::string_view();
  auto last = std::find_if_not(head.rbegin(), head.rend(), IsShownAsSpace).base();
  return head.substr(static_cast<size_t>(first - head.begin()), static_cast<size_t>(last - first));
}

std::string_view FixedTitle(bool noteCreated) { return noteCreated ? kNewTitle : kNoTitle; }

}  // namespace

std::string NoteTitle(std::string_view text, bool noteCreated) {
  std::string_view line = text.substr(0, text.find('\r')).substr(0, kTitleLength);
  // As the editor shows the note: a NUL stands as a space, so it neither cuts
  // the entry short nor keeps spaces around the title.
  auto isShownAsSpace = [](char c) { return c == ' ' || c == '\0'; };
  auto first = std::find_if_not(line.begin(), line.end(), isShownAsSpace);
  if (first == line.end()) return noteCreated ? kNewTitle : kNoTitle;
  auto last = std::find_if_not(line.rbegin(), line.rend(), isShownAsSpace).base();
  return ShowableText(line.substr(static_cast<size_t>(first - line.begin()), static_cast<size_t>(last - first)));
}

std::string EntryTitle(const NoteState& state, int note) {
  std::string_view text = state.notes[static_cast<size_t>(note)];
  return NoteTitle(text.substr(0, std::min(text.size(), kTitleSource)), state.noteCreated);
}

std::wstring WideNoteTitle(std::string_view text, FileEncoding encoding, const CodePage& codePage, bool noteCreated) {
  const std::string_view line = TitleLine(text, encoding), fixed = FixedTitle(noteCreated);
  // In one string of its size: the list keeps one for each of up to 32,767 notes.
  if (const std::optional<std::string_view> ascii = AsciiTitle(line)) {
    if (ascii->empty()) return std::wstring(fixed.begin(), fixed.end());
    std::wstring title(ascii->size(), L' ');
    std::transform(ascii->begin(), ascii->end(), title.begin(), ShownAscii);
    return title;
  }
  std::wstring shown = ShowableWideText(line, encoding, codePage);
  shown.resize(UnitsOfCharacters(shown, kTitleLength));
  const size_t first = shown.find_first_not_of(L' ');
  if (first == std::wstring::npos) return std::wstring(fixed.begin(), fixed.end());
  return shown.substr(first, shown.find_last_not_of(L' ') + 1 - first);
}

std::wstring WideEntryTitle(const NoteState& state, int note, const CodePage& codePage) {
  return WideNoteTitle(state.notes[static_cast<size_t>(note)], state.encoding, codePage, state.noteCreated);
}

bool HasWideNoteTitle(std::wstring_view title, std::string_view text, FileEncoding encoding, const CodePage& codePage,
                      bool noteCreated) {
  const std::optional<std::string_view> ascii = AsciiTitle(TitleLine(text, encoding));
  if (!ascii) return WideNoteTitle(text, encoding, codePage, noteCreated) == title;
  const std::string_view shown = ascii->empty() ? FixedTitle(noteCreated) : *ascii;
  return std::equal(shown.begin(), shown.end(), title.begin(), title.end(),
                    [](char c, wchar_t unit) { return ShownAscii(c) == unit; });
}

bool HasWideEntryTitle(std::wstring_view title, const NoteState& state, int note, const CodePage& codePage) {
  return HasWideNoteTitle(title, state.notes[static_cast<size_t>(note)], state.encoding, codePage, state.noteCreated);
}

}  // namespace jotterwk
