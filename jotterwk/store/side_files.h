#pragma once
// Names of the files kept beside the data file: its backups, the copies of a
// version another program wrote, and rescues (named by the fatal-error reporter).
#include <string>

namespace jotterwk {

// Save All keeps this many earlier versions of the data file.
constexpr int kBackupsKept = 5;
// Numbered copies of one kind beside a data file go up to this number.
constexpr int kMostNumberedCopies = 9999;

// "<data file>.bak1" is the version the last save replaced, ".bak5" the oldest.
std::string BackupFileName(const std::string& dataFile, int number);

// Where a version written by another program is kept before ours replaces
// it: "<data file>.other", then ".other.2", ".other.3"... for later ones.
std::string OtherVersionFileName(const std::string& dataFile, int number);

// The number-th of a series of copies that never replace each other: the
// base name itself first, then "<base>.2", "<base>.3"...
std::string NumberedName(const std::string& base, int number);

}  // namespace jotterwk
