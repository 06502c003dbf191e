#include "jotterwk/store/notes_directory.h"

#include <windows.h>

#include <string>

#include "common/win32/ansi.h"
#include "common/win32/handles.h"
#include "common/win32/seams.h"

namespace jotterwk {
namespace {

constexpr const char* kUserFolder = "Jotterwick";
constexpr int kProbeNames = 8;

// A file made there and gone again at its close: the only test that sees
// every cause (the directory's ACL, a read-only share or medium, a missing
// directory). GetTempFileNameA will not do: Wine's reports a name made where
// none could be.
bool TryMakingAFileIn(const std::string& directory) {
  for (int attempt = 0; attempt < kProbeNames; ++attempt) {
    const std::string name = directory + "\\jotterwk." + std::to_string(GetCurrentProcessId()) + "." +
                             std::to_string(attempt) + ".probe";
    win32::OwnedFile probe(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (probe) return true;
    if (GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

}  // namespace

std::string NotesDirectory() { return NotesDirectory(TryMakingAFileIn); }

std::string NotesDirectory(const CanMakeFilesIn& canMakeFilesIn) {
  seams::Places& places = *seams::Current().places;
  const std::string programDir = places.ProgramDir();
  if (canMakeFilesIn(programDir)) return programDir;
  const std::string appData = places.UserAppData();
  if (appData.empty()) return programDir;
  const std::string own = appData + "\\" + kUserFolder;
  if (!CreateDirectoryA(own.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return programDir;
  if (!canMakeFilesIn(own)) return programDir;
  const std::string left = programDir + "\\" + kDefaultDataFile, adopted = own + "\\" + kDefaultDataFile;
  // Never over the user's own file: the copy is only made where none is yet.
  if (win32::FileExists(left)) /* ok = */ CopyFileA(left.c_str(), adopted.c_str(), TRUE);
  return own;
}

}  // namespace jotterwk
