#include "jotterwk/store/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/jotterwk/code_page_tables.h"

namespace jotterwk {
namespace {

using namespace std::string_literals;
using testing::Cp1252;
using testing::Cp932;
using testing::Utf8AnsiCodePage;

TEST(TextEncodingTest, OnlyTheMarkAtTheStartMakesAFileUtf8) {
  struct Case {
    std::string bytes;
    FileEncoding expected;
  };
  const Case cases[] = {
      {"", FileEncoding::kAnsi},
      {"\xEF\xBB", FileEncoding::kAnsi},  // a cut mark
      {"\xEF\xBB\xBF", FileEncoding::kUtf8},
      {"\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n", FileEncoding::kUtf8},
      {"x\xEF\xBB\xBF", FileEncoding::kAnsi},
      {"\xEF\xBF\xBB", FileEncoding::kAnsi},
      {"\xC3\xA9t\xC3\xA9\r\n", FileEncoding::kAnsi},  // without its mark: for the notes' bytes to tell
  };
  for (const Case& c : cases) EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.bytes;
}

// Without the mark, a file is UTF-8 when its bytes beyond ASCII are all
// UTF-8, as Notepad writes a file; the code page's own text (é alone, or
// double-byte characters) never is.
TEST(TextEncodingTest, AFileWithoutTheMarkIsUtf8WhenAllItsBytesAre) {
  const struct {
    std::string bytes;
    FileEncoding expected;
  } cases[] = {
      {"caf\xC3\xA9\r\n###\r\n\xE2\x9C\x93\r\n", FileEncoding::kUtf8Unmarked},
      {"\xF0\x9F\x98\x80", FileEncoding::kUtf8Unmarked},
      {"plain ASCII\r\n###\r\n", FileEncoding::kAnsi},
      {"caf\xE9\r\n", FileEncoding::kAnsi},
      {"caf\xC3\xA9\r\n###\r\ncaf\xE9\r\n", FileEncoding::kAnsi},  // one note UTF-8, one in the code page
      {"\x93\xFA\x96\x7B\r\n", FileEncoding::kAnsi},                 // 日本 in code page 932
      {"\xC0\xAF\r\n", FileEncoding::kAnsi},                           // an overlong "/"
      {"\xED\xA0\x80\r\n", FileEncoding::kAnsi},                      // a surrogate
      {"ends cut \xE2\x9C", FileEncoding::kAnsi},
      {"\xEF\xBB\xBF" "caf\xC3\xA9", FileEncoding::kUtf8},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDataFile(c.bytes).encoding, c.expected) << c.bytes;
}

// Nothing typed: every file comes back byte for byte, its mark included,
// whatever its bytes (a NUL, bytes invalid in its encoding).
TEST(TextEncodingTest, AFileReadAndWrittenUnchangedKeepsEveryByte) {
  const std::string files[] = {
      "na\xEFve\r\n###\r\ncaf\xE9\r\n",              // cp1252 é and ï
      "\x93\xFA\x96\x7B\r\n###\r\n\xB1\x5C\r\n",     // cp932 double-byte text, a 0x5C trail byte
      "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n###\r\n\xE2\x9C\x93\r\n",
      "\xEF\xBB\xBF" "bad \xC3 \xFF\r\n###\r\na\0b\r\n"s,  // damaged UTF-8 and a NUL
      "\x81\x8D\x8F\x90\x9D\r\n",                    // the bytes cp1252 leaves unassigned
      std::string("\xEF\xBB\xBF\r\n", 5),
      "caf\xC3\xA9\r\n###\r\n\xE2\x9C\x93\r\n",  // UTF-8 without the mark gets none
  };
  for (const std::string& bytes : files) {
    DataFileNotes file = ParseDataFile(bytes);
    EXPECT_EQ(FormatDataFile(file.notes, static_cast<int>(file.notes.size()) - 1, file.encoding), bytes);
  }
}

TEST(TextEncodingTest, TheMarkIsNoPartOfTheFirstNote) {
  DataFileNotes file = ParseDataFile("\xEF\xBB\xBF###\r\nb\r\n");
  EXPECT_EQ(file.encoding, FileEncoding::kUtf8);
  EXPECT_EQ(file.notes, (std::vector<std::string>{"", "b"}));  // a separator right after the mark
}

// As Notepad saves "Unicode": a: b, ü, ✓ and 😀 (a pair), either byte order.
const std::string kUtf16Notes =
    "\xFF\xFE" "a\0\r\0\n\0#\0#\0#\0\r\0\n\0\xFC\0\x13\x27\x3D\xD8\x00\xDE\r\0\n\0"s;

// Read into UTF-8 notes, each character kept; what no text holds (half a pair,
// an odd last byte) becomes U+FFFD. Written back, the file is UTF-8 with its mark.
TEST(TextEncodingTest, AUtf16FileIsReadIntoUtf8Notes) {
  const struct {
    std::string bytes;
    std::vector<std::string> notes;
  } cases[] = {
      {kUtf16Notes, {"a", "\xC3\xBC\xE2\x9C\x93\xF0\x9F\x98\x80"}},
      {"\xFE\xFF\0a\0\r\0\n\0#\0#\0#\0\r\0\n\0\xFC"s, {"a", "\xC3\xBC"}},
      {"\xFF\xFE\x3D\xD8x\0"s, {"\xEF\xBF\xBDx"}},  // a first half alone
      {"\xFF\xFEx\0y"s, {"x\xEF\xBF\xBD"}},           // an odd last byte
      {"\xFF\xFE", {""}},
  };
  for (const auto& c : cases) {
    const DataFileNotes file = ParseDataFile(c.bytes);
    EXPECT_EQ(file.encoding, FileEncoding::kUtf8);
    EXPECT_EQ(file.notes, c.notes);
  }
  const DataFileNotes file = ParseDataFile(kUtf16Notes);
  EXPECT_EQ(FormatDataFile(file.notes, 1, file.encoding),
            std::string(kUtf8Mark) + "a\r\n###\r\n\xC3\xBC\xE2\x9C\x93\xF0\x9F\x98\x80\r\n");
}

// However the file's bytes come in pieces (the mark cut among them too),
// the notes and the encoding are those of the whole.
TEST(TextEncodingTest, APieceAtATimeReadsAsTheWhole) {
  const std::string files[] = {
      "\xEF\xBB\xBF###\r\nb\r\n", "\xEF\xBB\xBF", "\xEF\xBB", "\xEF", "ab", "\xEF\xBB\xBF" "a\rb\r\n###\r\n",
      "\xEF\xBBx\r\n###\r\n", "na\xEFve\r\n###\r\ncaf\xE9\r\n", "ab\r\n###\r\ncaf\xC3\xA9\r\n",
      "\xC3\xA9\r\n###\r\nab", kUtf16Notes, "\xFE\xFF\0a\0\r\0\n\xD8\x3D\xDE\x00"s, "\xFF\xFE", "\xFF\xFEx"s,
  };
  for (const std::string& bytes : files) {
    const DataFileNotes whole = ParseDataFile(bytes);
    for (size_t pieceSize = 1; pieceSize <= bytes.size(); ++pieceSize) {
      DataFileParser parser;
      for (size_t at = 0; at < bytes.size(); at += pieceSize) {
        const std::string piece = bytes.substr(at, pieceSize);
        std::span<char> room = parser.Room(piece.size());
        ASSERT_GE(room.size(), piece.size());
        std::copy(piece.begin(), piece.end(), room.begin());
        parser.Took(piece.size());
      }
      const DataFileNotes read = parser.Finish();
      EXPECT_EQ(read.encoding, whole.encoding) << bytes << " in pieces of " << pieceSize;
      EXPECT_EQ(read.notes, whole.notes) << bytes << " in pieces of " << pieceSize;
    }
  }
}

TEST(TextEncodingTest, WrittenInPiecesTheFileIsTheWhole) {
  const std::vector<std::string> notes = {"caf\xC3\xA9", "", std::string(3 * kWritePieceBytes, 'x')};
  for (FileEncoding encoding : {FileEncoding::kAnsi, FileEncoding::kUtf8}) {
    std::string written;
    WriteDataFile(notes, 2, encoding, [&](std::string_view piece) { written.append(piece); });
    EXPECT_EQ(written, FormatDataFile(notes, 2, encoding));
    EXPECT_EQ(written.substr(0, 3) == kUtf8Mark, encoding == FileEncoding::kUtf8);
    EXPECT_EQ(ParseDataFile(written).notes, notes);
  }
}

TEST(TextEncodingTest, Utf8IsDecodedStrictly) {
  struct Case {
    std::string bytes;
    std::optional<std::wstring> text;
  };
  const Case cases[] = {
      {"", L""},
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
      {"na\xC3\xAFve \xE2\x9C\x93 \xE4\xB8\xAD", L"na\u00efve \u2713 \u4e2d"},
      {"\xF0\x9F\x98\x80", L"\U0001F600"},      // beyond the basic plane
      {"\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
      {"\xC0\x80", std::nullopt},               // overlong NUL
      {"\xE0\x80\xAF", std::nullopt},           // overlong slash
      {"\xED\xA0\x80", std::nullopt},           // a surrogate
      {"\xF4\x90\x80\x80", std::nullopt},       // beyond U+10FFFF
      {"\xE2\x9C", std::nullopt},               // cut at the end
      {"\xE2x\x93", std::nullopt},              // cut inside
      {"\x80", std::nullopt},                   // a lone continuation byte
      {"\xF8\x88\x80\x80\x80", std::nullopt},
      {"\xFF", std::nullopt},
      // Longer than a word of ASCII, then beyond it in the word and after it.
      {"0123456789abcdefg", L"0123456789abcdefg"},
      {"01234\xC3\xA9" "6789abcdefg", L"01234\u00e96789abcdefg"},
      {"0123456789abcdef\x80xyz", std::nullopt},
      {"0123456789\xFF", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToWide(c.bytes), c.text) << c.bytes;
    if (c.text) {
      EXPECT_EQ(WideToUtf8(*c.text), c.bytes);
    }
  }
}

// ASCII alone needs no conversion in any encoding; one byte or character
// beyond it, wherever it stands, leaves the text to the real conversion.
TEST(TextEncodingTest, OnlyAsciiPassesAsItIs) {
  constexpr char kAscii[] = "tab\tNUL\0DEL\x7F, and more than a word";
  const std::string ascii(kAscii, sizeof kAscii - 1);
  EXPECT_EQ(AsciiToWide(ascii), std::wstring(ascii.begin(), ascii.end()));
  EXPECT_EQ(WideToAscii(std::wstring(ascii.begin(), ascii.end())), ascii);
  EXPECT_EQ(AsciiToWide(""), L"");
  EXPECT_EQ(WideToAscii(L""), "");
  for (size_t at : {size_t{0}, size_t{7}, size_t{8}, size_t{20}, ascii.size() - 1}) {
    std::string bytes = ascii;
    bytes[at] = '\x80';
    EXPECT_EQ(AsciiToWide(bytes), std::nullopt) << "byte " << at;
    std::wstring text(ascii.begin(), ascii.end());
    text[at] = L'\u0080';
    EXPECT_EQ(WideToAscii(text), std::nullopt) << "unit " << at;
  }
}

TEST(TextEncodingTest, ALoneSurrogateHasNoUtf8Form) {
  EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), std::nullopt);
  EXPECT_EQ(WideToUtf8(std::wstring(L"a") + static_cast<wchar_t>(0xDC00)), std::nullopt);
}

TEST(TextEncodingTest, NotesConvertInTheirFilesEncoding) {
  Cp1252 cp1252;
  Cp932 cp932;
  EXPECT_EQ(DecodeNote("caf\xE9", FileEncoding::kAnsi, cp1252), L"caf\u00e9");
  EXPECT_EQ(DecodeNote("caf\xC3\xA9", FileEncoding::kUtf8, cp1252), L"caf\u00e9");
  EXPECT_EQ(DecodeNote("\x80", FileEncoding::kAnsi, cp1252), L"\u20ac");
  EXPECT_EQ(DecodeNote("\x81", FileEncoding::kAnsi, cp1252), L"\u0081");  // unassigned, yet no invalid byte
  EXPECT_EQ(DecodeNote("\x93\xFA\x96\x7B\xB1", FileEncoding::kAnsi, cp932), L"\u65e5\u672c\uff71");
  EXPECT_EQ(DecodeNote("\x93", FileEncoding::kAnsi, cp932), std::nullopt);  // a lead byte alone
  EXPECT_EQ(EncodeNote(L"\u65e5\u672c", FileEncoding::kAnsi, cp932), "\x93\xFA\x96\x7B");
  EXPECT_EQ(EncodeNote(L"\u00e9", FileEncoding::kAnsi, cp932), std::nullopt);
  EXPECT_EQ(EncodeNote(L"\u2713", FileEncoding::kAnsi, cp1252), std::nullopt);
  EXPECT_EQ(EncodeNote(L"\u2713", FileEncoding::kUtf8, cp1252), "\xE2\x9C\x93");
}

TEST(TextEncodingTest, ShowingTurnsNulsIntoSpacesAndInvalidBytesIntoReplacements) {
  Cp1252 cp1252;
  Cp932 cp932;
  struct Case {
    std::string note;
    FileEncoding encoding;
    const CodePage* codePage;
    std::wstring shown;
  };
  const Case cases[] = {
      {std::string("a\0\xE9\0", 4), FileEncoding::kAnsi, &cp1252, L"a \u00e9 "},
      {"x\x81y\x9D", FileEncoding::kAnsi, &cp1252, L"x\u0081y\u009d"},
      {std::string("\xC3\xA9\0\xC3", 4), FileEncoding::kUtf8, &cp1252, L"\u00e9 \ufffd"},
      {"\xE2\x9C" "a\xE2\x9C\x93", FileEncoding::kUtf8, &cp1252, L"\ufffd\ufffda\u2713"},
      {"\x93" "a\x93\xFA", FileEncoding::kAnsi, &cp932, L"\ufffda\u65e5"},  // a lead byte before ASCII
      {"\x93", FileEncoding::kAnsi, &cp932, L"\ufffd"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowableWideText(c.note, c.encoding, *c.codePage), c.shown) << c.note;
}

// The notes of a file as loaded, with storage beyond maxNote left behind by a delete.
struct LoadedFile {
  std::vector<std::string> notes;
  int maxNote;
  FileEncoding encoding;
};

TEST(TextEncodingTest, TypedTextThatFitsKeepsTheFileInTheCodePage) {
  Cp1252 cp1252;
  LoadedFile file{{"caf\xE9", "x"}, 1, FileEncoding::kAnsi};
  EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 1, L"na\u00efve \u20ac", cp1252),
            StoreOutcome::kStored);
  EXPECT_EQ(file.encoding, FileEncoding::kAnsi);
  EXPECT_EQ(FormatDataFile(file.notes, file.maxNote, file.encoding), "caf\xE9\r\n###\r\nna\xEFve \x80\r\n");
}

