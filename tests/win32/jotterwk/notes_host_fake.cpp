#include "notes_host_fake.h"

#include "common/win32/ansi.h"
#include "common/win32/wide.h"
#include "jotterwk/store/code_page.h"
#include "jotterwk/store/note_title.h"

namespace testing_support {

NotesHostFake::NotesHostFake(jotterwk::ProgramState& state) : state_(state) {
  CreateAs("JotterwickTestNotesHost", 0, "Notes", WS_OVERLAPPEDWINDOW, 120, 80, 400, 300, nullptr, nullptr);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  goTo_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 150, 200,
                          hwnd(), nullptr, instance, nullptr);
  editor_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_VSCROLL, 0, 30,
                            380, 200, hwnd(), nullptr, instance, nullptr);
  SendMessageW(editor_, EM_SETLIMITTEXT, 0, 0);
  ShowWindow(hwnd(), SW_SHOW);
  activations = 0;  // showing it was no search
}

jotterwk::NotesView NotesHostFake::View() {
  return {hwnd(), editor_, &state_.note, [this](int position) { return GoToNoteAt(position); },
          [this](int position) { SelectGoToPosition(position); }, [](bool) {}};
}

void NotesHostFake::Load(const std::vector<std::string>& notes, const std::vector<int>& order,
                         jotterwk::FileEncoding encoding) {
  state_.note.notes = notes;
  state_.note.encoding = encoding;
  state_.note.maxNote = static_cast<int16_t>(notes.size() - 1);
  SendMessageW(goTo_, CB_RESETCONTENT, 0, 0);
  for (int note : order) {
    std::wstring title = jotterwk::WideEntryTitle(state_.note, note, jotterwk::WindowsCodePage());
    LRESULT entry = SendMessageW(goTo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
    SendMessageW(goTo_, CB_SETITEMDATA, entry, note);
  }
  SelectGoToPosition(0);
}

void NotesHostFake::SetEditorText(const std::wstring& text) { win32::SetWideWindowText(editor_, text); }

void NotesHostFake::SetEditorText(const std::string& text) { SetWindowTextA(editor_, text.c_str()); }

std::string NotesHostFake::EditorText() const { return win32::WindowText(editor_); }

std::wstring NotesHostFake::WideEditorText() const { return win32::WideWindowText(editor_); }

std::pair<int, int> NotesHostFake::Selection() const {
  DWORD start = 0, end = 0;
  SendMessageW(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

int NotesHostFake::GoToNoteAt(int position) {
  LRESULT note = SendMessageW(goTo_, CB_GETITEMDATA, position, 0);
  return note == CB_ERR ? -1 : static_cast<int>(note);
}

void NotesHostFake::SelectGoToPosition(int position) {
  SendMessageW(goTo_, CB_SETCURSEL, position, 0);
  int note = GoToNoteAt(position);
  state_.note.currentNote = static_cast<int16_t>(note);
  state_.note.currentPos = static_cast<int16_t>(position);
  SetEditorText(jotterwk::ShowableWideText(state_.note.notes[static_cast<size_t>(note)], state_.note.encoding,
                                           jotterwk::WindowsCodePage()));
}

// As the main window does, the focus goes back into the editor.
LRESULT NotesHostFake::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
    ++activations;
    SetFocus(editor_);
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace testing_support
