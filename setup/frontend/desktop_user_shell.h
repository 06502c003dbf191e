#pragma once
// Setup runs elevated, for a standard user perhaps as an administrator who
// typed a password over the user's shoulder: what it opens for the user (the
// About box's e-mail link) is opened by the desktop's shell, as the user
// signed in there, not with the administrator's rights and mail profile.
#include <string>

#include "common/win32/seams.h"

namespace setup {

// The desktop shell's own ShellExecute. False when no desktop shell answers
// (none is running); whether the program then starts is the shell's to tell.
bool ExecuteInDesktopShell(const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                           const std::wstring& directory, int show);

// The shell seam Setup runs with: the plain shell it wraps for Execute, the
// desktop's shell for ExecuteAsDesktopUser, and the plain one again where
// that cannot be reached.
class DesktopUserShell : public seams::Shell {
 public:
  explicit DesktopUserShell(seams::Shell& plain) : plain_(plain) {}
  INT_PTR Execute(HWND owner, const std::string& verb, const std::string& file, const std::string& parameters,
                  const std::string& directory, int show) override {
    return plain_.Execute(owner, verb, file, parameters, directory, show);
  }
  INT_PTR ExecuteAsDesktopUser(HWND owner, const std::string& verb, const std::string& file,
                               const std::string& parameters, const std::string& directory, int show) override;

 private:
  seams::Shell& plain_;
};

}  // namespace setup
