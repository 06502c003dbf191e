#pragma once
// The main window's questions, shared by its load/close and note-editing files.
#include <windows.h>

namespace jotterwk::main_window_texts {

inline constexpr const char* kConfirmationTitle = "Jotterwick Confirmation";
inline constexpr const char* kExitQuestion = "Are you sure you want to exit Jotterwick?";
inline constexpr UINT kExitQuestionStyle = MB_OKCANCEL | MB_ICONQUESTION;  // 33
inline constexpr const char* kSaveQuestion = "Save changes made to notes?";
inline constexpr UINT kSaveQuestionStyle = MB_YESNOCANCEL | MB_ICONQUESTION;  // 35
inline constexpr const char* kDeleteQuestion = "Are you sure you want to delete this note?";
inline constexpr UINT kDeleteQuestionStyle = MB_YESNO | MB_ICONQUESTION;  // 36

}  // namespace jotterwk::main_window_texts