TEST(TextEncodingTest, ACharacterOutsideTheCodePageTurnsTheWholeFileToUtf8) {
  Cp1252 cp1252;
  LoadedFile file{{"caf\xE9", "\x80\0\x81"s, "x", "beyond \xE9"}, 2, FileEncoding::kAnsi};
  EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 2, L"na\u00efve \u2713 \u4e2d", cp1252),
            StoreOutcome::kSwitchedToUtf8);
  EXPECT_EQ(file.encoding, FileEncoding::kUtf8);
  EXPECT_EQ(FormatDataFile(file.notes, file.maxNote, file.encoding),
            "\xEF\xBB\xBF" "caf\xC3\xA9\r\n###\r\n\xE2\x82\xAC\0\xC2\x81\r\n###\r\n"
            "na\xC3\xAFve \xE2\x9C\x93 \xE4\xB8\xAD\r\n"s);
  EXPECT_EQ(file.notes[3], "beyond \xE9");  // no note: left as it was
  // From now on the file is UTF-8: it takes any character.
  EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 0, L"\U0001F600", cp1252), StoreOutcome::kStored);
  EXPECT_EQ(file.notes[0], "\xF0\x9F\x98\x80");
}

// Typing into a file that is UTF-8 without the mark: the other notes'
// bytes stay, where reading them in the code page and converting them to
// UTF-8 would have turned each "é" into "Ã©".
TEST(TextEncodingTest, TypedTextInAnUnmarkedUtf8FileKeepsItUnmarkedAndTheOtherNotesWhole) {
  Cp1252 cp1252;
  DataFileNotes read = ParseDataFile("caf\xC3\xA9\r\n###\r\nx\r\n");
  ASSERT_EQ(read.encoding, FileEncoding::kUtf8Unmarked);
  LoadedFile file{read.notes, 1, read.encoding};
  EXPECT_EQ(DecodeNote(file.notes[0], file.encoding, cp1252), L"caf\u00e9");
  EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 1, L"\u2713 \u00e9", cp1252),
            StoreOutcome::kStored);
  EXPECT_EQ(file.encoding, FileEncoding::kUtf8Unmarked);
  EXPECT_EQ(FormatDataFile(file.notes, file.maxNote, file.encoding), "caf\xC3\xA9\r\n###\r\n\xE2\x9C\x93 \xC3\xA9\r\n");
}

