// The main window shows and stores notes as Unicode text, in the data
// file's encoding: UTF-8 once a typed character needs it.
#include <gtest/gtest.h>

#include "common/win32/wide.h"
#include "jotterwk/mainwindow/main_window_texts.h"
#include "main_window_fixture.h"

namespace jotterwk_tests {
namespace {

using testing_support::ReadFileBytes;
using Texts = std::vector<std::wstring>;

const std::string kMark = "\xEF\xBB\xBF";
const std::string kNaiveUtf8 = "na\xC3\xAFve \xE2\x9C\x93 \xE4\xB8\xAD\xE6\x96\x87";  // naïve ✓ 中文
const std::wstring kNaive = L"na\u00EFve \u2713 \u4E2D\u6587";

class UnicodeNotes : public MainWindowTest {
 protected:
  using MainWindowTest::Press;
  using MainWindowTest::TypeInEditor;
  using MainWindowTest::UserSelects;
};

TEST_F(UnicodeNotes, AUtf8FileIsShownExactlyAndWrittenBackByteForByte) {
  Open({kMark + kNaiveUtf8, "Gr\xC3\xBC\xC3\x9F" "e"});
  const std::string bytes = ReadFileBytes(DataFile());
  EXPECT_EQ(WideEditorText(), kNaive);
  EXPECT_EQ(WideEntries(), (Texts{kNaive, L"Gr\u00FC\u00DFe"}));
  UserSelects(1);
  EXPECT_EQ(WideEditorText(), L"Gr\u00FC\u00DFe");
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), bytes);
}

// A file Notepad saved as "Unicode" (UTF-16 with its mark) shows its text;
// Save All writes it as UTF-8 with its mark, and the backup keeps it as it was.
TEST_F(UnicodeNotes, AUtf16FileIsShownAndSavedAsUtf8) {
  static const char kBytes[] = "\xFF\xFE" "c\0a\0f\0\xE9\0 \0\x13\x27\r\0\n\0#\0#\0#\0\r\0\n\0b\0";
  const std::string utf16(kBytes, sizeof kBytes - 1);
  OpenBytes(utf16);
  EXPECT_EQ(WideEditorText(), L"caf\u00E9 \u2713");
  EXPECT_EQ(WideEntries(), (Texts{L"caf\u00E9 \u2713", L"b"}));
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), kMark + "caf\xC3\xA9 \xE2\x9C\x93\r\n###\r\nb\r\n");
  EXPECT_EQ(ReadFileBytes(DataFile() + ".bak1"), utf16);
}

// An 8-bit file stays 8-bit while what is typed fits the code page; the
// first character beyond it turns the whole file into UTF-8 with its mark.
TEST_F(UnicodeNotes, An8BitFileBecomesUtf8OnlyWhenATypedCharacterNeedsIt) {
  struct Case {
    const char* name;
    std::wstring typed;
    std::string saved;
  } cases[] = {
      {"nothing typed", L"", "caf\xE9\r\n###\r\nna\xEFve\r\n"},
      {"an ASCII edit", L"cafe  ", "cafe\r\n###\r\nna\xEFve\r\n"},
      {"a character of the code page", L"\u00E9t\u00E9", "\xE9t\xE9\r\n###\r\nna\xEFve\r\n"},
      {"a character beyond it", L"caf\u00E9 \u2713 \u4E2D\u6587 ",
       kMark + "caf\xC3\xA9 \xE2\x9C\x93 \xE4\xB8\xAD\xE6\x96\x87\r\n###\r\nna\xC3\xAFve\r\n"},
  };
  for (const auto& c : cases) {
    Open({"caf\xE9", "na\xEFve"});
    if (!c.typed.empty()) TypeInEditor(c.typed);
    Press(IDC_BTNSAVE);
    EXPECT_EQ(ReadFileBytes(DataFile()), c.saved) << c.name;
    Discard();
  }
}

