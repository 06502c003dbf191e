// PrintNote, PrintAllNotes and their menu entries through the printer seam.
#include "jotterwk/print/printing.h"

#include <gtest/gtest.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "common/win32/ansi.h"
#include "common/win32/gdi_printer.h"
#include "jotterwk/notes_host_fake.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using Lines = std::vector<std::string>;

class PrintingTest : public ::testing::Test {
 protected:
  PrintingTest() : host(state) {}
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

  testing_support::Seams seams;
  ProgramState state;
  testing_support::NotesHostFake host;
  const std::string hyphens = std::string(76, '-');
};

TEST_F(PrintingTest, PrintNoteStoresTheEditorsTextWithoutTrailingSpacesAndCutsAt76) {
  host.Load({"old one", "old two"}, {0, 1});
  host.SelectGoToPosition(1);
  std::string longLine = std::string(76, 'a') + std::string(4, 'b');
  host.SetEditorText("Title\r\n" + longLine + "   ");
  state.note.notesChanged = true;

  PrintNote(state.note, win32::WindowText(host.Editor()), host.hwnd());

  EXPECT_EQ(state.note.notes[1], "Title\r\n" + longLine);
  EXPECT_EQ(state.note.notes[0], "old one");
  EXPECT_TRUE(state.note.notesChanged) << "the changed flag is left as it is";
  EXPECT_EQ(host.EditorText(), "Title\r\n" + longLine + "   ") << "the editor is left as it is";
  ASSERT_EQ(seams.printer.documents.size(), 1u);
  EXPECT_TRUE(seams.printer.documents[0].ended);
  EXPECT_EQ(PrintedLines(), (Lines{"Title", std::string(76, 'a'), "bbbb", ""}));
  EXPECT_TRUE(seams.asker.questions().empty());
}

TEST_F(PrintingTest, PrintAllNotesPrintsEveryNoteInIndexOrderAsOneJob) {
  // The go-to list's order is not the print order.
  host.Load({"first", "second\r\nline", "", "third   "}, {3, 1, 0, 2});
  host.SelectGoToPosition(2);  // note 0
  host.SetEditorText("first, edited  ");

  PrintAllNotes(state.note, win32::WindowText(host.Editor()), host.hwnd());

  EXPECT_EQ(state.note.notes[0], "first, edited");
  ASSERT_EQ(seams.printer.documents.size(), 1u);
  EXPECT_TRUE(seams.printer.documents[0].ended);
  // Two empty lines and the hyphens open the page; three empty lines part a
  // note from the next hyphen line; only the shown note lost its spaces.
  EXPECT_EQ(PrintedLines(), (Lines{"", "", hyphens, "first, edited", "",   //
                                   "", "", hyphens, "second", "line", "",  //
                                   "", "", hyphens, "", "",                //
                                   "", "", hyphens, "third   ", ""}));
}

TEST_F(PrintingTest, PrintAllNotesStopsAtMaxNote) {
  host.Load({"kept", "deleted"}, {0, 1});
  state.note.maxNote = 0;  // the storage may be longer than the notes in use
  PrintAllNotes(state.note, win32::WindowText(host.Editor()), host.hwnd());
  EXPECT_EQ(PrintedLines(), (Lines{"", "", hyphens, "kept", ""}));
}

TEST_F(PrintingTest, FailuresGiveTheirMessagesAndKeepTheStoredText) {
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
    host.Load({"a\r\nb\r\nc", "d"}, {0, 1});
    host.SetEditorText("typed  ");
    seams.asker.Answer(IDOK);
    if (c.all)
      PrintAllNotes(state.note, win32::WindowText(host.Editor()), host.hwnd());
    else
      PrintNote(state.note, win32::WindowText(host.Editor()), host.hwnd());
    ExpectOneFailureMessage(c.message);
    EXPECT_EQ(state.note.notes[0], "typed");
    if (!c.noPrinter) {
      ASSERT_EQ(seams.printer.documents.size(), 1u);
      EXPECT_TRUE(seams.printer.documents[0].aborted) << "a broken job is dropped";
    }
  }
}

TEST_F(PrintingTest, MenuEntriesAskWhenConfirmPrintIsOn) {
  struct Case {
    const char* name;
    bool all;
    bool confirm;
    int answer;  // 0: no question expected
    bool printed;
  };
  const Case cases[] = {
      {"note, OK", false, true, IDOK, true},
      {"note, Cancel", false, true, IDCANCEL, false},
      {"note, no question", false, false, 0, true},
      {"all, OK", true, true, IDOK, true},
      {"all, Cancel", true, true, IDCANCEL, false},
      {"all, no question", true, false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seams.asker.Clear();
    seams.printer.documents.clear();
    host.Load({"note  "}, {0});
    host.SetEditorText("note  ");
    state.prefs.bConfirmPrint = c.confirm;
    if (c.answer) seams.asker.Answer(c.answer);
    if (c.all)
      PrintAllNotesAfterQuestion(state, win32::WindowText(host.Editor()), host.hwnd());
    else
      PrintNoteAfterQuestion(state, win32::WindowText(host.Editor()), host.hwnd());
    EXPECT_EQ(seams.printer.documents.size(), c.printed ? 1u : 0u);
    EXPECT_EQ(state.note.notes[0], c.printed ? "note" : "note  ") << "Cancel changes nothing";
    if (!c.answer) {
      EXPECT_TRUE(seams.asker.questions().empty());
      continue;
    }
    ASSERT_EQ(seams.asker.questions().size(), 1u);
    const auto& question = seams.asker.questions()[0];
    EXPECT_EQ(question.text, c.all ? "Are you sure you want to print all your notes?"
                                   : "Are you sure you want to print this note?");
    EXPECT_EQ(question.title, "Jotterwick Confirmation");
    EXPECT_EQ(question.style, 33u);
  }
}

TEST(GdiPrinterTest, WithoutADefaultPrinterNoDocumentStarts) {
  char name[256] = {};
  DWORD size = sizeof name;
  if (GetDefaultPrinterA(name, &size)) GTEST_SKIP() << "this prefix has a default printer: " << name;
  seams::GdiPrinter printer;
  EXPECT_FALSE(printer.StartDocument("Jotterwick"));
  EXPECT_FALSE(printer.WriteLine("text"));
  EXPECT_FALSE(printer.EndDocument());
}

}  // namespace
}  // namespace jotterwk
