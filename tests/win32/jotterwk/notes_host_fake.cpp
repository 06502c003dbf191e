#include "notes_host_fake.h"

#include "common/win32/ansi.h"
#include "jotterwk/store/note_title.h"

namespace testing_support {

NotesHostFake::NotesHostFake(jotterwk::ProgramState& state) : state_(state) {
  CreateAs("JotterwickTestNotesHost", 0, "Notes", WS_OVERLAPPEDWINDOW, 120, 80, 400, 300, nullptr, nullptr);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  goTo_ = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 150, 200,
                          hwnd(), nullptr, instance, nullptr);
  editor_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_VSCROLL, 0, 30,
                            380, 200, hwnd(), nullptr, instance, nullptr);
  SendMessageA(editor_, EM_SETLIMITTEXT, 0, 0);
  ShowWindow(hwnd(), SW_SHOW);
}

void NotesHostFake::Load(const std::vector<std::string>& notes, const std::vector<int>& order) {
  state_.note.notes = notes;
  state_.note.maxNote = static_cast<int16_t>(notes.size() - 1);
  SendMessageA(goTo_, CB_RESETCONTENT, 0, 0);
  for (int note : order) {
    std::string title = jotterwk::EntryTitle(state_.note, note);
    LRESULT entry = SendMessageA(goTo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
    SendMessageA(goTo_, CB_SETITEMDATA, entry, note);
  }
  SelectGoToPosition(0);
}

void NotesHostFake::SetEditorText(const std::string& text) { SetWindowTextA(editor_, text.c_str()); }

std::string NotesHostFake::EditorText() const { return win32::WindowText(editor_); }

std::pair<int, int> NotesHostFake::Selection() const {
  DWORD start = 0, end = 0;
  SendMessageA(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

int NotesHostFake::GoToNoteAt(int position) {
  LRESULT note = SendMessageA(goTo_, CB_GETITEMDATA, position, 0);
  return note == CB_ERR ? -1 : static_cast<int>(note);
}

void NotesHostFake::SelectGoToPosition(int position) {
  SendMessageA(goTo_, CB_SETCURSEL, position, 0);
  int note = GoToNoteAt(position);
  state_.note.currentNote = static_cast<int16_t>(note);
  state_.note.currentPos = static_cast<int16_t>(position);
  SetEditorText(state_.note.notes[static_cast<size_t>(note)]);
}

void NotesHostFake::ActivateMainWindow() {
  ++activations;
  SetActiveWindow(hwnd());
  SetFocus(editor_);
}

}  // namespace testing_support
