#include "common/win32/ansi.h"

#include "common/win32/handles.h"
#include "common/win32/wide.h"

namespace win32 {

std::string WindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

std::string ComboEntryText(HWND combo, int index) {
  LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : static_cast<size_t>(copied));
  return text;
}

void SetWindowTextString(HWND window, const std::string& text) { SetWindowTextA(window, text.c_str()); }

std::string DirectoryOf(const std::string& path, const common::LeadBytes& lead) {
  const size_t slash = common::FindLastOf(path, "\\", lead);
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool SamePathText(const std::string& a, const std::string& b) {
  return SameNameIgnoringCase(Widen(a), Widen(b));
}

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// In the code page, for the crash record; the editor takes the wide form.
std::string GeneralDate(const SYSTEMTIME& time) { return Narrow(WideGeneralDate(time)); }

std::string ErrorText(DWORD error) {
  char* buffer = nullptr;
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
  const OwnedLocal owned(buffer);
  std::string text = length ? std::string(buffer, length) : "Windows error " + std::to_string(error);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace win32
