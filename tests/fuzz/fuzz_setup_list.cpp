// The setup list reader on arbitrary bytes: no crash, and a list that reads
// leaves a state the copy run can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "setup/engine/installer_state.h"
#include "setup/engine/paths.h"
#include "setup/engine/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  setup::InstallerState state;
  if (setup::ParseSettingsText(text, state)) {
    if (state.FileList.empty() || state.FileList.size() > 32766) std::abort();
    if (state.ProgramName.empty() || state.ProgramDir.empty()) std::abort();
    for (const setup::FileEntry& entry : state.FileList) {
      if (!setup::StaysInside(entry.FileName) || entry.DestType < 0 || entry.DestType > 9) std::abort();
    }
    if (!setup::StaysInside(state.Shortcut)) std::abort();
  }
  return 0;
}
