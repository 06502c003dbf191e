// PrintNote, PrintAllNotes and the menu entries' question through the printer seam.
#include "jotterwk/print/printing.h"

#include <gtest/gtest.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "common/win32/gdi_printer.h"
#include "jotterwk/base/program_state.h"
#include "jotterwk/print/wrap.h"
#include "jotterwk/store/code_page.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using Lines = std::vector<std::wstring>;

class PrintingTest : public ::testing::Test {
 protected:
  const Lines& PrintedLines(size_t document = 0) {
    static const Lines none;
    if (seams.printer.documents.size() <= document) {
      ADD_FAILURE() << "document " << document << " was not printed";
      return none;
    }
    return seams.printer.documents[document].lines;
  }
  void ExpectOneFailureMessage(const char* text) {
    ASSERT_EQ(seams.asker.questions().size(), 1u);
    EXPECT_EQ(seams.asker.questions()[0].text, text);
    EXPECT_EQ(seams.asker.questions()[0].title, "Jotterwick");
    EXPECT_EQ(seams.asker.questions()[0].style, 48u);
  }
  void Load(std::vector<std::string> notes, int current, FileEncoding encoding = FileEncoding::kAnsi) {
    state.note.notes = std::move(notes);
    state.note.maxNote = static_cast<int16_t>(state.note.notes.size() - 1);
    state.note.currentNote = static_cast<int16_t>(current);
    state.note.encoding = encoding;
  }

  testing_support::Seams seams;
  ProgramState state;
  const WindowsCodePage codePage;
  HWND owner = nullptr;
  const std::wstring hyphens = std::wstring(76, L'-');
};

TEST_F(PrintingTest, PrintNotePrintsTheShownNoteCutAt76AsOneDocument) {
  Load({"old one", "Title\r\n" + std::string(76, 'a') + "bbbb"}, 1);
  PrintNote(state.note, codePage, owner);
  ASSERT_EQ(seams.printer.documents.size(), 1u);
  EXPECT_EQ(seams.printer.documents[0].name, L"Jotterwick");
  EXPECT_TRUE(seams.printer.documents[0].ended);
  EXPECT_EQ(PrintedLines(), (Lines{L"Title", std::wstring(76, L'a'), L"bbbb", L""}));
  EXPECT_TRUE(seams.asker.questions().empty());
}

// A note is printed as its characters, whatever its file's encoding.
TEST_F(PrintingTest, PrintsTheCharactersOfEitherEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    FileEncoding encoding;
    std::wstring printed;
  };
  const Case cases[] = {
      {"code page", "Gr\xFC\xDF" "e", FileEncoding::kAnsi, L"Gr\u00FC\u00DFe"},
      {"UTF-8", "na\xC3\xAFve \xE2\x9C\x93 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80", FileEncoding::kUtf8,
       L"na\u00EFve \u2713 \u4E2D\u6587 \U0001F600"},
      {"a NUL and a damaged byte", std::string("a\0b\xFF", 4), FileEncoding::kUtf8, L"a b\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seams.printer.documents.clear();
    Load({c.bytes}, 0, c.encoding);
    PrintNote(state.note, codePage, owner);
    EXPECT_EQ(PrintedLines(), (Lines{c.printed, L""}));
  }
}

TEST_F(PrintingTest, PrintAllNotesPrintsEveryNoteInIndexOrderAsOneJob) {
  Load({"first", "second\r\nline", "", "third   ", "deleted"}, 0);
  state.note.maxNote = 3;  // the storage may be longer than the notes in use
  PrintAllNotes(state.note, codePage, owner);
  ASSERT_EQ(seams.printer.documents.size(), 1u);
  EXPECT_TRUE(seams.printer.documents[0].ended);
  // Two empty lines and the hyphens open the page; three empty lines part a
  // note from the next hyphen line.
  EXPECT_EQ(PrintedLines(), (Lines{L"", L"", hyphens, L"first", L"",              //
                                   L"", L"", hyphens, L"second", L"line", L"",  //
                                   L"", L"", hyphens, L"", L"",                 //
                                   L"", L"", hyphens, L"third   ", L""}));
}

