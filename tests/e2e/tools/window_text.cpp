// Prints the texts a shown window holds (a message box's message, its
// buttons), one per line, so that end-to-end tests can read what the user saw.
//
// usage: jw_window_text <window title> [window class]
// The class tells a message box ("#32770") from a main window of the same
// title. Exit code 1 when no visible top-level window matches.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK PrintText(HWND child, LPARAM) {
  char text[4096] = {};
  if (IsWindowVisible(child) && GetWindowTextA(child, text, sizeof text) > 0) std::printf("%s\n", text);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: jw_window_text <window title> [window class]\n");
    return 2;
  }
  HWND window = FindWindowA(argc == 3 ? argv[2] : nullptr, argv[1]);
  if (!window || !IsWindowVisible(window)) return 1;
  EnumChildWindows(window, PrintText, 0);
  return 0;
}
