#pragma once
// The system's code pages for the data file's text conversions.
#include <windows.h>

#include "jotterwk/store/text_encoding.h"

namespace jotterwk {

// A Windows code page (CP_ACP: the ANSI code page) with exact conversions:
// invalid bytes and characters without an exact form are refused, never
// replaced by a default or best-fit character.
class WindowsCodePage final : public CodePage {
 public:
  explicit WindowsCodePage(UINT codePage = CP_ACP) : codePage_(codePage) {}
  std::optional<std::wstring> ToWide(std::string_view bytes) const override;
  std::optional<std::string> FromWide(std::wstring_view text) const override;

 private:
  UINT codePage_;
};

}  // namespace jotterwk
