#include "jotterwk/about/tips.h"

#include <iterator>

namespace jotterwk {
namespace {

constexpr const char* kTipsLines[] = {
    "Some handy shortcuts:",
    "- Press F1 for help",
    "- Press F2 to insert a timestamp at the cursor",
    "- Press Escape to minimize Jotterwick",
    "",
    "You can use the normal Windows cut/copy/paste keys:",
    "  Ctrl-Del/Insert/Shift, Ctrl-X/C/V, and also Ctrl-Z for Undo, Ctrl-A for Select All",
    "",
    "To insert a Tab in your note, press Ctrl-Tab (Tab alone goes to next button)",
    "",
    "Press the little Jotterwick icon on the bottom to open the Jotterwick menu",
    "From there you can choose Options, Find, Print...",
    "",
    "If you have the notes sorted, you can click on the drop down list,",
    "type in the first letters of the note, and press the down arrow to search",
    "",
    "To start Jotterwick with a different data file, you can change the shortcut to",
    "   \"C:\\Program Files\\Jotterwick\\jotterwk.exe\" d:\\mypath\\myfile.txt",
    "",
    "If you accidentally delete a note, you can undelete it by choosing",
    "Undelete Note from the Options menu",
    "",
    "You can put Jotterwick in your Startup folder and set it to",
    "Start Minimized to have it ready every time you turn on your computer!",
};

}  // namespace

std::string ProgramNameAndVersion() {
  return std::string(about_texts::kProgramName) + " " + about_texts::kVersion;
}

std::string CopyrightText() { return std::string(about_texts::kCopyright) + "\n" + about_texts::kRightsReserved; }

std::string CommentsText() { return std::string(about_texts::kDistributionTerms) + " "; }

std::string TipsText() {
  std::string text = kTipsLines[0];
  for (size_t i = 1; i < std::size(kTipsLines); ++i) text += std::string("\n") + kTipsLines[i];
  return text;
}

}  // namespace jotterwk
