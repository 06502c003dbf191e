#pragma once
// The tray icon of the main window and its menu menuMin.
#include <windows.h>
#include <shellapi.h>

#include "common/win32/handles.h"

namespace jotterwk {

// The shell reports mouse messages on the icon as this message to the main
// window, with the mouse message in lParam: the main window's mouse move.
constexpr UINT kTrayCallbackMessage = 0x0200;
constexpr UINT kTrayIconId = 1;
constexpr const char* kTrayTip = "Jotterwick";

// The message a shell sends every top-level window when it starts (again):
// the icons it showed before are gone.
UINT TaskbarCreatedMessage();
// The main window's timer that tries a refused add again, and how often.
constexpr UINT_PTR kTrayRetryTimerId = 202;
constexpr UINT kTrayRetryMilliseconds = 2000;
constexpr int kTrayRetries = 30;

class TrayIcon {
 public:
  // Adds the icon when bShowInSystray is on. A refused add (the icon is
  // already there) is not an error: the icon is then updated in place.
  void CreateIcon(HWND mainWindow, HICON icon, bool bShowInSystray);
  // The same add on a thread of its own: the shell takes tens of milliseconds
  // over it, which the caller spends on other work. FinishCreating waits for
  // the add (serving messages sent to this thread meanwhile); so do
  // DestroyIcon and the destructor.
  void StartCreating(HWND mainWindow, HICON icon, bool bShowInSystray);
  void FinishCreating();
  // Removes the icon of the record as last filled; the result is not checked.
  void DestroyIcon();
  // Adds the icon again if one is wanted (a new shell, a refused add).
  // True when no icon is missing.
  bool AddAgain();
  // An icon is wanted but the shell took neither the add nor an update.
  bool Missing() const { return wanted_ && !inPlace_; }
  const NOTIFYICONDATAA& notifyIconData() const { return notifyIconData_; }

  TrayIcon() = default;
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon() { FinishCreating(); }

 private:
  struct Start {
    TrayIcon* tray;
    HWND mainWindow;
    HICON icon;
  };
  static DWORD WINAPI CreateOnThread(LPVOID start);
  bool Add();

  NOTIFYICONDATAA notifyIconData_{};
  bool wanted_ = false;
  bool inPlace_ = false;
  Start start_{};
  win32::OwnedHandle creating_;
};

// Menu entry ids (the note keeper's desktop range 200-299).
constexpr UINT kMnuOpen = 210;
constexpr UINT kMnuAbout2 = 211;
constexpr UINT kMnuExit = 212;
constexpr const char* kMnuOpenCaption = "&Open Jotterwick";
constexpr const char* kMnuAbout2Caption = "&About";
constexpr const char* kMnuExitCaption = "E&xit";

class TrayMenu {
 public:
  TrayMenu();
  HMENU menu() const { return menu_.get(); }
  // Pops the menu up at the mouse position; returns the chosen entry's id,
  // 0 when the menu was closed without a choice.
  UINT PopUp(HWND owner) const;

 private:
  win32::OwnedMenu menu_;
};

}  // namespace jotterwk
