#include "jotterwk/store/note_title.h"

#include <algorithm>
#include <optional>

#include "jotterwk/store/character_extenders.h"
#include "jotterwk/store/note_text.h"

namespace jotterwk {
namespace {

constexpr size_t kTitleLength = 20;
constexpr size_t kTitleSource = 20;
constexpr const char* kNewTitle = "<new>";
constexpr const char* kNoTitle = "<no title>";
// The most bytes a character takes: 4 in UTF-8, 2 in a (double-byte) code page.
constexpr size_t MostBytesPerCharacter(FileEncoding encoding) { return IsUtf8(encoding) ? 4 : 2; }
// The marks and joiners of a title's characters come on top of them: the
// bytes of 20 characters are read first, then as many again three times over.
constexpr size_t kRoomForMarks = 4;

// The length in UTF-16 units of the text's first `characters` characters,
// each with the marks and joiners that go with it (they count for none).
size_t UnitsOfCharacters(std::wstring_view text, size_t characters) {
  size_t end = 0, counted = 0, units = 1;
  char32_t before = 0;
  for (; end < text.size(); end += units) {
    const char32_t codePoint = CodePointAt(text, end, units);
    if (!JoinsCharacterBefore(codePoint, before) && counted++ == characters) break;
    before = codePoint;
  }
  return end;
}

size_t UnitsOfLastCharacter(std::wstring_view text) {
  size_t units = 1;
  return text.size() > 1 && CodePointAt(text, text.size() - 2, units) > 0xFFFF ? 2 : 1;
}

// The first line's first `room` bytes, and whether the line goes on beyond
// them. A CR byte is a CR in every encoding (no character's later byte is one).
std::string_view FirstLine(std::string_view text, size_t room, bool& cut) {
  const std::string_view line = text.substr(0, room + 1);
  const std::string_view title = line.substr(0, line.find('\r'));
  cut = title.size() > room;
  return title.substr(0, room);
}

// The first line's first 20 characters as the editor shows them, each with
// its marks, untrimmed. Most are found in the bytes 20 characters can take.
std::wstring ShownTitleText(std::string_view text, FileEncoding encoding, const CodePage& codePage) {
  const size_t plainRoom = kTitleLength * MostBytesPerCharacter(encoding);
  for (size_t room = plainRoom;; room = plainRoom * kRoomForMarks) {
    bool cut = false;
    std::wstring shown = ShowableWideText(FirstLine(text, room, cut), encoding, codePage);
    // The bytes' last character may be cut in two.
    if (cut && !shown.empty()) shown.resize(shown.size() - UnitsOfLastCharacter(shown));
    const size_t units = UnitsOfCharacters(shown, kTitleLength);
    // Done when a character past the title was seen, or when there is no more room.
    if (units < shown.size() || !cut || room != plainRoom) {
      shown.resize(units);
      return shown;
    }
  }
}

// As the editor shows the note: a NUL stands as a space.
bool IsShownAsSpace(char c) { return c == ' ' || c == '\0'; }
wchar_t ShownAscii(char c) { return c == '\0' ? L' ' : static_cast<wchar_t>(c); }

// Mostly the first 20 bytes are ASCII, and so the 20 characters in either
// encoding: the title is then those bytes trimmed (empty when nothing is
// left), without the system's conversion. Nothing when they are not ASCII,
// or when a mark could follow them.
std::optional<std::string_view> AsciiTitle(std::string_view text) {
  bool cut = false;
  const std::string_view line = FirstLine(text, kTitleLength + 1, cut);
  if (!IsAscii(line)) return std::nullopt;
  const std::string_view head = line.substr(0, kTitleLength);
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
  const std::string_view fixed = FixedTitle(noteCreated);
  // In one string of its size: the list keeps one for each of up to 32,767 notes.
  if (const std::optional<std::string_view> ascii = AsciiTitle(text)) {
    if (ascii->empty()) return std::wstring(fixed.begin(), fixed.end());
    std::wstring title(ascii->size(), L' ');
    std::transform(ascii->begin(), ascii->end(), title.begin(), ShownAscii);
    return title;
  }
  const std::wstring shown = ShownTitleText(text, encoding, codePage);
  const size_t first = shown.find_first_not_of(L' ');
  if (first == std::wstring::npos) return std::wstring(fixed.begin(), fixed.end());
  return shown.substr(first, shown.find_last_not_of(L' ') + 1 - first);
}

std::wstring WideEntryTitle(const NoteState& state, int note, const CodePage& codePage) {
  return WideNoteTitle(state.notes[static_cast<size_t>(note)], state.encoding, codePage, state.noteCreated);
}

bool HasWideNoteTitle(std::wstring_view title, std::string_view text, FileEncoding encoding, const CodePage& codePage,
                      bool noteCreated) {
  const std::optional<std::string_view> ascii = AsciiTitle(text);
  if (!ascii) return WideNoteTitle(text, encoding, codePage, noteCreated) == title;
  const std::string_view shown = ascii->empty() ? FixedTitle(noteCreated) : *ascii;
  return std::equal(shown.begin(), shown.end(), title.begin(), title.end(),
                    [](char c, wchar_t unit) { return ShownAscii(c) == unit; });
}

bool HasWideEntryTitle(std::wstring_view title, const NoteState& state, int note, const CodePage& codePage) {
  return HasWideNoteTitle(title, state.notes[static_cast<size_t>(note)], state.encoding, codePage, state.noteCreated);
}

}  // namespace jotterwk
