// Prints the texts a shown window holds (a message box's message, its
// buttons), one per line in UTF-8, so that end-to-end tests can read what the
// user saw, every character included.
//
// usage: jw_window_text <window title> [window class [control id]]
// The class tells a message box ("#32770") from a main window of the same
// title ("" for any); a control id prints that control's text alone. Exit
// code 1 when no visible top-level window (or no such control) matches.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Asked with the messages themselves: GetWindowText gives another process's
// control only its caption, never an edit control's text.
void PrintUtf8(HWND control) {
  const auto length = static_cast<size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<size_t>(
      SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()))));
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fputs("\n", stdout);
}

BOOL CALLBACK PrintText(HWND child, LPARAM) {
  if (IsWindowVisible(child) && SendMessageW(child, WM_GETTEXTLENGTH, 0, 0) > 0) PrintUtf8(child);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: jw_window_text <window title> [window class [control id]]\n");
    return 2;
  }
  // The bytes as they are: no CR added before each line feed.
  _setmode(_fileno(stdout), _O_BINARY);
  const char* windowClass = argc >= 3 && argv[2][0] != '\0' ? argv[2] : nullptr;
  HWND window = FindWindowA(windowClass, argv[1]);
  if (!window || !IsWindowVisible(window)) return 1;
  if (argc == 4) {
    HWND control = GetDlgItem(window, std::atoi(argv[3]));
    if (!control) return 1;
    PrintUtf8(control);
    return 0;
  }
  EnumChildWindows(window, PrintText, 0);
  return 0;
}
