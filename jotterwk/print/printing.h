#pragma once
// Printing the shown note or all notes on the default printer (through the
// printer seam), and the question the two menu entries ask first. The main
// window stores the editor's text as the shown note before either prints.
#include <windows.h>

#include "jotterwk/base/preferences.h"
#include "jotterwk/store/note_state.h"
#include "jotterwk/store/text_encoding.h"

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

// Prints notes(currentNote) wrapped, as its characters read in the file's
// encoding; a failure is reported in a message box over owner.
void PrintNote(const NoteState& notes, const CodePage& codePage, HWND owner);
// Every note in index order, each after a hyphen line, as one print job.
void PrintAllNotes(const NoteState& notes, const CodePage& codePage, HWND owner);

// The menu entries' question, asked only when ConfirmPrint is on: true to print.
bool PrintConfirmed(const Preferences& prefs, HWND owner, const char* question);

}  // namespace jotterwk
