#pragma once
// The main window's questions, shared by its load/close and note-editing files.
#include <windows.h>

#include <string>

namespace jotterwk::main_window_texts {

inline constexpr const char* kConfirmationTitle = "Jotterwick Confirmation";
inline constexpr const char* kExitQuestion = "Are you sure you want to exit Jotterwick?";
inline constexpr UINT kExitQuestionStyle = MB_OKCANCEL | MB_ICONQUESTION;  // 33
inline constexpr const char* kSaveQuestion = "Save changes made to notes?";
inline constexpr UINT kSaveQuestionStyle = MB_YESNOCANCEL | MB_ICONQUESTION;  // 35
inline constexpr const char* kDeleteQuestion = "Are you sure you want to delete this note?";
inline constexpr UINT kDeleteQuestionStyle = MB_YESNO | MB_ICONQUESTION;  // 36

// The typed text cannot be stored: it stays in the editor, nothing is lost.
inline constexpr const char* kNoteNotStoredTitle = "Jotterwick";
inline constexpr UINT kNoteNotStoredStyle = MB_OK | MB_ICONEXCLAMATION;  // 48
inline std::string NoteNotStoredText(const std::string& damagedTitle) {
  return "The text of this note was not stored and stays in the editor; the notes were not saved.\r\n\r\n"
         "Characters typed into it need the data file in UTF-8, but the note \"" +
         damagedTitle +
         "\" holds bytes that are no text in the system's code page and would be lost in that change.\r\n\r\n"
         "Delete or retype that note, or remove the new characters, then try again.";
}
// The shown note's own bytes are no text in the file's encoding: the system's
// code page, or UTF-8.
inline std::string ShownNoteDamagedText(bool utf8) {
  return std::string("The text of this note was not stored and stays in the editor; the notes were not saved.\r\n\r\n"
                     "This note held bytes that are no text in ") +
         (utf8 ? "UTF-8" : "the system's code page") +
         ". The editor shows each as a stand-in character, which would take those bytes' place for good.\r\n\r\n"
         "Delete the stand-in characters, or retype the note, then try again.";
}
inline constexpr const char* kHalfCharacterNotStored =
    "The text of this note was not stored and stays in the editor; the notes were not saved.\r\n\r\n"
    "It holds half of a character (a lone surrogate), which no data file can hold. Remove it, then try again.";

}  // namespace jotterwk::main_window_texts
