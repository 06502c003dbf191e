#pragma once
// How the main window sits on the desktop: always on top, its taskbar button,
// and dialogs centred over their owner.
#include <windows.h>

#include <functional>

#include "common/win32/window.h"

namespace jotterwk {

// Sets or clears always-on-top, records it in bOnTop and shows the on-top
// button's picture (0 not on top, 1 on top). SetWindowPos's result is not used.
void OnTop(HWND mainWindow, bool bValue, bool& bOnTop, const std::function<void(int picture)>& showPicture);

// An unowned top-level window always has a taskbar button on Windows, and an
// owned one has one only with the app-window style (Wine's taskbar shows none
// for an owned window at all). So the main window is made unowned with
// kMainWindowExStyle; HideFromTaskbar gives it this hidden owner and clears the
// app-window bit, and the button goes at the next showing. A window created
// anew has its button again.
HWND TaskbarOwner();
constexpr DWORD kMainWindowExStyle = WS_EX_APPWINDOW;

// Keeps only the tool-window bit of the extended style; an unowned window is
// given the hidden owner.
void HideFromTaskbar(HWND mainWindow);

// Whether Windows gives this top-level window a taskbar button when shown.
bool HasTaskbarButton(HWND window);

// Whether the message being handled was taken from the queue with the mouse
// at this point of the window's inside: a real mouse move there, not a tray
// notification carrying the same numbers.
bool MessageCameFromPointerAt(HWND window, int x, int y);

// The dialogs of every subsystem centre the same way.
using win32::CenterForm;

}  // namespace jotterwk
