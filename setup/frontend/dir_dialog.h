#pragma once
// formDir: chooses the installation directory from a drive list and a
// directory list. Loaded on first use, afterwards only hidden and shown, so a
// second opening shows the drive and directory it was left at.
#include <windows.h>

#include <string>
#include <vector>

#include "common/win32/window.h"
#include "setup/frontend/dir_chain.h"

namespace setup {

constexpr const char* kDirCaption = "Choose an install directory";
constexpr const char* kDriveUnreadable = "The drive %s cannot be read. Please choose another drive.";

class DirDialog : public win32::Dialog {
 public:
  // Shows the chooser modally over `owner`; the chosen directory, or "" when
  // the user cancelled.
  std::wstring Run(HWND owner);

  // The directory open in Dir1.
  const std::wstring& OpenPath() const { return openPath_; }

 protected:
  bool OnInit() override;
  void OnDpiChanged(int dpi) override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnButtonClicked(int id) override;

 private:
  void PlaceControls();
  void Drive1_Change();
  void Dir1_DblClick();
  void btnOK_Click();
  void btnCancel_Click();

  void FillDrives();
  void SelectDriveOf(const std::wstring& path);
  void OpenDirectory(const std::wstring& path);

  std::wstring openPath_;
  std::vector<DirListEntry> entries_;
  std::wstring result_;
};

}  // namespace setup
