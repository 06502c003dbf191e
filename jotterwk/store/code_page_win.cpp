#include "jotterwk/store/code_page.h"

#include <climits>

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
  if (text.empty()) return std::string();
  if (text.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  int needed = WideCharToMultiByte(codePage_, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr,
                                   &usedDefault);
  if (needed <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<size_t>(needed), '\0');
  if (WideCharToMultiByte(codePage_, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(), needed, nullptr,
                          &usedDefault) != needed ||
      usedDefault)
    return std::nullopt;
  // Belt and braces where a system ignores the flag: the bytes must give the text back.
  std::optional<std::wstring> back = ToWide(bytes);
  if (!back || *back != text) return std::nullopt;
  return bytes;
}

}  // namespace jotterwk
