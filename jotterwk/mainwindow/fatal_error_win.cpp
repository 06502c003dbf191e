#include "jotterwk/mainwindow/fatal_error.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "common/win32/ansi.h"
#include "jotterwk/mainwindow/crash_record.h"
#include "jotterwk/store/file_io.h"
#include "jotterwk/store/notes_directory.h"
#include "jotterwk/store/text_encoding.h"

namespace jotterwk {
namespace {

constexpr const char* kCrashLogName = "jotterwk.log";
constexpr const char* kFatalTitle = "Fatal Error!";
constexpr const char* kFatalMessage =
    "Oops! A fatal error occured.\nPlease read the README.TXT file for more information.\n\nProgram Execution aborted.";
constexpr UINT kFatalStyle = MB_OK | MB_ICONSTOP;  // 16
constexpr const char* kRecordEnd = "\r\n";        // an empty line after each record
constexpr UINT kFatalExitCode = 1;
// Failures that carry no Windows error code of their own.
constexpr int32_t kUnexpectedFailure = 51;
constexpr const char* kUnknownFailure = "Unknown failure";

FatalErrorSource* currentSource = nullptr;
bool reporting = false;

struct Rescue {
  std::string file;  // "" when nothing was written
  bool shownNoteOnly = false;
};

// Writes the notes under the first free recovery name of `dataFile`, as
// private as the file `privacyOf` they come from. Where all notes do not fit
// (a nearly full disk), the shown note's text, the one most likely just
// typed, is rescued alone.
Rescue WriteRescue(const std::string& dataFile, const std::string& privacyOf, const DataFileNotes& edited,
                   int currentNote) {
  // Under a name of its own: an earlier rescue may hold text that never
  // reached the data file. A rescue that fails (a full disk) leaves no
  // partial file using the room the record needs.
  auto names = [&dataFile](int number) { return RecoveryFileName(dataFile, number); };
  try {
    const int maxNote = static_cast<int>(edited.notes.size()) - 1;
    return {WriteUnderFreeName(names, FormatDataFile(edited.notes, maxNote, edited.encoding), privacyOf), false};
  } catch (const std::system_error&) {
    const size_t shown = std::min(static_cast<size_t>(std::max<int>(currentNote, 0)), edited.notes.size() - 1);
    return {WriteUnderFreeName(names, FormatDataFile({edited.notes[shown]}, 0, edited.encoding), privacyOf), true};
  }
}

// Writes unsaved notes beside the data file, so ending loses no typed text;
// where its directory takes nothing (a read-only one), into the directory of
// the crash log under the data file's name.
Rescue RescueUnsavedNotes(FatalErrorSource& source, const NoteState& state) {
  return win32::OnFailure([&]() -> Rescue {
    if (!source.HasUnsavedChanges()) return {};
    const std::string& dataFile = state.szNotesFilename.empty() ? state.szDefaultFilename : state.szNotesFilename;
    if (dataFile.empty()) return {};
    const DataFileNotes edited = source.NotesAsEdited();
    if (edited.notes.empty()) return {};
    try {
      return WriteRescue(dataFile, dataFile, edited, state.currentNote);
    } catch (const std::system_error&) {
      const std::string directory = win32::DirectoryOf(dataFile), notesDirectory = NotesDirectory();
      if (win32::SamePathText(directory, notesDirectory)) throw;
      const std::string name = directory.empty() ? dataFile : dataFile.substr(directory.size() + 1);
      return WriteRescue(notesDirectory + "\\" + name, dataFile, edited, state.currentNote);
    }
  }, [](const std::exception&) { return Rescue{}; });
}

CrashFacts GatherFacts(int32_t errorNum, const std::string& errorDesc, const std::string& moduleName) {
  CrashFacts facts{win32::GeneralDate(seams::LocalNow()), moduleName, errorNum, errorDesc, "", 0, 0, "", false};
  if (currentSource) {
    const NoteState& state = currentSource->Notes();
    facts.szNotesFilename = state.szNotesFilename;
    facts.currentNote = state.currentNote;
    facts.maxNote = state.maxNote;
    Rescue rescue = RescueUnsavedNotes(*currentSource, state);
    facts.recoveryFile = rescue.file;
    facts.rescuedShownNoteOnly = rescue.shownNoteOnly;
  }
  return facts;
}

void RecordAndTell(int32_t errorNum, const std::string& errorDesc, const std::string& moduleName) {
  std::string record = CrashRecord(GatherFacts(errorNum, errorDesc, moduleName));
  AppendToFile(NotesDirectory() + "\\" + kCrashLogName, record + kRecordEnd);
  HWND owner = currentSource ? currentSource->Owner() : nullptr;
  if (seams::Ask(owner, kFatalMessage, kFatalTitle, kFatalStyle) == 0) ThrowLastError("MessageBoxA");
}

}  // namespace

void RescueUnsavedNotes() {
  if (currentSource) /* rescue = */ RescueUnsavedNotes(*currentSource, currentSource->Notes());
}

FailureInfo DescribeFailure(const std::exception& failure) {
  if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
    const std::error_code& code = system->code();
    std::string text = code.category() == std::system_category() ? win32::ErrorText(static_cast<DWORD>(code.value()))
                                                                 : code.message();
    return {code.value(), text};
  }
  const char* what = failure.what();
  return {kUnexpectedFailure, what && *what ? what : kUnknownFailure};
}

FailureInfo DescribeUnknownFailure() { return {kUnexpectedFailure, kUnknownFailure}; }

FailureInfo DescribeFailure(const DataFileFailure& failure) {
  if (!failure.Cause()) return {failure.ErrorNum(), failure.what()};
  try {
    std::rethrow_exception(failure.Cause());
  } catch (const std::exception& cause) {
    return DescribeFailure(cause);
  } catch (...) {
    return DescribeUnknownFailure();
  }
}

void ReportFatalFailure(const std::exception& failure, const char* moduleName) {
  if (const auto* dataFileFailure = dynamic_cast<const DataFileFailure*>(&failure)) {
    FailureInfo info = DescribeFailure(*dataFileFailure);
    FatalError(info.errorNum, info.errorDesc, dataFileFailure->ModuleName());
  }
  FailureInfo info = DescribeFailure(failure);
  FatalError(info.errorNum, info.errorDesc, moduleName);
}

void EndAtOnce(const std::exception& failure) {
  FailureInfo info = DescribeFailure(failure);
  FatalError(info.errorNum, info.errorDesc, {}, true);
}

void SetFatalErrorSource(FatalErrorSource* source) { currentSource = source; }

void FatalError(int32_t errorNum, const std::string& errorDesc, const std::string& moduleName, bool justEnd) {
  if (currentSource) currentSource->RemoveTrayIcon();
  // A failure while already reporting (say, a timer firing under the stop
  // message) ends at once: the first report stands.
  if (!justEnd && !reporting) {
    struct Reporting {
      Reporting() { reporting = true; }
      ~Reporting() { reporting = false; }
    } whileReporting;
    win32::OnFailure([&] { RecordAndTell(errorNum, errorDesc, moduleName); },
                     [](const std::exception& failure) { EndAtOnce(failure); });
  }
  seams::EndProgram(kFatalExitCode);
}

}  // namespace jotterwk