TEST(TextEncodingTest, DoubleByteNotesConvertToUtf8AsTheirCharacters) {
  Cp932 cp932;
  LoadedFile file{{"\x93\xFA\x96\x7B", "\xED\x40\xFA\x5C", "\xB1"}, 2, FileEncoding::kAnsi};
  EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 2, L"\u00e9", cp932), StoreOutcome::kSwitchedToUtf8);
  EXPECT_EQ(file.notes, (std::vector<std::string>{"\xE6\x97\xA5\xE6\x9C\xAC", "\xE7\xBA\x8A\xE7\xBA\x8A", "\xC3\xA9"}));
}

// A damaged note cannot become UTF-8 without loss, so the typed text is
// refused and every note keeps its bytes.
TEST(TextEncodingTest, ANoteWithInvalidBytesRefusesTheSwitch) {
  Cp932 cp932;
  const std::vector<std::string> cases[] = {
      {"ok", "cut \x93"},
      {"ok", "unknown \x88\x9F"},
      {"ok", "\x93" "a"},
  };
  for (const std::vector<std::string>& notes : cases) {
    LoadedFile file{notes, 1, FileEncoding::kAnsi};
    EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 0, L"\u2713", cp932),
              StoreOutcome::kRefused);
    EXPECT_EQ(file.notes, notes);
    EXPECT_EQ(file.encoding, FileEncoding::kAnsi);
  }
}

