// The main window's notes: showing, moving between, editing, new, save and delete.
#include "jotterwk/mainwindow/main_window.h"

#include "common/win32/ansi.h"
#include "common/win32/wide.h"
#include "jotterwk/store/note_collection.h"
#include "jotterwk/store/note_text.h"
#include "jotterwk/mainwindow/main_window_texts.h"

namespace jotterwk {
using namespace main_window_texts;
namespace {
constexpr const wchar_t* kNewEntry = L"<new>";
}  // namespace

// --- Showing and editing notes ---------------------------------------------

void MainWindow::InitList() { goTo_.InitList(state_.note, state_.prefs.bSorted); }

void MainWindow::FillList() {
  ReportFailures("FillList()", [&] { goTo_.FillList(state_.note); });
}

void MainWindow::listGoTo_Click() {
  ReportFailures("listGoTo_Click()", [&] {
    NoteState& note = state_.note;
    int p = goTo_.SelectedPosition();
    if (note.notesChanged && note.currentNote != note.deletedIndex && !reselecting_) {
      if (!StoreShownNote()) {
        // The typed text stays in the editor, and the editor on its note.
        goTo_.SetSelectionQuietly(note.currentPos);
        return;
      }
      note.notesChanged = false;
      // Only the shown note changed: its entry alone is refreshed.
      ReportFailures("FillList()", [&] { goTo_.RefreshNote(note, note.currentNote); });
      // The refilled list has nothing selected, so this runs the handler again.
      reselecting_ = true;
      goTo_.Select(p);
      reselecting_ = false;
      return;
    }
    reselecting_ = false;
    note.deletedIndex = -1;
    if (p >= 0) ShowNoteAt(p);
  });
}

void MainWindow::ShowNoteAt(int p) {
  NoteState& note = state_.note;
  note.currentNote = static_cast<int16_t>(goTo_.ItemData(p));
  if (keptInEditor_ != note.currentNote) {
    win32::SetWideWindowText(textNotes_, ShowableWideText(note.notes[note.currentNote], note.encoding, codePage_));
    editorEdited_ = false;
  }
  note.currentPos = static_cast<int16_t>(p);
  win32::SetWindowTextString(lblCount_, std::to_string(p + 1) + " of " + std::to_string(note.maxNote + 1));
  EnableKeepingFocus(btnFirst_, p != 0);
  EnableKeepingFocus(btnPrev_, p != 0);
  EnableKeepingFocus(btnNext_, p != note.maxNote);
  EnableKeepingFocus(btnLast_, p != note.maxNote);
}

void MainWindow::btnFirst_Click() {
  ReportFailures("btnFirst_Click()", [&] { goTo_.Select(0); });
}

void MainWindow::btnPrev_Click() {
  ReportFailures("btnPrev_Click()", [&] {
    int selected = goTo_.SelectedPosition();
    int p = (selected >= 0 ? selected : state_.note.currentPos) - 1;
    if (p >= 0) goTo_.Select(p);
  });
}

void MainWindow::btnNext_Click() {
  ReportFailures("btnNext_Click()", [&] {
    int selected = goTo_.SelectedPosition();
    int p = (selected >= 0 ? selected : state_.note.currentPos) + 1;
    if (p <= state_.note.maxNote) goTo_.Select(p);
  });
}

void MainWindow::btnLast_Click() {
  ReportFailures("btnLast_Click()", [&] { goTo_.Select(state_.note.maxNote); });
}

void MainWindow::btnNew_Click() {
  ReportFailures("btnNew_Click()", [&] { CreateNote(std::string()); });
}

void MainWindow::CreateNote(const std::string& text) {
  ReportFailures("CreateNote()", [&] {
    AppendNote(state_.note, text);
    int position = -1;
    ReportFailures("AddNote()", [&] { position = goTo_.AddNote(state_.note, state_.note.maxNote); });
    goTo_.Select(position);
    // Storing the note left refilled the list: its new title can move the
    // new note's entry away from the position selected again.
    int moved = goTo_.PositionOfNote(state_.note.maxNote);
    if (moved >= 0 && state_.note.currentNote != state_.note.maxNote) goTo_.Select(moved);
    if (IsWindowVisible(hwnd())) SetFocus(textNotes_);
  });
}

void MainWindow::btnSave_Click() { SaveAllAndReload(CheckedSave::Trigger::user); }

void MainWindow::SaveAllAndReload(CheckedSave::Trigger trigger) {
  ReportFailures("btnSave_Click()", [&] {
    bool showedNew = goTo_.FieldText() == kNewEntry;
    int p = goTo_.SelectedPosition();
    const auto refusal = trigger == CheckedSave::Trigger::unattended ? Refusal::kSilent : Refusal::kTold;
    if (!StoreShownNote(TrailingSpaces::kRemoved, refusal)) return;
    const int shownNote = state_.note.currentNote;
    const std::string shownBytes = state_.note.notes.at(static_cast<size_t>(shownNote));
    const FileEncoding shownEncoding = state_.note.encoding;
    const std::string savedTo = state_.note.szNotesFilename;
    if (!checkedSave_.Save(state_.note, *this, hwnd(), trigger, AfterSave::kReload)) return;
    LoadNotesAsking();
    // Read back from the default file instead: the editor's text went into
    // the file just written, none of it belongs to these notes.
    const bool sameFile = state_.note.szNotesFilename == savedTo;
    // The notes now are what the file holds: the editor's text is in it and
    // must not be stored again by the selection below. A note with a "###"
    // line came back as two notes, and storing it again over the first would
    // put the second part in the notes twice.
    state_.note.notesChanged = false;
    FillList();
    if (showedNew && state_.note.activeList == 0) {
      // The note created last got its real title with the save: follow it.
      int moved = goTo_.PositionOfNote(state_.note.maxNote);
      if (moved >= 0) p = moved;
    }
    // The note being typed came back as it was written: it stays shown, at
    // its new place in a sorted list, and the editor keeps the user's caret,
    // scroll and trailing spaces. An autosave or a Ctrl+S in mid-sentence
    // must not send the next keys to the start of the note or into another.
    const NoteState& read = state_.note;
    const bool cameBack = sameFile && shownNote <= read.maxNote && read.encoding == shownEncoding &&
                          read.notes[static_cast<size_t>(shownNote)] == shownBytes;
    if (cameBack && p >= 0) {
      p = goTo_.PositionOfNote(shownNote);
      keptInEditor_ = shownNote;
    } else if (sameFile && !cameBack && p < 0) {
      // With no entry selected the editor would keep text that is no longer
      // its note's (another version's notes, a note split at a "###" line),
      // and the next store would put it over that note: it shows the note.
      p = goTo_.PositionOfNote(IndexWithin(read.currentNote, read.maxNote));
    }
    goTo_.Select(PositionAfterReload(p, state_.note.maxNote, sameFile));
    keptInEditor_.reset();
    SetSaveEnabled(false);
  });
}

void MainWindow::textNotes_Change() {
  ReportFailures("textNotes_Change()", [&] {
    // Showing a note sets the text without a change notice: this is the user's.
    editorEdited_ = true;
    refusalTold_ = false;
    const NoteState& note = state_.note;
    // Once marked, no comparison can change anything: typing costs no copy of the note.
    if (note.notesChanged && HasUnsavedChanges()) return;
    if (win32::WideWindowText(textNotes_) != ShowableWideText(note.notes[note.currentNote], note.encoding, codePage_)) {
      state_.note.notesChanged = true;
      SetSaveEnabled(true);
    }
  });
}

void MainWindow::btnDelete_Click() {
  ReportFailures("btnDelete_Click()", [&] {
    NoteState& note = state_.note;
    if (state_.prefs.bConfirmDelete &&
        seams::Ask(hwnd(), kDeleteQuestion, kConfirmationTitle, kDeleteQuestionStyle) == IDNO)
      return;
    // As it stands, in the notes' encoding (which the text may turn into UTF-8).
    if (!StoreShownNote(TrailingSpaces::kKept)) return;
    note.deletedText = note.notes[note.currentNote];
    ShowUndelete(true);
    note.notesChanged = true;
    SetSaveEnabled(true);
    if (note.maxNote > 0) {
      RemoveShownNote(note);
      int selected = goTo_.SelectedPosition();
      int p = selected >= 0 ? selected : note.currentPos;
      note.deletedIndex = note.currentNote;
      FillList();
      // Shows the note now at p without storing the editor's text anywhere.
      goTo_.Select(SelectionAfterDelete(p, note.maxNote));
    } else {
      RemoveShownNote(note);
      note.deletedIndex = 0;
      goTo_.SetEntryText(0, kNewEntry);
      // Selecting the entry already selected runs nothing, so the handler is called here.
      goTo_.SetSelectionQuietly(0);
      listGoTo_Click();
    }
  });
}

void MainWindow::mnuUndelete_Click() {
  // Each step on its own; a failing one is skipped.
  win32::IgnoringFailures([&] {
    CreateNote(state_.note.deletedText);
    // A save since the Delete wrote the notes without it: the note brought
    // back is a change to save, or closing would drop it unasked.
    if (!state_.note.deletedText.empty()) {
      state_.note.notesChanged = true;
      SetSaveEnabled(true);
    }
  });
  ShowUndelete(false);
}

void MainWindow::InsertTimeStamp() {
  // A time stamp that cannot be made is simply not inserted.
  win32::IgnoringFailures([&] {
    DWORD start = 0, end = 0;
    SendMessageW(textNotes_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start != end) return;
    const std::wstring stamp = win32::WideGeneralDate(seams::LocalNow());
    SendMessageW(textNotes_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(stamp.c_str()));
  });
}

}  // namespace jotterwk
