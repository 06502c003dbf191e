#pragma once
// formMain, the setup window: owns the installer's state, runs the start-up,
// the installation sequence, Cancel with its abort path, and decides how the
// installer ends.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "common/win32/dialog_like_window.h"
#include "common/win32/handles.h"
#include "common/win32/single_instance.h"
#include "common/win32/window.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/exit_codes.h"
#include "setup/engine/installer_ui.h"
#include "setup/engine/run_journal.h"

namespace setup {

class AboutDialog;
class DirDialog;

constexpr const char* kSetupCaption = "Jotterwick Setup";
// Every copy of the installer (Setup.exe or kitwrght.exe) holds this name.
constexpr const char* kInstanceName = "Kitwright.Setup.Instance";

// Child control identifiers (none may be IDOK or IDCANCEL: Esc does nothing).
enum SetupControl : int {
  kIdWelcome = 101,
  kIdInstallLabel,
  kIdDirectory,
  kIdChangeDir,
  kIdAbout,
  kIdInstall,
  kIdCancel,
  kIdLine2,
  kIdCopying,
  kIdFile,
};

class SetupWindow : public win32::DialogLikeWindow, public InstallerUi {
 public:
  SetupWindow();
  ~SetupWindow() override;

  // Creates the window, hidden, at its first height.
  bool Create();
  // The Load handler: may end the installer (an uninstall always does).
  void Load(const std::wstring& arguments);
  // Shows the window and gives the directory box the focus.
  void Show();

  InstallerState& state() { return state_; }
  HWND Control(SetupControl id) const { return GetDlgItem(hwnd(), id); }
  DirDialog* dirDialog() const { return dirDialog_.get(); }
  AboutDialog* aboutDialog() const { return aboutDialog_.get(); }
  // Paints the progress bar (also done for WM_PRINTCLIENT).
  void PaintBar(HDC dc) const;

  // InstallerUi
  HWND Owner() override { return hwnd(); }
  void ShowFileName(const std::string& fileName) override;
  double BarWidth() override;
  double DoneWidth() override { return doneWidth_; }
  void SetDoneWidth(double twips) override;
  void ProcessPendingEvents() override;
  [[noreturn]] void EndInstaller(unsigned exitCode) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  HWND FocusOnActivation(HWND remembered) override;

 private:
  void CreateControls();
  void PlaceControls();
  void LoadFrameIcon();
  void OnDpiChanged(int dpi, LPARAM suggestedRect);
  bool OnCommand(int id, int code, HWND control) override;
  bool OnButtonClicked(int id) override;

  void textDir_GotFocus();
  void btnChangeDir_Click();
  void btnInstall_Click();
  void btnCancel_Click();
  void btnAbout_Click();
  // The close request; false refuses it.
  bool Form_QueryUnload();

  bool PrepareDirectory();
  void Grow();
  void Install();
  // Closes the window without boolExit: the close request asks its question.
  void RequestClose();
  int Ask(const std::string& text, UINT style);

  InstallerState state_;
  RunJournal journal_;                 // what this run changed, for an undo
  unsigned exitCode_ = kExitCancelled;  // a close the user asked for ends the run unfinished
  double doneWidth_;
  std::optional<win32::SingleInstance> instance_;
  win32::OwnedWindow owner_;  // hidden: keeps formMain off the taskbar
  win32::OwnedIcon icon_;       // the class's
  win32::OwnedIcon frameIcon_;  // the frame's and About's, at dpi_
  int dpi_ = 96;  // of the monitor the window is on
  std::unique_ptr<DirDialog> dirDialog_;
  std::unique_ptr<AboutDialog> aboutDialog_;
};

}  // namespace setup
