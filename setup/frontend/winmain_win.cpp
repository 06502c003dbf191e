// Setup.exe (and its copy kitwrght.exe): the setup window runs the installer.
#include <windows.h>
#include <commctrl.h>

#include "common/text/command_arguments.h"
#include "common/win32/window.h"
#include "setup/engine/command_line.h"
#include "setup/frontend/desktop_user_shell.h"
#include "setup/frontend/setup_window.h"

namespace {

int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) win32::DispatchQueued(message);
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The installer runs elevated from a folder anyone may have put files in
  // (downloads): a library that the system, the shell or the toolkit loads
  // later by bare name comes from the system directory alone, never from there.
  /* set = */ SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  try {
    setup::DesktopUserShell shell(*seams::Current().shell);
    seams::ScopedSeams desktopUser({nullptr, nullptr, nullptr, &shell, nullptr, nullptr});
    setup::SetupWindow window;
    if (!window.Create()) return setup::kExitCannotStart;
    // Wide, so that a list path beyond the ANSI code page arrives whole.
    const wchar_t* commandLine = GetCommandLineW();
    window.Load(std::wstring(common::ArgumentsOf(commandLine ? commandLine : L"")));
    window.Show();
    return RunMessageLoop();
  } catch (...) {
    return setup::kExitCannotStart;  // nothing can be shown any more: the window is gone
  }
}