// No data file yet (the welcome note): the first save writes it 8-bit while
// every character fits, and as UTF-8 with its mark from the first that does not.
TEST_F(UnicodeNotes, ANewDataFileIs8BitUntilACharacterNeedsMore) {
  CreateAnew();
  ASSERT_EQ(GetFileAttributesA(DataFile().c_str()), INVALID_FILE_ATTRIBUTES);
  TypeInEditor(L"caf\u00E9");
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), "caf\xE9\r\n");
  TypeInEditor(L"caf\u00E9 \u2713");
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), kMark + "caf\xC3\xA9 \xE2\x9C\x93\r\n");
}

TEST_F(UnicodeNotes, MovingAwayStoresTheTypedTextAndConvertsTheOtherNotes) {
  Open({"caf\xE9", "na\xEFve"});
  TypeInEditor(L"\u0416\u2713");
  UserSelects(1);
  EXPECT_EQ(state.note.encoding, jotterwk::FileEncoding::kUtf8);
  EXPECT_EQ(state.note.notes[0], "\xD0\x96\xE2\x9C\x93");
  EXPECT_EQ(state.note.notes[1], "na\xC3\xAFve");
  EXPECT_EQ(WideEditorText(), L"na\u00EFve");
  EXPECT_EQ(WideEntries(), (Texts{L"\u0416\u2713", L"na\u00EFve"}));
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
}

// Delete keeps the text as typed, spaces and all, for Undelete to bring back.
TEST_F(UnicodeNotes, DeleteAndUndeleteBringBackTypedTextBeyondTheCodePage) {
  Open({"caf\xE9", "two"});
  state.prefs.bConfirmDelete = false;
  TypeInEditor(L"\u2713 \u4E2D  ");
  Press(IDC_BTNDELETE);
  EXPECT_EQ(WideEditorText(), L"two");
  SendMessageA(Main(), WM_COMMAND, IDM_UNDELETE, 0);
  EXPECT_EQ(WideEditorText(), L"\u2713 \u4E2D  ");
  EXPECT_EQ(state.note.encoding, jotterwk::FileEncoding::kUtf8);
  EXPECT_EQ(state.note.notes[0], "two");
  EXPECT_EQ(state.note.notes[1], "\xE2\x9C\x93 \xE4\xB8\xAD  ");
}

// Text no file can hold (half of a surrogate pair) is never dropped unseen:
// it stays in the editor, on its note, and nothing is written, with one message.
TEST_F(UnicodeNotes, TextTheNotesCannotTakeStaysInTheEditorWithOneMessage) {
  Open({"one", "two"});
  const std::string bytes = ReadFileBytes(DataFile());
  const std::wstring halfPair = std::wstring(L"one ") + static_cast<wchar_t>(0xD800);
  TypeInEditor(halfPair);
  seams.asker.Answer(IDOK);
  Press(IDC_BTNSAVE);
  UserSelects(1);
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].text, jotterwk::main_window_texts::kHalfCharacterNotStored);
  EXPECT_EQ(seams.asker.questions()[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(ReadFileBytes(DataFile()), bytes);
  EXPECT_EQ(WideEditorText(), halfPair);
  EXPECT_EQ(state.note.currentNote, 0);
  EXPECT_EQ(window->GoTo().SelectedPosition(), 0);
  EXPECT_EQ(state.note.notes[0], "one");
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));

  state.prefs.bSaveOnExit = true;
  EXPECT_FALSE(window->CloseByProgram()) << "closing would lose the text";
  EXPECT_EQ(ReadFileBytes(DataFile()), bytes);

  TypeInEditor(L"one \u2713");
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), kMark + "one \xE2\x9C\x93\r\n###\r\ntwo\r\n");
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
}

