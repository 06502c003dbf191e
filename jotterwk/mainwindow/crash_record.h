#pragma once
// The crash log's record of one fatal error.
#include <cstdint>
#include <string>

namespace jotterwk {

struct CrashFacts {
  std::string dateTime, moduleName;
  int32_t errorNum;
  std::string errorDesc, szNotesFilename;
  int currentNote, maxNote;
  // Where unsaved notes were rescued to; empty when nothing was written.
  std::string recoveryFile;
  // Only the shown note's text was rescued: all notes did not fit.
  bool rescuedShownNoteOnly = false;
};

// The record's lines, each ended by CR LF, between two lines of 50 hyphens.
std::string CrashRecord(const CrashFacts& facts);

// Where a fatal error rescues the unsaved notes of a data file: the first
// rescue to "<data file>.recovered", later ones, which never replace an
// earlier one, to ".recovered.2", ".recovered.3"...
std::string RecoveryFileName(const std::string& dataFile, int number = 1);

}  // namespace jotterwk
