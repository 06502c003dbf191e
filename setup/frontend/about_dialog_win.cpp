#include "setup/frontend/about_dialog.h"

#include <utility>

#include "common/win32/ansi.h"
#include "common/text/ansi_text.h"
#include "setup/frontend/placement.h"
#include "setup/res/resource.h"

namespace setup {
namespace {

constexpr int kShowNormal = 1;

std::string WithoutTrailingBackslash(std::string path) {
  if (common::EndsWithChar(path, '\\')) path.pop_back();
  return path;
}

// Each step of the load may fail on its own; the next one still runs.
using win32::IgnoringFailures;

}  // namespace

void AboutDialog::Run(HWND owner, HICON icon, const std::string& appPath) {
  icon_ = icon;
  appPath_ = appPath;
  if (!hwnd()) CreateModeless(GetModuleHandleA(nullptr), IDD_ABOUT, owner);
  if (!hwnd()) return;
  CenterOver(hwnd(), owner);
  ShowWindow(hwnd(), SW_SHOW);
  win32::RunModal(hwnd(), owner, [this] { return hwnd() && IsWindowVisible(hwnd()); });
}

void AboutDialog::PlaceControls() {
  const std::pair<int, layout::Place> places[] = {
      {IDC_ABOUT_ICON, layout::kAboutIcon},       {IDC_ABOUT_PROGRAMNAME, layout::kAboutProgramName},
      {IDC_ABOUT_COPYRIGHT, layout::kAboutCopyright}, {IDOK, layout::kAboutOK},
      {IDC_ABOUT_LINE1, layout::kAboutLine1},     {IDC_ABOUT_COMMENTS, layout::kAboutComments},
      {IDC_ABOUT_EMAIL_BUTTON, layout::kAboutEmailButton}, {IDC_ABOUT_EMAIL, layout::kAboutEmail}};
  for (const auto& [id, place] : places) PlaceControl(GetDlgItem(hwnd(), id), place, dpi());
}

void AboutDialog::OnDpiChanged(int) { PlaceControls(); }

bool AboutDialog::OnInit() {
  SetInsideSize(hwnd(), layout::kAboutWidth, layout::kAboutHeight, dpi());
  PlaceControls();
  IgnoringFailures([&] { SendMessageA(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_)); });
  IgnoringFailures([&] { SendDlgItemMessageA(hwnd(), IDC_ABOUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0); });
  IgnoringFailures([&] { SetWindowTextA(hwnd(), kAboutCaption); });
  IgnoringFailures([&] { SetDlgItemTextA(hwnd(), IDC_ABOUT_PROGRAMNAME, kAboutProgramName); });
  IgnoringFailures([&] { SetDlgItemTextA(hwnd(), IDC_ABOUT_COPYRIGHT, kAboutCopyright); });
  IgnoringFailures([&] { SetDlgItemTextA(hwnd(), IDC_ABOUT_COMMENTS, kAboutComments); });
  IgnoringFailures([&] { SetDlgItemTextA(hwnd(), IDC_ABOUT_EMAIL, kAuthorEmail); });
  return true;
}

bool AboutDialog::OnButtonClicked(int id) {
  switch (id) {
    case IDC_ABOUT_EMAIL_BUTTON:
      btnEmail_Click();
      return true;
    case IDOK:
    case IDCANCEL:  // OK is the cancel button too: Esc closes the box
      btnOK_Click();
      return true;
    default:
      return false;
  }
}

void AboutDialog::btnEmail_Click() {
  IgnoringFailures([&] {
    // The user's own mail client, not the elevated installer's.
    /* result = */ seams::Current().shell->ExecuteAsDesktopUser(
        hwnd(), "Open", std::string("mailto:") + kAuthorEmail, "", WithoutTrailingBackslash(appPath_), kShowNormal);
  });
}

void AboutDialog::btnOK_Click() {
  IgnoringFailures([&] { ShowWindow(hwnd(), SW_HIDE); });
}

}  // namespace setup
