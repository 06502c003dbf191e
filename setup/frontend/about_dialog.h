#pragma once
// formAbout: names the installer and offers an e-mail link to its author.
// Loaded on first use, afterwards only hidden and shown again.
#include <windows.h>

#include <string>

#include "common/win32/window.h"

namespace setup {

constexpr const char* kAboutCaption = "About Kitwright";
constexpr const char* kAboutProgramName = "Kitwright 0.9 Beta";
constexpr const char* kAboutCopyright = "Copyright (C) 2026 Kitwright\nAll rights reserved.";
constexpr const char* kAboutComments = "This is a beta release of the setup kit; please report any problem by e-mail. ";
constexpr const char* kAuthorEmail = "kitwright@example.com";

class AboutDialog : public win32::Dialog {
 public:
  // Shows the box modally over `owner` until OK hides it. `appPath` is the
  // installer's directory, the e-mail link's working directory.
  void Run(HWND owner, HICON icon, const std::string& appPath);

 protected:
  bool OnInit() override;
  void OnDpiChanged(int dpi) override;
  bool OnButtonClicked(int id) override;

 private:
  void PlaceControls();
  void btnEmail_Click();
  void btnOK_Click();

  HICON icon_ = nullptr;
  std::string appPath_;
};

}  // namespace setup
