#pragma once
// Values of the installer's registry entries: 8-bit text stored with its
// terminating NUL, and 32-bit numbers.
#include <windows.h>

#include <optional>
#include <string>

namespace setup {

LSTATUS SetTextValue(HKEY key, const char* name, const std::string& text);
LSTATUS SetNumberValue(HKEY key, const char* name, DWORD number);
// A REG_SZ value without its terminating NULs; empty when missing or of another type.
std::optional<std::string> TextValue(HKEY key, const char* name);

}  // namespace setup
