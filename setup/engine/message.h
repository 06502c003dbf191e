#pragma once
// The installer's message boxes: every one titled "Kitwright", with the
// Windows style value its step gives.
#include <windows.h>

#include <string>

namespace setup {

class InstallerUi;

inline constexpr char kMessageTitle[] = "Kitwright";

// Style values: icon plus button set.
inline constexpr UINT kStyleStop = 16;               // stop icon, OK
inline constexpr UINT kStyleExclamation = 48;        // exclamation icon, OK
inline constexpr UINT kStyleInformation = 64;        // information icon, OK
inline constexpr UINT kStyleExclamationOkCancel = 49;
inline constexpr UINT kStyleExclamationYesNo = 52;
inline constexpr UINT kStyleInformationOkCancel = 65;

// Shows the message over the setup window through seams::Ask; the answer
// (IDOK, IDYES...). A stop or exclamation notice counts as a problem shown.
int ShowMessage(InstallerUi& ui, const std::string& text, UINT style);

// ui.EndInstaller(exitCode), made sure of: nothing after it runs.
[[noreturn]] void EndInstaller(InstallerUi& ui, unsigned exitCode);

}  // namespace setup
