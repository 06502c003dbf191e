#include "jotterwk/desktop/tray_icon.h"

#include <cstring>

namespace jotterwk {

void TrayIcon::CreateIcon(HWND mainWindow, HICON icon, bool bShowInSystray) {
  if (!bShowInSystray) return;
  notifyIconData_ = NOTIFYICONDATAA{};
  notifyIconData_.cbSize = NOTIFYICONDATAA_V1_SIZE;
  notifyIconData_.hWnd = mainWindow;
  notifyIconData_.uID = kTrayIconId;
  notifyIconData_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  notifyIconData_.uCallbackMessage = kTrayCallbackMessage;
  notifyIconData_.hIcon = icon;
  // The V1 record's 64-byte tip: the text, its NUL, then spaces.
  constexpr size_t kTipBytes = 64;
  std::memset(notifyIconData_.szTip, ' ', kTipBytes);
  std::memcpy(notifyIconData_.szTip, kTrayTip, std::strlen(kTrayTip) + 1);
  wanted_ = true;
  // Run elevated, the window would not hear an unelevated shell's restart:
  // Windows holds back registered messages from a process of lower rights.
  /* allowed = */ ChangeWindowMessageFilterEx(mainWindow, TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
  inPlace_ = Add();
}

void TrayIcon::StartCreating(HWND mainWindow, HICON icon, bool bShowInSystray) {
  FinishCreating();
  if (!bShowInSystray) return;
  start_ = {this, mainWindow, icon};
  creating_.reset(CreateThread(nullptr, 0, &TrayIcon::CreateOnThread, &start_, 0, nullptr));
  // Without a thread the add is made here.
  if (!creating_) CreateIcon(mainWindow, icon, true);
}

DWORD WINAPI TrayIcon::CreateOnThread(LPVOID start) {
  const Start& add = *static_cast<const Start*>(start);
  add.tray->CreateIcon(add.mainWindow, add.icon, true);
  return 0;
}

void TrayIcon::FinishCreating() {
  if (!creating_) return;
  HANDLE thread = creating_.get();
  // The shell may send to the main window while it adds the icon. A message
  // served here that waited for the add itself ends this wait too (the
  // handle is then closed and the wait fails).
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG message;
    /* any = */ PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  creating_.reset();
}

bool TrayIcon::Add() {
  return Shell_NotifyIconA(NIM_ADD, &notifyIconData_) || Shell_NotifyIconA(NIM_MODIFY, &notifyIconData_);
}

bool TrayIcon::AddAgain() {
  // An add under way is made to the shell as it is now; the caller checks
  // Missing once it is done.
  if (creating_) return true;
  if (wanted_) inPlace_ = Add();
  return !Missing();
}

void TrayIcon::DestroyIcon() {
  FinishCreating();
  /* removed = */ Shell_NotifyIconA(NIM_DELETE, &notifyIconData_);
  wanted_ = inPlace_ = false;
}

UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

TrayMenu::TrayMenu() : menu_(CreatePopupMenu()) {
  AppendMenuA(menu_.get(), MF_STRING, kMnuOpen, kMnuOpenCaption);
  AppendMenuA(menu_.get(), MF_STRING, kMnuAbout2, kMnuAbout2Caption);
  AppendMenuA(menu_.get(), MF_STRING, kMnuExit, kMnuExitCaption);
  SetMenuDefaultItem(menu_.get(), kMnuOpen, FALSE);
}

UINT TrayMenu::PopUp(HWND owner) const {
  POINT at{};
  GetCursorPos(&at);
  // Without the foreground the menu would not close when the user clicks away.
  SetForegroundWindow(owner);
  UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu_.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr));
  PostMessageA(owner, WM_NULL, 0, 0);
  return chosen;
}

}  // namespace jotterwk
