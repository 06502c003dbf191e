#include "setup/engine/file_info.h"

#include <windows.h>

namespace setup {
namespace {

std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return data;
}

uint64_t Join(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

}  // namespace

bool FileExists(const std::wstring& path) {
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  return data && !(data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool OrdinaryFileExists(const std::wstring& path) {
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  return data && !(data->dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

std::optional<uint64_t> FileSize(const std::wstring& path) {
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  if (!data || (data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  return Join(data->nFileSizeHigh, data->nFileSizeLow);
}

std::optional<int64_t> ModifiedTime(const std::wstring& path) {
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  if (!data) return std::nullopt;
  return static_cast<int64_t>(Join(data->ftLastWriteTime.dwHighDateTime, data->ftLastWriteTime.dwLowDateTime));
}

}  // namespace setup
