#include "setup/engine/copy_rules.h"

#include <stdexcept>

namespace setup {

Newer DecideNewer(const FileVersion& source, const FileVersion& dest, std::optional<int64_t> sourceTime,
                  std::optional<int64_t> destTime) {
  if (source.has && dest.has) {
    for (int i = 0; i < 4; ++i) {
      if (source.part[i] != dest.part[i]) return source.part[i] > dest.part[i] ? Newer::Newer : Newer::NotNewer;
    }
    return Newer::NotNewer;
  }
  if (!sourceTime || !destTime) return Newer::Undecided;
  return *sourceTime > *destTime ? Newer::Newer : Newer::NotNewer;
}

std::optional<std::wstring> DestinationFor(int16_t destType, const std::wstring& fileName,
                                           const InstallDirectories& directories) {
  const std::wstring* directory = nullptr;
  std::wstring name = fileName;
  switch (destType) {
    case 1: directory = &directories.programDir; break;
    case 2: directory = &directories.systemDir; break;
    case 3: directory = &directories.windowsDir; break;
    case 4:
      directory = &directories.windowsDir;
      name = L"kitwrght.exe";
      break;
    default: return std::nullopt;
  }
  if (directory->empty()) throw std::runtime_error("destination directory unknown");
  return *directory + name;
}

bool RegistersItself(const std::wstring& destination) {
  if (destination.size() < 3) return false;
  const std::wstring ending = destination.substr(destination.size() - 3);
  return ending == L"DLL" || ending == L"OCX";
}

ProgressShare::ProgressShare(double startWidth, double barWidth, uint64_t totalBytes, size_t fileCount)
    : start_(startWidth), bar_(barWidth), totalBytes_(totalBytes), fileCount_(fileCount) {}

double ProgressShare::Advance(uint64_t fileBytes) {
  doneBytes_ += fileBytes;
  ++doneFiles_;
  if (doneFiles_ >= fileCount_) return start_ + bar_;
  // Empty files only: every file gets the same share instead of a division by zero.
  double done = totalBytes_ > 0 ? static_cast<double>(doneBytes_) / static_cast<double>(totalBytes_)
                                : static_cast<double>(doneFiles_) / static_cast<double>(fileCount_);
  return start_ + bar_ * done;
}

}  // namespace setup
