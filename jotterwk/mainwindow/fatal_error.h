#pragma once
// The note keeper's single reporter of unexpected failures: appends a record
// to the crash log, tells the user and ends the program.
#include <windows.h>

#include <cstdint>
#include <exception>
#include <string>

#include "common/win32/failure_boundary.h"
#include "common/win32/seams.h"
#include "jotterwk/store/data_file_failure.h"
#include "jotterwk/store/note_state.h"

namespace jotterwk {

struct FailureInfo {
  int32_t errorNum;
  std::string errorDesc;
};

// Number and description for a caught failure: a system_error's own code and
// text, any other failure a fixed number and its what().
FailureInfo DescribeFailure(const std::exception& failure);
// Number and description for a failure that is no std::exception.
FailureInfo DescribeUnknownFailure();
// Number and description for a data-file failure: its own, or its cause's.
FailureInfo DescribeFailure(const DataFileFailure& failure);

// What FatalError needs to know about the running program.
class FatalErrorSource {
 public:
  virtual ~FatalErrorSource() = default;
  virtual const NoteState& Notes() = 0;
  // Notes 0 to maxNote as the user sees them (the editor's text in place of
  // the shown note), in the encoding that holds them.
  virtual DataFileNotes NotesAsEdited() = 0;
  virtual bool HasUnsavedChanges() = 0;
  virtual HWND Owner() = 0;
  // Before the program ends: an icon left behind would stay in the tray.
  virtual void RemoveTrayIcon() {}
};

// The program state FatalError reports on (null: none yet). Not owned.
void SetFatalErrorSource(FatalErrorSource* source);

// Writes the source's unsaved notes to a recovery file, as a fatal error
// does, for an end that no save came before (Windows ending the session
// while a question was open or the save was refused). Nothing when there is
// nothing unsaved; a rescue that fails is let go.
void RescueUnsavedNotes();

// Never returns. justEnd: end at once, without record or message.
[[noreturn]] void FatalError(int32_t errorNum, const std::string& errorDesc, const std::string& moduleName = {},
                             bool justEnd = false);

// FatalError for a caught failure, under moduleName (a data-file failure
// under the module it names).
[[noreturn]] void ReportFatalFailure(const std::exception& failure, const char* moduleName);
// FatalError for a failure nothing else caught: it ends at once.
[[noreturn]] void EndAtOnce(const std::exception& failure);

// Runs body; any failure but a test's program end goes to FatalError with
// moduleName, a data-file failure with the module it names.
template <class Body>
void ReportFailures(const char* moduleName, Body&& body) {
  win32::OnFailure(body, [&](const std::exception& failure) { ReportFatalFailure(failure, moduleName); });
}

// The program's last resort around everything it runs: a failure nothing
// else caught ends the program at once (without record or message: where it
// happened is unknown) instead of escaping as an exception. A test's program
// end passes through.
template <class Body>
int EndOnEscapedFailure(Body&& body) {
  return win32::OnFailure(body, [](const std::exception& failure) -> int { EndAtOnce(failure); });
}

}  // namespace jotterwk
