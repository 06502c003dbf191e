#include "common/win32/controls.h"

#include "common/win32/dpi_change.h"
#include "common/win32/wide.h"

namespace win32 {

HWND CreateControl(HWND parent, int id, const char* className, const char* caption, DWORD style, DWORD exStyle,
                   bool bold, const RECT& pixels, int dpi) {
  HWND control = CreateWindowExW(exStyle, Widen(className).c_str(), Widen(caption ? caption : "").c_str(), style, pixels.left, pixels.top,
                                 pixels.right - pixels.left, pixels.bottom - pixels.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                 nullptr);
  if (control) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? DialogBoldFontAt(dpi) : DialogFontAt(dpi)), FALSE);
  }
  return control;
}

}  // namespace win32
