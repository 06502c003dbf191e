#include "setup/frontend/dir_dialog.h"

#include <iterator>
#include <utility>
#include <vector>

#include "common/win32/handles.h"
#include "common/win32/wide.h"
#include "setup/engine/paths.h"
#include "setup/frontend/placement.h"
#include "setup/res/resource.h"

namespace setup {
namespace {

constexpr const char* kTitle = "Kitwright";

// The subdirectory names of a directory; false when it cannot be read.
bool ReadSubdirectories(const std::wstring& path, std::vector<std::wstring>& names) {
  names.clear();
  std::wstring pattern = AddBackslash(path) + L"*";
  WIN32_FIND_DATAW found{};
  const win32::OwnedFind search(FindFirstFileW(pattern.c_str(), &found));
  if (!search) return false;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search.get(), &found));
  return true;
}

// A drive's current directory ("D:\" unless the process changed it there).
std::wstring CurrentDirectoryOfDrive(const std::wstring& root) {
  wchar_t buffer[MAX_PATH] = {};
  DWORD length = GetFullPathNameW(root.substr(0, 2).c_str(), MAX_PATH, buffer, nullptr);
  return length > 0 && length < MAX_PATH ? ChooserPath(buffer) : root;
}

// A selection moved by an arrow (or paging) key in the closed drive list,
// rather than chosen: it may only pass over a drive on its way to another.
bool MovedByKey(HWND drives) {
  if (GetFocus() != drives || SendMessageW(drives, CB_GETDROPPEDSTATE, 0, 0)) return false;
  for (int key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT}) {
    if (GetKeyState(key) & 0x8000) return true;
  }
  return false;
}

std::wstring ProcessCurrentDirectory() {
  wchar_t buffer[MAX_PATH] = {};
  DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
  return length > 0 && length < MAX_PATH ? ChooserPath(buffer) : L"C:\\";
}

}  // namespace

std::wstring DirDialog::Run(HWND owner) {
  if (!hwnd()) {
    CreateModeless(GetModuleHandleW(nullptr), IDD_DIR, owner);
    if (!hwnd()) return {};
    CenterOver(hwnd(), owner);
  }
  result_.clear();
  ShowWindow(hwnd(), SW_SHOW);
  SetFocus(GetDlgItem(hwnd(), IDC_DIR1));
  win32::RunModal(hwnd(), owner, [this] { return hwnd() && IsWindowVisible(hwnd()); });
  return result_;
}

void DirDialog::PlaceControls() {
  const std::pair<int, layout::Place> places[] = {
      {IDC_DIR1, layout::kDir1}, {IDC_DRIVE1, layout::kDrive1}, {IDOK, layout::kDirOK}, {IDCANCEL, layout::kDirCancel}};
  for (const auto& [id, place] : places) PlaceControl(GetDlgItem(hwnd(), id), place, dpi());
}

// The controls at their twips for the new DPI, in the rectangle Windows chose.
void DirDialog::OnDpiChanged(int) { PlaceControls(); }

bool DirDialog::OnInit() {
  SetInsideSize(hwnd(), layout::kDirWidth, layout::kDirHeight, dpi());
  PlaceControls();
  FillDrives();
  OpenDirectory(ProcessCurrentDirectory());
  return true;
}

bool DirDialog::OnCommand(int id, int code, HWND control) {
  if (id == IDC_DRIVE1 && code == CBN_SELCHANGE) {
    Drive1_Change();
  } else if (id == IDC_DRIVE1 && code == CBN_KILLFOCUS) {
    SelectDriveOf(openPath_);  // a drive passed over by the keys is not left showing
  } else if (id == IDC_DIR1 && code == LBN_DBLCLK) {
    Dir1_DblClick();
  } else {
    return Dialog::OnCommand(id, code, control);
  }
  return true;
}

bool DirDialog::OnButtonClicked(int id) {
  if (id == IDOK) {
    btnOK_Click();
  } else if (id == IDCANCEL) {
    btnCancel_Click();
  } else {
    return false;
  }
  return true;
}

void DirDialog::Drive1_Change() {
  HWND drives = GetDlgItem(hwnd(), IDC_DRIVE1);
  LRESULT index = SendMessageW(drives, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;
  wchar_t label[16] = {};
  if (SendMessageW(drives, CB_GETLBTEXTLEN, index, 0) >= static_cast<LRESULT>(std::size(label))) return;
  SendMessageW(drives, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(label));
  std::wstring root = DriveRoot(label);
  std::wstring target = root.empty() ? std::wstring() : CurrentDirectoryOfDrive(root);
  std::vector<std::wstring> names;
  if (target.empty() || !ReadSubdirectories(target, names)) {
    // The keys go on past it: no message, and the next key moves on from here.
    if (MovedByKey(drives)) return;
    // No disc, no such drive, no access: stay where we were.
    char text[160] = {};
    wsprintfA(text, kDriveUnreadable, win32::Narrow(label).c_str());  // a drive's label is ASCII
    seams::Ask(hwnd(), text, kTitle, MB_ICONEXCLAMATION | MB_OK);
    seams::RethrowIfProgramEnded();
    SelectDriveOf(openPath_);
    return;
  }
  OpenDirectory(target);
}

void DirDialog::Dir1_DblClick() {
  LRESULT index = SendDlgItemMessageW(hwnd(), IDC_DIR1, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR || static_cast<size_t>(index) >= entries_.size()) return;
  OpenDirectory(entries_[static_cast<size_t>(index)].path);
}

void DirDialog::btnOK_Click() {
  // Enter on a highlighted directory opens it, as a double click does.
  HWND list = GetDlgItem(hwnd(), IDC_DIR1);
  LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (GetFocus() == list && index != LB_ERR && static_cast<size_t>(index) < entries_.size() &&
      entries_[static_cast<size_t>(index)].path != openPath_) {
    Dir1_DblClick();
    return;
  }
  SelectDriveOf(openPath_);
  result_ = openPath_;
  ShowWindow(hwnd(), SW_HIDE);
}

void DirDialog::btnCancel_Click() {
  result_.clear();
  ShowWindow(hwnd(), SW_HIDE);
}

void DirDialog::FillDrives() {
  HWND drives = GetDlgItem(hwnd(), IDC_DRIVE1);
  SendMessageW(drives, CB_RESETCONTENT, 0, 0);
  wchar_t roots[512] = {};
  DWORD length = GetLogicalDriveStringsW(std::size(roots) - 1, roots);
  if (length == 0 || length >= std::size(roots)) return;
  for (const wchar_t* root = roots; *root; root += lstrlenW(root) + 1) {
    SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DriveLabel(root).c_str()));
  }
}

void DirDialog::SelectDriveOf(const std::wstring& path) {
  std::wstring label = DriveLabel(DriveRoot(path));
  SendDlgItemMessageW(hwnd(), IDC_DRIVE1, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(label.c_str()));
}

// A directory that cannot be listed still opens, showing only its chain.
void DirDialog::OpenDirectory(const std::wstring& path) {
  std::vector<std::wstring> names;
  /* readable = */ ReadSubdirectories(path, names);
  openPath_ = ChooserPath(path);
  entries_ = DirectoryList(openPath_, names);
  HWND list = GetDlgItem(hwnd(), IDC_DIR1);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const DirListEntry& entry : entries_) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.label.c_str()));
  }
  SendMessageW(list, LB_SETCURSEL, OpenEntryIndex(openPath_), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  SelectDriveOf(openPath_);
}

}  // namespace setup
