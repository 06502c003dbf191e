#pragma once
// The access a program directory the installer makes gives. A new directory
// takes the access list of the one above it, and the root of a Windows drive
// lets every signed-in user change what its new folders hold: any of them
// could replace the program that other users, administrators among them,
// then start.
#include <string>

namespace setup {

// Creates the directory with an access list of its own, as Program Files
// has: the system and administrators may change what it holds, every user
// may read it and run its programs. False when it cannot be made.
bool CreateProgramDirectory(const std::wstring& path);

// True when an existing directory lets others than the system, the
// administrators, TrustedInstaller and this user change what it holds
// (add, replace or delete files, or its access list): a user who made
// "C:\Jotterwick" before the installation could replace the program there.
// True too when the administrators may not read its list, and when it is a
// link (a junction) that others may change, as they could point it at
// another directory. False where the file system keeps no access lists
// (FAT), as a new directory there is no safer.
bool OthersCanChange(const std::wstring& directory);

// True when others may move away a directory above this one (the directory
// itself need not exist yet), and the program directory with it, and put
// another in its place: delete on a directory above, delete-child on the one
// above that or on the volume's root, an owner or list-writer among them, or
// a link among them that others may change. A directory an administrator
// made on a drive's root takes "Modify" for every signed-in user from it.
bool OthersCanMoveAway(const std::wstring& directory);

}  // namespace setup
