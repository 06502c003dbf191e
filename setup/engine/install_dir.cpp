#include "setup/engine/install_dir.h"

#include "setup/engine/installer_state.h"

namespace setup {
namespace {

// MAX_PATH, its terminating NUL included.
constexpr size_t kMaxPath = 260;
// GetTempFileNameA takes a directory of at most MAX_PATH - 14 characters.
constexpr size_t kLongestDirectory = kMaxPath - 14;

bool PathFits(const std::string& directory, const std::string& name) {
  return directory.size() + name.size() < kMaxPath;
}

}  // namespace

std::string TypedDirectory(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool DirectoryFits(const InstallerState& state, const std::string& directory) {
  if (directory.size() > kLongestDirectory) return false;
  if (!state.Shortcut.empty() && !PathFits(directory, state.Shortcut)) return false;
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    const FileEntry& entry = state.FileList[slot];
    if (entry.DestType == 1 && !PathFits(directory, entry.FileName)) return false;
  }
  return true;
}

}  // namespace setup
