#pragma once
// Save All that never overwrites unseen a data file another program changed
// since we read it: it asks the user once what to do, with choices that
// lose neither version.
#include <windows.h>

#include <optional>
#include <string>

#include "jotterwk/store/data_file.h"
#include "jotterwk/store/file_version.h"
#include "jotterwk/store/note_state.h"

namespace jotterwk {

constexpr const char* kOtherVersionTitle = "Jotterwick";
// Yes (the default), No, Cancel, exclamation: 51.
constexpr UINT kOtherVersionStyle = MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON1;

// The question, naming the data file and where Yes keeps the other version.
std::string OtherVersionQuestion(const std::string& dataFile, const std::string& keptAs);

class CheckedSave {
 public:
  // The user's own saves (button, Ctrl+S, closing) ask at every change found;
  // the program's (autosave, minimising) ask once for one change, and while
  // the user said "not now" to it they neither ask nor write. An unattended
  // save (the computer going to sleep) never asks: where it would, it writes
  // nothing.
  enum class Trigger { user, automatic, unattended };

  // True when the notes were written. Failures go to FatalError.
  // owner: of the question; after: as SaveAll takes it.
  bool Save(NoteState& state, DataFileHost& host, HWND owner, Trigger trigger,
            AfterSave after = AfterSave::kNothing);

 private:
  int Ask(const NoteState& state, HWND owner);

  // The version on disk the user answered Cancel about.
  std::optional<FileVersion> notNow_;
  // The question is open: a save meanwhile (a timer tick under it) waits.
  bool asking_ = false;
};

}  // namespace jotterwk
