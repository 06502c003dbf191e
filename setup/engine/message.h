#pragma once
// The installer's message boxes: every one titled "Kitwright", with the
// Windows style value its step gives.
#include <windows.h>

#include <string>

namespace setup {

class InstallerUi;

inline constexpr char kMessageTitle[] = "Kitwright";

// Styles: icon plus button set (the values the message boxes are known by).
inline constexpr UINT kStyleStop = MB_OK | MB_ICONSTOP;                             // 16
inline constexpr UINT kStyleExclamation = MB_OK | MB_ICONEXCLAMATION;               // 48
inline constexpr UINT kStyleInformation = MB_OK | MB_ICONINFORMATION;               // 64
inline constexpr UINT kStyleExclamationOkCancel = MB_OKCANCEL | MB_ICONEXCLAMATION;  // 49
inline constexpr UINT kStyleExclamationYesNo = MB_YESNO | MB_ICONEXCLAMATION;        // 52
inline constexpr UINT kStyleInformationOkCancel = MB_OKCANCEL | MB_ICONINFORMATION;  // 65

// Shows the message over the setup window through seams::Ask; the answer
// (IDOK, IDYES...). A stop or exclamation notice counts as a problem shown.
int ShowMessage(InstallerUi& ui, const std::string& text, UINT style);
// The same for a text that names a path, shown with every character.
int ShowMessage(InstallerUi& ui, const std::wstring& text, UINT style);

// ui.EndInstaller(exitCode), made sure of: nothing after it runs.
[[noreturn]] void EndInstaller(InstallerUi& ui, unsigned exitCode);

}  // namespace setup
