#include "common/win32/wide.h"

#include <climits>
#include <iterator>

namespace win32 {

std::wstring Widen(std::string_view text, UINT codePage) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view text, UINT codePage) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::optional<std::string> NarrowExactly(std::wstring_view text, UINT codePage) {
  if (text.empty()) return std::string();
  if (text.size() > INT_MAX) return std::nullopt;
  // UTF-8 takes neither the best-fit flag nor the report of a default
  // character: Windows refuses the whole call when given either.
  const UINT page = codePage == CP_ACP ? GetACP() : codePage;
  const bool utf8 = page == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* report = utf8 ? nullptr : &usedDefault;
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(page, flags, text.data(), size, nullptr, 0, nullptr, report);
  if (length <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<size_t>(length), '\0');
  if (WideCharToMultiByte(page, flags, text.data(), size, bytes.data(), length, nullptr, report) != length ||
      usedDefault) {
    return std::nullopt;
  }
  // Where a system ignores the flag, the bytes must still give the text back.
  if (Widen(bytes, page) != text) return std::nullopt;
  return bytes;
}

bool SameNameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() > INT_MAX || b.size() > INT_MAX) return false;
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

std::wstring WideWindowText(HWND window) {
  int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void SetWideWindowText(HWND window, std::wstring_view text) { SetWindowTextW(window, std::wstring(text).c_str()); }

std::wstring WideGeneralDate(const SYSTEMTIME& time) {
  wchar_t date[128] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, static_cast<int>(std::size(date)));
  std::wstring text = date;
  if (time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0) return text;
  wchar_t clock[128] = {};
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, static_cast<int>(std::size(clock)));
  return text + L" " + clock;
}

}  // namespace win32
