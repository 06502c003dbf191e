#pragma once
// Small ANSI text helpers over the A forms of the Windows functions.
#include <windows.h>

#include <string>

#include "common/text/ansi_text.h"

namespace win32 {

std::string WindowText(HWND window);
// The text of a combo box's list entry ("" when there is no such entry).
std::string ComboEntryText(HWND combo, int index);
void SetWindowTextString(HWND window, const std::string& text);

// The part of a path before its last backslash ("" when it has none), read
// in the code page: a double-byte character's second byte can be a backslash
// (表 is 95 5C in the Japanese one).
std::string DirectoryOf(const std::string& path, const common::LeadBytes& lead = common::AnsiLeadBytes());
// The two paths spelled alike, case aside, read in the ANSI code page.
bool SamePathText(const std::string& a, const std::string& b);

bool FileExists(const std::string& path);       // an existing file, not a directory
bool DirectoryExists(const std::string& path);

// Date and time in the user's general date form: short date, a space, long
// time; at exactly midnight only the date.
std::string GeneralDate(const SYSTEMTIME& time);

// Text of the last Windows error, for failure descriptions.
std::string ErrorText(DWORD error);

}  // namespace win32
