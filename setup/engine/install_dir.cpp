#include "setup/engine/install_dir.h"

#include "setup/engine/installer_state.h"

namespace setup {
namespace {

// MAX_PATH, its terminating NUL included.
constexpr size_t kMaxPath = 260;
// CreateDirectory takes at most MAX_PATH - 12 characters.
constexpr size_t kLongestDirectory = kMaxPath - 12;
// The temporary names beside a replaced file add at most this much (".kwold99").
constexpr size_t kLongestSuffix = 8;

bool PathFits(const std::wstring& directory, const std::string& name, size_t room = 0) {
  return directory.size() + name.size() + room < kMaxPath;
}

}  // namespace

std::wstring TypedDirectory(std::wstring_view text) {
  size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring_view::npos) return {};
  size_t last = text.find_last_not_of(L' ');
  return std::wstring(text.substr(first, last - first + 1));
}

bool DirectoryFits(const InstallerState& state, const std::wstring& directory) {
  if (directory.size() > kLongestDirectory) return false;
  if (!state.Shortcut.empty() && !PathFits(directory, state.Shortcut)) return false;
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    const FileEntry& entry = state.FileList[slot];
    if (entry.DestType == 1 && !PathFits(directory, entry.FileName, kLongestSuffix)) return false;
  }
  return true;
}

}  // namespace setup
