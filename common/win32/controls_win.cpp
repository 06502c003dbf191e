#include "common/win32/controls.h"

#include "common/win32/dpi_change.h"

namespace win32 {

HWND CreateControl(HWND parent, int id, const char* className, const char* caption, DWORD style, DWORD exStyle,
                   bool bold, const RECT& pixels, int dpi) {
  HWND control = CreateWindowExA(exStyle, className, caption, style, pixels.left, pixels.top,
                                 pixels.right - pixels.left, pixels.bottom - pixels.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                 nullptr);
  if (control) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? DialogBoldFontAt(dpi) : DialogFontAt(dpi)), FALSE);
  }
  return control;
}

}  // namespace win32
