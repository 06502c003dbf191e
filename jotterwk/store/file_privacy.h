#pragma once
// What keeps a file from other eyes that a new file would not get from its
// folder: its encryption, and an access list cut off from the folder's
// (inheritance disabled, as a user makes a file private) or entries of its
// own beside the folder's (a colleague denied, or let in). A copy that is to
// take the file's place gets both before any byte goes into it; otherwise
// the first save would leave the notes in the clear, or readable by every
// user the folder lets in.
#include <windows.h>

#include <string>

#include "common/win32/handles.h"

namespace jotterwk {

class FilePrivacy {
 public:
  // Nothing to hand on: a new file's own protection is right.
  FilePrivacy() = default;
  // The privacy of the file at `path`; none when there is no file.
  explicit FilePrivacy(const std::string& path);

  bool Encrypted() const { return encrypted_; }
  // What CreateFile is asked for when making the copy.
  DWORD CreationAttributes() const { return encrypted_ ? FILE_ATTRIBUTE_ENCRYPTED : FILE_ATTRIBUTE_NORMAL; }
  DWORD CreationAccess() const { return (encrypted_ ? FILE_READ_ATTRIBUTES : 0) | (listMemory_ ? WRITE_DAC : 0); }
  // Gives the privacy to a file just made, still empty; throws
  // std::system_error when it cannot take it, so nothing is written there.
  void GiveTo(HANDLE created) const;

 private:
  bool encrypted_ = false;
  // Where accessList_ lies: the file's list when it is protected, or its own
  // entries when it has some beside the folder's (inherits_); none otherwise.
  win32::OwnedLocal listMemory_;
  PACL accessList_ = nullptr;
  bool inherits_ = false;
};

}  // namespace jotterwk
