#pragma once
// Where the default data file, its backups and rescues, and the crash log live.
#include <functional>
#include <string>

namespace jotterwk {

// The program's own directory while this run can make files there (a
// directory the installer made at a drive's root gives every user that
// right). Elsewhere, as under Program Files, where only administrators may,
// each user's notes live in "<application data>\Jotterwick"; the first time,
// a data file left in the program directory (by a run as administrator) is
// copied there. The program directory when no other is to be had.
std::string NotesDirectory();

// The same choice, with the test of whether files can be made in a directory given.
using CanMakeFilesIn = std::function<bool(const std::string& directory)>;
std::string NotesDirectory(const CanMakeFilesIn& canMakeFilesIn);

// The default data file's name, in whatever directory.
inline constexpr const char* kDefaultDataFile = "jotterwk.txt";

}  // namespace jotterwk