// Typing into a note shown with a stand-in for its invalid byte: the switch
// would put U+FFFD where the byte was, and so would a code page that has the
// stand-in (UTF-8 as the ANSI code page, where an old 1252 file's "é" is
// such a byte). Without the stand-in, nothing is lost.
TEST(TextEncodingTest, TheEditedNotesOwnInvalidBytesRefuseTheSwitchWhileTheirStandInStays) {
  Cp932 cp932;
  Utf8AnsiCodePage utf8Ansi;
  const std::vector<std::string> notes = {"ok", "memo \x93"};
  for (const CodePage* codePage : {static_cast<const CodePage*>(&cp932), static_cast<const CodePage*>(&utf8Ansi)}) {
    LoadedFile file{notes, 1, FileEncoding::kAnsi};
    EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 1, L"memo \uFFFDx", *codePage),
              StoreOutcome::kRefused);
    EXPECT_EQ(file.notes, notes);
    EXPECT_EQ(file.encoding, FileEncoding::kAnsi);
    EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 1, L"memo x", *codePage), StoreOutcome::kStored);
    EXPECT_EQ(file.notes[1], "memo x");
  }

  LoadedFile retyped{notes, 1, FileEncoding::kAnsi};
  EXPECT_EQ(StoreTypedText(retyped.notes, retyped.maxNote, retyped.encoding, 1, L"memo \u2713", cp932),
            StoreOutcome::kSwitchedToUtf8);
  EXPECT_EQ(retyped.notes, (std::vector<std::string>{"ok", "memo \xE2\x9C\x93"}));
}

