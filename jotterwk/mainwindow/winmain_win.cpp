// The note keeper's entry: one copy at a time, the main window, its message
// loop, and the window's reopening when the Options dialog asks for it.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/text/command_arguments.h"
#include "common/win32/ansi_path.h"
#include "common/win32/single_instance.h"
#include "common/win32/timing_trace.h"
#include "common/win32/window.h"
#include "jotterwk/mainwindow/fatal_error.h"
#include "jotterwk/mainwindow/main_window.h"

namespace {

constexpr const char* kInstanceName = "Jotterwick.NoteKeeper";

// Runs until the window is gone (closed for a reopening) or the program quits.
// False when WM_QUIT arrived.
bool RunMessageLoop(jotterwk::MainWindow& window) {
  MSG message;
  while (window.hwnd()) {
    BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) return false;
    win32::DispatchQueued(message);
  }
  return true;
}

int RunNoteKeeper(int showCommand) {
  win32::TraceMark("process_started");
  // A second copy ends silently, before any window.
  win32::SingleInstance instance(kInstanceName);
  if (instance.AnotherIsRunning()) return 0;

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  jotterwk::ProgramState state;
  // Read wide and spelled without look-alikes: the 8-bit text the system
  // hands WinMain could name another file than the one given.
  const wchar_t* commandLine = GetCommandLineW();
  const std::string arguments = win32::AnsiArguments(common::ArgumentsOf(commandLine ? commandLine : L""));
  int show = showCommand;
  do {
    jotterwk::MainWindow window(state, arguments);
    window.Create();
    window.ShowAsLoaded(show);
    // The start-up show command (say, minimised from a shortcut) was meant
    // for the first window: a reopened one comes back as the user left it.
    show = SW_SHOWNORMAL;
    if (!RunMessageLoop(window)) return 0;
    // The window closed without ending the program: it is being reopened.
  } while (state.reloading);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
  return jotterwk::EndOnEscapedFailure([&] { return RunNoteKeeper(showCommand); });
}
