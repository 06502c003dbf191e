#include "jotterwk/store/code_page.h"

#include <climits>

#include "common/win32/wide.h"

namespace jotterwk {

std::optional<std::wstring> WindowsCodePage::ToWide(std::string_view bytes) const {
  // Every ANSI code page keeps ASCII as it is.
  if (codePage_ == CP_ACP) {
    if (std::optional<std::wstring> ascii = AsciiToWide(bytes)) return ascii;
  }
  if (bytes.empty()) return std::wstring();
  if (bytes.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  int needed = MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::wstring text(static_cast<size_t>(needed), L'\0');
  if (MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), length, text.data(), needed) != needed)
    return std::nullopt;
  return text;
}

std::optional<std::string> WindowsCodePage::FromWide(std::wstring_view text) const {
  if (codePage_ == CP_ACP) {
    if (std::optional<std::string> ascii = WideToAscii(text)) return ascii;
  }
  return win32::NarrowExactly(text, codePage_);
}

}  // namespace jotterwk
