#pragma once
// UTF-16 text at the edges of the windows: our windows are Unicode windows,
// while fixed texts and stored settings stay in the ANSI code page.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// The text of bytes in `codePage` (CP_ACP, CP_UTF8...); a byte sequence with
// no character becomes U+FFFD.
std::wstring Widen(std::string_view text, UINT codePage = CP_ACP);
// The bytes of the text in `codePage`; a character with no form there becomes
// the code page's default character. For texts known to fit (fixed texts,
// settings typed through our own filters).
std::string Narrow(std::wstring_view text, UINT codePage = CP_ACP);
// The bytes of the text in `codePage` when every character has its own form
// there (no default character, no best-fit look-alike) and they give the text
// back; nullopt otherwise. In UTF-8, also the ANSI code page where Windows'
// UTF-8 option is on, only a lone surrogate has none.
std::optional<std::string> NarrowExactly(std::wstring_view text, UINT codePage = CP_ACP);

// The two names spelled alike, case aside, as the file system compares them.
bool SameNameIgnoringCase(std::wstring_view a, std::wstring_view b);

std::wstring WideWindowText(HWND window);
void SetWideWindowText(HWND window, std::wstring_view text);

// Date and time in the user's general date form: short date, a space, long
// time; at exactly midnight only the date.
std::wstring WideGeneralDate(const SYSTEMTIME& time);

}  // namespace win32
