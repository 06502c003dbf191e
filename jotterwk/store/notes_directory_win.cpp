#include "jotterwk/store/notes_directory.h"

#include <windows.h>

#include "common/win32/ansi.h"
#include "common/win32/seams.h"

namespace jotterwk {
namespace {

constexpr const char* kUserFolder = "Jotterwick";
constexpr const char* kProbePrefix = "jwk";

// A file made there and removed again: the only test that sees every cause
// (the directory's ACL, a read-only share or medium, a missing directory).
bool TryMakingAFileIn(const std::string& directory) {
  char name[MAX_PATH] = {};
  if (!GetTempFileNameA(directory.c_str(), kProbePrefix, 0, name)) return false;
  /* ok = */ DeleteFileA(name);
  return true;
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
