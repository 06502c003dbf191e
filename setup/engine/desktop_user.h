#pragma once
// The user whose desktop this is. Elevated with an administrator's password
// on a standard user's desk, the installer runs as that administrator: its
// HKEY_CURRENT_USER is the administrator's, not that of the user whose
// settings the program wrote.
#include <windows.h>

#include <string>

#include "common/win32/registry_key.h"

namespace setup {

// The SID, in its text form, of the user logged on to this session; empty
// when it cannot be found.
std::wstring DesktopUserSid();

// That user's registry: HKEY_CURRENT_USER when the installer runs as that
// user or the user cannot be found, else the user's hive under HKEY_USERS.
class DesktopUserRoot {
 public:
  DesktopUserRoot();
  HKEY get() const { return hive_ ? hive_.get() : HKEY_CURRENT_USER; }

 private:
  win32::RegistryKey hive_;
};

}  // namespace setup
