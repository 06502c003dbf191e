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
  inPlace_ = Add();
}

bool TrayIcon::Add() {
  return Shell_NotifyIconA(NIM_ADD, &notifyIconData_) || Shell_NotifyIconA(NIM_MODIFY, &notifyIconData_);
}

bool TrayIcon::AddAgain() {
  if (wanted_) inPlace_ = Add();
  return !Missing();
}

void TrayIcon::DestroyIcon() {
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
