#pragma once
// Printing the shown note or all notes on the default printer (through the
// printer seam), and the two menu entries that ask first.
#include <windows.h>

#include <string>

#include "jotterwk/base/program_state.h"

namespace jotterwk {

namespace print_texts {
constexpr const char* kConfirmTitle = "Jotterwick Confirmation";
constexpr const char* kConfirmNote = "Are you sure you want to print this note?";
constexpr const char* kConfirmAll = "Are you sure you want to print all your notes?";
constexpr UINT kConfirmStyle = MB_OKCANCEL | MB_ICONQUESTION;  // 33
constexpr const char* kFailureTitle = "Jotterwick";
constexpr const char* kNoteFailed = "Sorry, an error occurred trying to print.";
constexpr const char* kAllFailed = "Sorry, an error occurred while trying to print your notes.";
constexpr UINT kFailureStyle = MB_OK | MB_ICONEXCLAMATION;  // 48
constexpr const char* kDocumentName = "Jotterwick";
}  // namespace print_texts

// Stores the editor's text (the shown note as it stands) without its trailing
// spaces as the current note and prints it wrapped; a failure is reported in
// a message box over owner.
void PrintNote(NoteState& state, const std::string& editorText, HWND owner);
// The same store, then every note in index order, each after a hyphen line,
// as one print job.
void PrintAllNotes(NoteState& state, const std::string& editorText, HWND owner);

// The menu entries: ask when ConfirmPrint is on, then print.
void PrintNoteAfterQuestion(ProgramState& state, const std::string& editorText, HWND owner);
void PrintAllNotesAfterQuestion(ProgramState& state, const std::string& editorText, HWND owner);

}  // namespace jotterwk
