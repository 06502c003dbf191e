#pragma once
// formAbout: the program's name, version, notices and two links, with the
// tips page; and the help file. The box lives as long as the program and goes
// over to each new main window.
#include <windows.h>

#include "common/win32/window.h"
#include "jotterwk/base/notes_view.h"
#include "jotterwk/base/program_state.h"

namespace jotterwk {

namespace about_box_texts {
constexpr const char* kOpenVerb = "Open";
constexpr const char* kHelpFile = "jotterwk.hlp";
// Today's Windows opens no .hlp files; the same help ships as HTML.
constexpr const char* kHtmlHelpFile = "jotterwk.htm";
constexpr const char* kHelpMissingTitle = "About jotterwks";
constexpr const char* kHelpMissing = "Oops! I can't seem to find the jotterwks Help file!";
constexpr UINT kHelpMissingStyle = MB_OK | MB_ICONEXCLAMATION;  // 48
constexpr UINT kTipsStyle = MB_OK | MB_ICONINFORMATION;         // 64
constexpr int kAboveTaskbarTwips = 450;
constexpr COLORREF kLinkColour = RGB(0, 0, 0);
constexpr COLORREF kLinkHoverColour = RGB(0, 0, 255);
}  // namespace about_box_texts

class AboutBox : public win32::Dialog {
 public:
  explicit AboutBox(ProgramState& state) : state_(state) {}

  // From now on shown over this main window, and owned by it once both exist.
  void AttachTo(NotesView view) { view_.Attach(hwnd(), std::move(view)); }
  // Lets go of this main window, about to be destroyed, so the box stays.
  void DetachFrom(HWND mainWindow) { view_.Detach(hwnd(), mainWindow); }

  // Minimised main window: shown modeless in the screen's bottom right
  // corner. Otherwise centred over the main window and modal, with the main
  // window's always-on-top off until the box is hidden.
  void ShowAbout();

  bool Visible() const { return hwnd() && IsWindowVisible(hwnd()); }
  void Hide();

 protected:
  bool OnInit() override;
  void OnDpiChanged(int dpi) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void ShowMainIcon();
  void Create();
  void ShowInCorner();
  void ShowModalOverMainWindow();
  void SetHover(int id);  // 0: neither link
  COLORREF LinkColour(int id) const;
  void OpenLink(const char* scheme, const char* address);
  void btnOK_Click() { Hide(); }
  void btnTips_Click();
  void lblEmail_Click();
  void lblURL_Click();
  static LRESULT CALLBACK LinkProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self);

  ProgramState& state_;
  NotesViewLink view_;
  int hovered_ = 0;
};

// Opens the help file from the program's directory through the shell; the
// HTML help when the old help file does not open; else a message.
void ShowHelp(HWND mainWindow);

}  // namespace jotterwk