// A byte that is no UTF-8 (a line that another program added in the code
// page) stays while the editor shows its stand-in: the typed text is refused.
TEST_F(UnicodeNotes, TypingIntoAUtf8NoteWithAnInvalidByteKeepsTheByte) {
  const std::string bytes = kMark + "caf\xE9 au lait\r\n###\r\nb\r\n";
  OpenBytes(bytes);
  ASSERT_EQ(WideEditorText(), L"caf\uFFFD au lait");
  TypeInEditor(L"caf\uFFFD au lait!");
  seams.asker.Answer(IDOK);
  Press(IDC_BTNSAVE);
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].text, jotterwk::main_window_texts::ShownNoteDamagedText(true));
  EXPECT_EQ(ReadFileBytes(DataFile()), bytes);
  EXPECT_EQ(state.note.notes[0], "caf\xE9 au lait");

  TypeInEditor(L"caf\u00E9 au lait!");
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), kMark + "caf\xC3\xA9 au lait!\r\n###\r\nb\r\n");
}

// A fatal error rescues the typed text exactly: as UTF-8 when the code page
// cannot hold it, the data file left as it was.
TEST_F(UnicodeNotes, AFatalErrorRescuesTypedTextBeyondTheCodePage) {
  struct Case {
    const char* name;
    std::wstring typed;
    std::string rescued;
  } cases[] = {
      {"fits the code page", L"caf\u00E9  ", "caf\xE9  \r\n###\r\nna\xEFve\r\n"},
      {"needs UTF-8", L"\u2713 \u4E2D", kMark + "\xE2\x9C\x93 \xE4\xB8\xAD\r\n###\r\nna\xC3\xAFve\r\n"},
      {"half a pair", std::wstring(L"x") + static_cast<wchar_t>(0xDC00),
       kMark + "x\xEF\xBF\xBD\r\n###\r\nna\xC3\xAFve\r\n"},
  };
  for (const auto& c : cases) {
    Open({"caf\xE9", "na\xEFve"});
    const std::string bytes = ReadFileBytes(DataFile());
    TypeInEditor(c.typed);
    seams.asker.Answer(IDOK);  // the stop message
    EXPECT_THROW(jotterwk::FatalError(61, "Disk full", "SaveAll()"), seams::ProgramEnded) << c.name;
    EXPECT_EQ(ReadFileBytes(DataFile() + ".recovered"), c.rescued) << c.name;
    EXPECT_EQ(ReadFileBytes(DataFile()), bytes) << c.name;
    DeleteFileA((DataFile() + ".recovered").c_str());
    Discard();
  }
}

// The sorted list compares as the user's locale does, case-insensitively, for
// every script; equal titles stand in note order.
TEST_F(UnicodeNotes, TheSortedListOrdersTitlesOfEveryScript) {
  Open({kMark + "zebra", "\xCE\xA9mega", "alpha", "\xC3\x84pfel", "\xE4\xB8\xAD\xE6\x96\x87", "\xC3\x89" "COLE",
        "\xC3\xA9" "cole", "\xD0\x96" "uk", "Beta"},
       true);
  const Texts entries = WideEntries();
  ASSERT_EQ(entries.size(), 9u);
  const LCID locale = GetUserDefaultLCID();
  for (size_t p = 1; p < entries.size(); ++p) {
    const int order = CompareStringW(locale, NORM_IGNORECASE, entries[p - 1].c_str(), -1, entries[p].c_str(), -1);
    EXPECT_TRUE(order == CSTR_LESS_THAN ||
                (order == CSTR_EQUAL && window->GoTo().ItemData(static_cast<int>(p) - 1) <
                                             window->GoTo().ItemData(static_cast<int>(p))))
        << p;
  }
  // "ÉCOLE" (note 5) and "école" (note 6) differ only in case.
  EXPECT_EQ(window->GoTo().PositionOfNote(6), window->GoTo().PositionOfNote(5) + 1);
  EXPECT_LT(window->GoTo().PositionOfNote(2), window->GoTo().PositionOfNote(8));  // alpha, Beta
  EXPECT_EQ(WideEditorText(), entries[0]);
}

TEST_F(UnicodeNotes, TheF2StampIsTheUsersWideDateAndTime) {
  Open({""});
  window->InsertTimeStamp();
  EXPECT_EQ(WideEditorText(), win32::WideGeneralDate(seams.clock.now));
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
}

}  // namespace
}  // namespace jotterwk_tests
