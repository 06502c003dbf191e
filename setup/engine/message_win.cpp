#include "setup/engine/message.h"

#include "common/win32/seams.h"
#include "common/win32/wide.h"
#include "setup/engine/installer_ui.h"

namespace setup {

int ShowMessage(InstallerUi& ui, const std::string& text, UINT style) {
  return ShowMessage(ui, win32::Widen(text), style);
}

int ShowMessage(InstallerUi& ui, const std::wstring& text, UINT style) {
  if (style == kStyleStop || style == kStyleExclamation) ui.NoteProblem();
  return seams::AskWide(ui.Owner(), text, kMessageTitle, style);
}

void EndInstaller(InstallerUi& ui, unsigned exitCode) {
  ui.EndInstaller(exitCode);
  seams::EndProgram(exitCode);  // an InstallerUi must not return from EndInstaller
}

}  // namespace setup
