#include "main_window_fixture.h"

#include "common/win32/ansi.h"
#include "common/win32/wide.h"
#include "jotterwk/mainwindow/main_window_options.h"
#include "jotterwk/settings/settings_ids.h"
#include "jotterwk/settings/settings_store.h"
#include "jotterwk/store/note_file.h"

namespace jotterwk_tests {

// Each test starts from the default settings and leaves none behind (the
// tests run in a throwaway Wine prefix).
MainWindowTest::MainWindowTest() {
  seams.places.programDir = dir.path();
  RegDeleteTreeA(HKEY_CURRENT_USER, jotterwk::kSettingsKeyPath);
}

MainWindowTest::~MainWindowTest() {
  Discard();
  RegDeleteTreeA(HKEY_CURRENT_USER, jotterwk::kSettingsKeyPath);
}

void MainWindowTest::Discard() {
  if (window && window->hwnd()) window->Tray().DestroyIcon();
  window.reset();
  seams::ClearProgramEnded();
}

void MainWindowTest::Open(const std::vector<std::string>& notes, bool sorted) {
  OpenBytes(jotterwk::FormatNotes(notes, static_cast<int>(notes.size()) - 1), sorted);
}

void MainWindowTest::OpenBytes(const std::string& fileBytes, bool sorted) {
  testing_support::WriteFileBytes(DataFile(), fileBytes);
  window = std::make_unique<jotterwk::MainWindow>(state, "");
  window->Create();
  ShowWindow(Main(), SW_SHOWNORMAL);
  SetForegroundWindow(Main());
  state.prefs = jotterwk::Preferences{};
  state.prefs.bSorted = sorted;
  window->InitList();
  testing_support::Pump();
}

void MainWindowTest::CloseThroughTaskbarChange() {
  state.prefs.bShowInSystray = true;
  state.prefs.bShowInTaskbar = false;
  jotterwk::FormOptions& options = jotterwk::OptionsDialogOf(state);
  // Loaded first, so the clicks can wait for the modal dialog in the queue.
  options.LoadOnce(Main());
  PostMessageA(options.Item(IDC_OPT_SHOW_IN_TASKBAR), BM_CLICK, 0, 0);
  PostMessageA(options.Item(IDC_BTN_SAVE), BM_CLICK, 0, 0);
  SendMessageA(Main(), WM_COMMAND, IDM_OPTIONS, 0);
  testing_support::Pump();
  ASSERT_EQ(Main(), nullptr) << "closed for reopening";
}

void MainWindowTest::CreateAnew() {
  window = std::make_unique<jotterwk::MainWindow>(state, "");
  window->Create();
  ShowWindow(Main(), SW_SHOWNORMAL);
  SetForegroundWindow(Main());
  testing_support::Pump();
}

std::string MainWindowTest::EditorText() const { return win32::WindowText(window->Editor()); }
std::wstring MainWindowTest::WideEditorText() const { return win32::WideWindowText(window->Editor()); }
std::string MainWindowTest::CountText() const { return win32::WindowText(Control(IDC_LBLCOUNT)); }

void MainWindowTest::TypeInEditor(const std::string& text) {
  SendMessageA(window->Editor(), EM_SETSEL, 0, -1);
  SendMessageA(window->Editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void MainWindowTest::TypeInEditor(const std::wstring& text) {
  SendMessageW(window->Editor(), EM_SETSEL, 0, -1);
  SendMessageW(window->Editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::wstring> MainWindowTest::WideEntries() {
  std::vector<std::wstring> entries;
  for (int position = 0; position < window->GoTo().Count(); ++position)
    entries.push_back(window->GoTo().EntryText(position));
  return entries;
}

void MainWindowTest::TypeInListField(const std::string& text) {
  COMBOBOXINFO info{sizeof info};
  ASSERT_TRUE(GetComboBoxInfo(window->GoTo().Active(), &info));
  for (char c : text) SendMessageA(info.hwndItem, WM_CHAR, static_cast<unsigned char>(c), 0);
}

void MainWindowTest::UserSelects(int position) {
  HWND combo = window->GoTo().Active();
  SendMessageA(combo, CB_SETCURSEL, position, 0);
  SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void MainWindowTest::Press(int buttonId) { SendMessageA(Control(buttonId), BM_CLICK, 0, 0); }

std::vector<std::string> MainWindowTest::Entries() {
  std::vector<std::string> entries;
  for (int position = 0; position < window->GoTo().Count(); ++position)
    entries.push_back(win32::Narrow(window->GoTo().EntryText(position)));
  return entries;
}

}  // namespace jotterwk_tests