TEST_F(PrintingTest, FailuresGiveTheirMessagesAndDropTheJob) {
  struct Case {
    const char* name;
    bool all;
    bool noPrinter;
    int failAtLine;
    const char* message;
  };
  const Case cases[] = {
      {"no printer, one note", false, true, -1, "Sorry, an error occurred trying to print."},
      {"printer error, one note", false, false, 1, "Sorry, an error occurred trying to print."},
      {"no printer, all notes", true, true, -1, "Sorry, an error occurred while trying to print your notes."},
      {"printer error, all notes", true, false, 4, "Sorry, an error occurred while trying to print your notes."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seams.asker.Clear();
    seams.printer.documents.clear();
    seams.printer.noPrinter = c.noPrinter;
    seams.printer.failAtLine = c.failAtLine;
    Load({"a\r\nb\r\nc", "d"}, 0);
    seams.asker.Answer(IDOK);
    if (c.all)
      PrintAllNotes(state.note, codePage, owner);
    else
      PrintNote(state.note, codePage, owner);
    ExpectOneFailureMessage(c.message);
    if (!c.noPrinter) {
      ASSERT_EQ(seams.printer.documents.size(), 1u);
      EXPECT_TRUE(seams.printer.documents[0].aborted) << "a broken job is dropped";
    }
  }
}

TEST_F(PrintingTest, TheQuestionIsAskedOnlyWhenConfirmPrintIsOn) {
  struct Case {
    const char* question;
    bool confirm;
    int answer;  // 0: no question expected
    bool print;
  };
  const Case cases[] = {
      {print_texts::kConfirmNote, true, IDOK, true},   {print_texts::kConfirmNote, true, IDCANCEL, false},
      {print_texts::kConfirmAll, true, IDOK, true},    {print_texts::kConfirmAll, true, IDCANCEL, false},
      {print_texts::kConfirmAll, false, 0, true},
  };
  for (const auto& c : cases) {
    seams.asker.Clear();
    state.prefs.bConfirmPrint = c.confirm;
    if (c.answer) seams.asker.Answer(c.answer);
    EXPECT_EQ(PrintConfirmed(state.prefs, owner, c.question), c.print);
    if (!c.answer) {
      EXPECT_TRUE(seams.asker.questions().empty());
      continue;
    }
    ASSERT_EQ(seams.asker.questions().size(), 1u);
    EXPECT_EQ(seams.asker.questions()[0].text, c.question);
    EXPECT_EQ(seams.asker.questions()[0].title, "Jotterwick Confirmation");
    EXPECT_EQ(seams.asker.questions()[0].style, 33u);
  }
}

// Here wchar_t is UTF-16: a character beyond the first plane is a pair,
// which counts as one character and is never cut in two.
TEST(WrapPairsTest, APairIsOneCharacterAndStaysWhole) {
  const std::wstring smile = L"\U0001F600";
  ASSERT_EQ(smile.size(), 2u);
  std::wstring line;
  for (int i = 0; i < 80; ++i) line += smile;
  std::wstring expected;
  for (int i = 0; i < 76; ++i) expected += smile;
  expected += L"\r\n" + smile + smile + smile + smile + L"\r\n";
  EXPECT_EQ(wrap(line, 76), expected);
  // Cut at a space with pairs after it: what moves counts in characters.
  EXPECT_EQ(wrap(L"ab " + smile + smile + L"c", 4), L"ab\r\n" + smile + smile + L"c\r\n");
  EXPECT_EQ(wrap(L"a " + smile + smile + smile + smile, 3), L"a\r\n" + smile + smile + smile + L"\r\n" + smile + L"\r\n");
}

TEST(GdiPrinterTest, WithoutADefaultPrinterNoDocumentStarts) {
  char name[256] = {};
  DWORD size = sizeof name;
  if (GetDefaultPrinterA(name, &size)) GTEST_SKIP() << "this prefix has a default printer: " << name;
  seams::GdiPrinter printer;
  EXPECT_FALSE(printer.StartDocument(L"Jotterwick"));
  EXPECT_FALSE(printer.WriteLine(L"text"));
  EXPECT_FALSE(printer.EndDocument());
}

}  // namespace
}  // namespace jotterwk
