// The shipped help names every menu entry, button and option by its caption.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "jotterwk/mainwindow/crash_record.h"
#include "jotterwk/store/side_files.h"

namespace {

std::string HelpDocument() {
  std::string here = __FILE__;
  std::string root = here.substr(0, here.rfind("tests"));
  std::ifstream in(root + "jotterwk/about/jotterwk.htm", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HelpDocumentTest, DescribesEveryCaptionTheUserSees) {
  const std::string help = HelpDocument();
  ASSERT_FALSE(help.empty()) << "jotterwk.htm not found beside the sources";
  const char* captions[] = {
      // The options menu and the tray menu.
      "Undelete note", "About / Tips...", "Options...", "Help...", "Find...", "Print note...", "Print all notes...",
      "Exit", "Open Jotterwick",
      // The main window's buttons (HTML-escaped).
      "&lt;&lt;", "&gt;&gt;", "New", "Save All", "Delete",
      // Find and the About box.
      "This note", "All notes", "Find next", "Tips",
      // The Options dialog.
      "Deleting a note", "Printing", "Closing Jotterwick", "On exit", "Every", "When minimized", "Always on top",
      "Start minimized", "Minimize on close", "Change font &amp; colors...", "Show only in system tray",
      "Show only in taskbar", "Show in system tray and taskbar", "Use hotkey to bring window up", "Sort notes",
      "Save", "Cancel",
      // Keys.
      "<kbd>F1</kbd>", "<kbd>F2</kbd>", "<kbd>F3</kbd>", "<kbd>Esc</kbd>", "<kbd>Ctrl</kbd>+<kbd>Tab</kbd>",
      "<kbd>Ctrl</kbd>+<kbd>A</kbd>", "<kbd>Ctrl</kbd>+<kbd>M</kbd>", "<kbd>Ctrl</kbd>+<kbd>N</kbd>",
      "<kbd>Ctrl</kbd>+<kbd>O</kbd>", "<kbd>Ctrl</kbd>+<kbd>P</kbd>", "<kbd>Ctrl</kbd>+<kbd>S</kbd>",
  };
  for (const char* caption : captions) EXPECT_NE(help.find(caption), std::string::npos) << caption;
}

// A hotkey that Windows refuses is dropped without a word; the help must not
// promise a message the program never shows.
TEST(HelpDocumentTest, TellsThatAHotkeyTakenElsewhereSilentlyDoesNothing) {
  const std::string help = HelpDocument();
  EXPECT_EQ(help.find("Jotterwick says so"), std::string::npos);
  EXPECT_NE(help.find("the hotkey does\nnothing and Jotterwick does not say so"), std::string::npos);
}


// The help tells where the copies beside the notes file are, by the names the
// program gives them.
TEST(HelpDocumentTest, NamesTheBackupsAndTheOtherCopiesAsTheProgramNamesThem) {
  const std::string help = HelpDocument();
  const std::string data = "jotterwk.txt";
  const std::string names[] = {
      jotterwk::BackupFileName(data, 1),       jotterwk::BackupFileName(data, jotterwk::kBackupsKept),
      jotterwk::OtherVersionFileName(data, 1), jotterwk::OtherVersionFileName(data, 2),
      jotterwk::RecoveryFileName(data, 1),     jotterwk::RecoveryFileName(data, 2),
  };
  for (const std::string& name : names) EXPECT_NE(help.find('"' + name + '"'), std::string::npos) << name;
}

}  // namespace
