// Looks at the note keeper from outside, as the desktop sees it, and plays the
// shell's part where a test cannot restart the real one.
//
// usage: jw_desk_probe focus <title>      the focused control's id ("none")
//        jw_desk_probe foreground         the foreground window's title
//        jw_desk_probe handle <title>     the window's handle, for later probes
//        jw_desk_probe owner <title>      "owned" or "unowned"
//        jw_desk_probe iconic <title>     exit 0 when minimised
//        jw_desk_probe pid <title>        the Windows process id of the window
//        jw_desk_probe tray <title|handle>   exit 0 when the window's tray icon is there
//        jw_desk_probe lose-tray <title>  removes the icon, as a shell that ended
//        jw_desk_probe taskbar-created    tells every window a new shell started
// <title> is a top-level window's whole title, shown or hidden. Exit code 2 when the
// window is not found.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr UINT kTrayIconId = 1;  // the note keeper's one icon

HWND WindowOf(const char* titleOrHandle) {
  if (std::strncmp(titleOrHandle, "0x", 2) == 0)
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(titleOrHandle + 2, nullptr, 16)));
  return FindWindowA(nullptr, titleOrHandle);
}

// The shell answers an update of an icon it does not hold with a refusal.
bool TrayIconThere(HWND window) {
  NOTIFYICONDATAA probe{};
  probe.cbSize = NOTIFYICONDATAA_V1_SIZE;
  probe.hWnd = window;
  probe.uID = kTrayIconId;
  return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}

int Focus(HWND window) {
  GUITHREADINFO info{sizeof info};
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndFocus) {
    std::printf("none\n");
    return 0;
  }
  // A combo box's edit field stands for its combo box.
  HWND focus = info.hwndFocus;
  if (GetParent(focus) != window && GetParent(focus)) focus = GetParent(focus);
  std::printf("%d\n", GetDlgCtrlID(focus));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string command = argv[1];
  if (command == "taskbar-created") {
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    return 0;
  }
  if (command == "foreground") {
    char title[256] = {};
    GetWindowTextA(GetForegroundWindow(), title, sizeof title);
    std::printf("%s\n", title);
    return 0;
  }
  if (argc < 3) return 2;
  HWND window = WindowOf(argv[2]);
  if (!window) return 2;
  if (command == "focus") return Focus(window);
  if (command == "handle") {
    std::printf("0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return 0;
  }
  if (command == "owner") {
    std::printf("%s\n", GetWindow(window, GW_OWNER) ? "owned" : "unowned");
    return 0;
  }
  if (command == "iconic") return IsIconic(window) ? 0 : 1;
  if (command == "pid") {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::printf("%lu\n", static_cast<unsigned long>(process));
    return 0;
  }
  if (command == "tray") return TrayIconThere(window) ? 0 : 1;
  if (command == "lose-tray") {
    NOTIFYICONDATAA icon{};
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = window;
    icon.uID = kTrayIconId;
    return Shell_NotifyIconA(NIM_DELETE, &icon) ? 0 : 1;
  }
  return 2;
}
