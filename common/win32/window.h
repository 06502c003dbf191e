#pragma once
// Window and dialog objects bound to their HWND (their procedures stop every
// failure at the program's failure hook) and DPI scaling.
#include <windows.h>

#include <exception>
#include <string>

#include "common/win32/dpi.h"
#include "common/win32/failure_boundary.h"
#include "common/win32/message_loop.h"
#include "common/win32/seams.h"

namespace win32 {

// A top-level or child window class of our own. `this` is bound at WM_NCCREATE.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }

 protected:
  // Registers the class once per process and creates the window.
  HWND CreateAs(const char* className, DWORD exStyle, const char* caption, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU menu, HICON icon = nullptr, HBRUSH background = nullptr);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND, unpacked: a command from a menu or an accelerator (control
  // null) or a control's notification. Return true when handled (the window
  // procedure then returns 0); the rest goes on to HandleMessage. A click
  // (and a menu command, whose code is 0 too) goes to OnButtonClicked.
  virtual bool OnCommand(int id, int code, HWND control);
  virtual bool OnButtonClicked(int /*id*/) { return false; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

// A dialog from a DIALOGEX template; `this` is bound at WM_INITDIALOG.
class Dialog {
 public:
  Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  virtual ~Dialog();

  HWND hwnd() const { return hwnd_; }
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }

  // Creates the dialog modeless and hidden-or-shown as its template says.
  HWND CreateModeless(HINSTANCE instance, int templateId, HWND owner);

 protected:
  virtual bool OnInit() { return true; }
  // Return true when the message was handled (the result goes in *result).
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
  // WM_COMMAND, unpacked as Window's is: true when handled (result 0).
  virtual bool OnCommand(int id, int code, HWND control);
  virtual bool OnButtonClicked(int /*id*/) { return false; }
  // After a move to a monitor of another DPI has rescaled the controls and
  // their fonts: what the dialog draws itself (pictures) follows here.
  virtual void OnDpiChanged(int /*dpi*/) {}
  int dpi() const { return dpi_; }
  // What a WM_DPICHANGED the dialog leaves unhandled does: the controls'
  // places and fonts scaled, the suggested rectangle taken, OnDpiChanged.
  void FollowDpiChange(WPARAM wParam, LPARAM lParam);

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
  HWND hwnd_ = nullptr;
  int dpi_ = 96;
};

// Makes `owner` the owner of a top-level window (none when null). A window
// that must outlive its owner is moved off it before the owner is destroyed.
void SetOwner(HWND window, HWND owner);

// A child window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND child);

// Centres form over overForm, held at the screen's top-left corner.
void CenterForm(HWND form, HWND overForm);
// Moves a window's top-left corner there, its size, stacking and activation kept.
void MoveWindowTo(HWND window, int left, int top);

// DPI of the system (of the primary monitor; a window's own is WindowDpi's).
int SystemDpi();
// A length designed at 96 DPI, in pixels of the real DPI (ScaleToDpi).
int Scale(int pixelsAt96);
// Twips (1440 per inch of the real DPI) and pixels.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
// The screen's size in twips.
int ScreenWidthTwips();
int ScreenHeightTwips();

// The default GUI font of dialogs (MS Shell Dlg), at the system DPI; shared.
HFONT DialogFont();
// A bold variant of the dialog font; shared.
HFONT DialogBoldFont();

}  // namespace win32