// The same in a UTF-8 file: the stand-in's UTF-8 would take the invalid
// byte's place. Another note's invalid bytes do not matter there.
TEST(TextEncodingTest, InAUtf8FileTheEditedNotesInvalidBytesRefuseTheTextWhileTheirStandInStays) {
  Cp1252 cp1252;
  const std::vector<std::string> notes = {"other \xFF", "memo \xFF"};
  for (FileEncoding encoding : {FileEncoding::kUtf8, FileEncoding::kUtf8Unmarked}) {
    LoadedFile file{notes, 1, encoding};
    EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 1, L"memo \uFFFDx", cp1252),
              StoreOutcome::kRefused);
    EXPECT_EQ(file.notes, notes);
    EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 1, L"memo x \u2713", cp1252),
              StoreOutcome::kStored);
    EXPECT_EQ(file.notes, (std::vector<std::string>{"other \xFF", "memo x \xE2\x9C\x93"}));
    // A stand-in typed into a note of valid bytes is the user's character.
    EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 1, L"\uFFFD", cp1252), StoreOutcome::kStored);
    EXPECT_EQ(file.notes[1], "\xEF\xBF\xBD");
    EXPECT_EQ(file.encoding, encoding);
  }
}

TEST(TextEncodingTest, TypedTextWithALoneSurrogateIsRefusedInBothEncodings) {
  Cp1252 cp1252;
  const std::wstring typed = std::wstring(L"a") + static_cast<wchar_t>(0xD800);
  for (FileEncoding encoding : {FileEncoding::kAnsi, FileEncoding::kUtf8}) {
    LoadedFile file{{"keep"}, 0, encoding};
    EXPECT_EQ(StoreTypedText(file.notes, file.maxNote, file.encoding, 0, typed, cp1252), StoreOutcome::kRefused);
    EXPECT_EQ(file.notes[0], "keep");
    EXPECT_EQ(file.encoding, encoding);
  }
}

}  // namespace
}  // namespace jotterwk
