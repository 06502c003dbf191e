// Typed text stored into notes of either encoding, in a single-byte and a
// double-byte code page: what fits stays in the code page; what does not
// turns every note into UTF-8 as the same characters; a note that is no text
// in its code page refuses that and nothing changes. Showing never holds a
// NUL and is the note's exact text wherever it has one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jotterwk/store/character_extenders.h"
#include "jotterwk/store/note_title.h"
#include "jotterwk/store/text_encoding.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/unit/jotterwk/code_page_tables.h"

namespace {

using jotterwk::FileEncoding;

// Favours the bytes that are lead bytes, unassigned or NUL in the two tables.
std::string NoteBytes(FuzzedDataProvider& input) {
  static constexpr char kBytes[] = {'a', '\0', '\r', '\n', '\x81', '\x93', '\xFA', '\x96', '\x7B',
                                    '\x5C', '\xB1', '\xE9', '\xEF', '\xBB', '\xBF', '\xC3', '\xA9', '\xED', '\x40'};
  std::string raw = input.ConsumeRandomLengthString(64);
  if (raw.empty() || static_cast<unsigned char>(raw[0]) >= 128) return raw;
  std::string mapped;
  for (size_t i = 1; i < raw.size(); ++i) mapped += kBytes[static_cast<unsigned char>(raw[i]) % sizeof kBytes];
  return mapped;
}

std::wstring TypedText(FuzzedDataProvider& input) {
  static constexpr wchar_t kCharacters[] = {L'a', L'\0', L'\r', L'\n', L'\u00e9', L'\u2713', L'\u65e5',
                                            L'\uff71', L'\u7e8a', L'\u20ac', static_cast<wchar_t>(0xD800)};
  std::wstring text;
  const size_t length = input.ConsumeIntegralInRange<size_t>(0, 16);
  for (size_t i = 0; i < length; ++i) text += kCharacters[input.ConsumeIntegralInRange<size_t>(0, std::size(kCharacters) - 1)];
  return text;
}

std::vector<std::optional<std::wstring>> Texts(const std::vector<std::string>& notes, FileEncoding encoding,
                                               const jotterwk::CodePage& codePage) {
  std::vector<std::optional<std::wstring>> texts;
  for (const std::string& note : notes) texts.push_back(jotterwk::DecodeNote(note, encoding, codePage));
  return texts;
}

// The shown line's first 20 characters, each with the marks and joiners that
// go with it (natively one wchar_t is one code point).
std::wstring First20Characters(const std::wstring& line) {
  size_t end = 0, counted = 0;
  for (wchar_t before = 0; end < line.size(); before = line[end++]) {
    if (!jotterwk::JoinsCharacterBefore(static_cast<char32_t>(line[end]), static_cast<char32_t>(before)) &&
        counted++ == 20)
      break;
  }
  return line.substr(0, end);
}

// The title the windows show: the first 20 characters of the shown first
// line, less the spaces around them.
void CheckWideTitle(const std::string& note, FileEncoding encoding, const jotterwk::CodePage& codePage) {
  const std::wstring title = jotterwk::WideNoteTitle(note, encoding, codePage, false);
  const std::wstring line = jotterwk::ShowableWideText(note.substr(0, note.find('\r')), encoding, codePage);
  const std::wstring first20 = First20Characters(line);
  if (first20.find_first_not_of(L' ') == std::wstring::npos) {
    FUZZ_CHECK(title == L"<no title>");
    return;
  }
  FUZZ_CHECK(!title.empty() && title.front() != L' ' && title.back() != L' ');
  FUZZ_CHECK(title.find(L'\0') == std::wstring::npos);
  // Whole, unless its marks run past the bytes a title reads.
  const size_t at = first20.find(title);
  FUZZ_CHECK(at != std::wstring::npos && first20.find_first_not_of(L' ') == at);
  const size_t last = first20.find_last_not_of(L' ');
  FUZZ_CHECK(at + title.size() == last + 1 || note.size() > 320);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const jotterwk::testing::Cp1252 cp1252;
  static const jotterwk::testing::Cp932 cp932;
  FuzzedDataProvider input(data, size);
  const jotterwk::CodePage& codePage = input.ConsumeBool() ? static_cast<const jotterwk::CodePage&>(cp932) : cp1252;
  FileEncoding encoding = input.ConsumeBool() ? FileEncoding::kUtf8 : FileEncoding::kAnsi;
  const std::wstring typed = TypedText(input);
  std::vector<std::string> notes;
  do {
    notes.push_back(NoteBytes(input));
  } while (input.remaining_bytes() > 0 && notes.size() < 8);
  const size_t index = input.ConsumeIntegralInRange<size_t>(0, notes.size() - 1);
  const int maxNote = static_cast<int>(notes.size()) - 1;

  for (const std::string& note : notes) {
    std::wstring shown = jotterwk::ShowableWideText(note, encoding, codePage);
    FUZZ_CHECK(shown.find(L'\0') == std::wstring::npos);
    CheckWideTitle(note, encoding, codePage);
    if (std::optional<std::wstring> text = jotterwk::DecodeNote(note, encoding, codePage)) {
      FUZZ_CHECK(shown.size() == text->size());
      // The exact text in UTF-8 gives it back.
      std::optional<std::string> utf8 = jotterwk::WideToUtf8(*text);
      FUZZ_CHECK(utf8 && jotterwk::Utf8ToWide(*utf8) == *text);
    }
  }

  const std::vector<std::string> before = notes;
  const FileEncoding encodingBefore = encoding;
  const std::vector<std::optional<std::wstring>> textsBefore = Texts(notes, encoding, codePage);
  switch (jotterwk::StoreTypedText(notes, maxNote, encoding, index, typed, codePage)) {
    case jotterwk::StoreOutcome::kStored:
      FUZZ_CHECK(encoding == encodingBefore);
      FUZZ_CHECK(jotterwk::DecodeNote(notes[index], encoding, codePage) == typed);
      for (size_t i = 0; i < notes.size(); ++i) FUZZ_CHECK(i == index || notes[i] == before[i]);
      break;
    case jotterwk::StoreOutcome::kSwitchedToUtf8: {
      FUZZ_CHECK(encodingBefore == FileEncoding::kAnsi && encoding == FileEncoding::kUtf8);
      FUZZ_CHECK(!codePage.FromWide(typed));
      const std::vector<std::optional<std::wstring>> textsAfter = Texts(notes, encoding, codePage);
      for (size_t i = 0; i < notes.size(); ++i) FUZZ_CHECK(textsAfter[i] == (i == index ? typed : textsBefore[i]));
      break;
    }
    case jotterwk::StoreOutcome::kRefused: {
      FUZZ_CHECK(notes == before && encoding == encodingBefore);
      bool typedHasNoUtf8 = !jotterwk::WideToUtf8(typed);
      bool anotherNoteIsNoText = false;
      for (size_t i = 0; i < notes.size(); ++i) anotherNoteIsNoText = anotherNoteIsNoText || (i != index && !textsBefore[i]);
      FUZZ_CHECK(typedHasNoUtf8 || (encoding == FileEncoding::kAnsi && anotherNoteIsNoText));
      break;
    }
  }

  return 0;
}
