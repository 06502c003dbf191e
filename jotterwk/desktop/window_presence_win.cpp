#include "jotterwk/desktop/window_presence.h"

#include "common/win32/handles.h"
#include "common/win32/window.h"
#include "jotterwk/desktop/presence_rules.h"

namespace jotterwk {

namespace {
constexpr const char* kOwnerClass = "JotterwickTaskbarOwner";
constexpr int kPictureNotOnTop = 0;
constexpr int kPictureOnTop = 1;
}  // namespace

void OnTop(HWND mainWindow, bool bValue, bool& bOnTop, const std::function<void(int picture)>& showPicture) {
  // A window not shown yet is activated and put on top when it is shown: at
  // start-up (from LoadSettings) only a change of the topmost state matters.
  const bool shown = IsWindowVisible(mainWindow) != FALSE;
  const bool topmost = (GetWindowLongA(mainWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  if (shown || topmost != bValue) {
    /* ok = */ SetWindowPos(mainWindow, bValue ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | (shown ? 0 : SWP_NOACTIVATE));
  }
  bOnTop = bValue;
  if (showPicture) showPicture(bValue ? kPictureOnTop : kPictureNotOnTop);
}

HWND TaskbarOwner() {
  static win32::OwnedWindow owner = [] {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{sizeof windowClass};
    if (!GetClassInfoExA(instance, kOwnerClass, &windowClass)) {
      windowClass = WNDCLASSEXA{sizeof windowClass};
      windowClass.lpfnWndProc = DefWindowProcA;
      windowClass.hInstance = instance;
      windowClass.lpszClassName = kOwnerClass;
      RegisterClassExA(&windowClass);
    }
    // A never-shown top-level window: owned windows get no button of their own.
    return win32::OwnedWindow(
        CreateWindowExA(WS_EX_TOOLWINDOW, kOwnerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr));
  }();
  return owner.get();
}

void HideFromTaskbar(HWND mainWindow) {
  if (!GetWindow(mainWindow, GW_OWNER)) win32::SetOwner(mainWindow, TaskbarOwner());
  LONG exStyle = GetWindowLongA(mainWindow, GWL_EXSTYLE);
  SetWindowLongA(mainWindow, GWL_EXSTYLE, exStyle & WS_EX_TOOLWINDOW);
}

bool HasTaskbarButton(HWND window) {
  LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  return ShowsTaskbarButton((exStyle & WS_EX_APPWINDOW) != 0, (exStyle & WS_EX_TOOLWINDOW) != 0,
                            GetWindow(window, GW_OWNER) != nullptr);
}

bool MessageCameFromPointerAt(HWND window, int x, int y) {
  DWORD position = GetMessagePos();
  POINT pointer{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (!ScreenToClient(window, &pointer)) return false;
  return pointer.x == x && pointer.y == y;
}

}  // namespace jotterwk
