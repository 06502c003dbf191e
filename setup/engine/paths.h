#pragma once
// Path helpers of the installer, on backslash-separated Windows paths in the
// ANSI code page: every separator found is a character of its own, never the
// second byte of a double-byte character.
#include <string>
#include <string_view>

#include "common/text/ansi_text.h"

namespace setup {

// The text with a trailing "\" (an empty text gives "\"); a lead byte left
// at the end without its second byte is dropped first.
std::string AddBackslash(const std::string& text, const common::LeadBytes& lead = common::AnsiLeadBytes());
// The path up to and including its last "\", or "" when it has none.
std::string GetPathPart(const std::string& path, const common::LeadBytes& lead = common::AnsiLeadBytes());
// The part after the last "\" (the whole path when it has none).
std::string GetFileName(const std::string& path, const common::LeadBytes& lead = common::AnsiLeadBytes());

// The last part of a path after any "\", "/" or drive colon: the name of the
// settings file as it is copied into the program directory.
std::string ListFileName(const std::string& path, const common::LeadBytes& lead = common::AnsiLeadBytes());

// The same four on wide paths, where every "\" found is a character.
std::wstring AddBackslash(const std::wstring& text);
std::wstring GetPathPart(const std::wstring& path);
std::wstring GetFileName(const std::wstring& path);
std::wstring ListFileName(const std::wstring& path);
// The path without its trailing "\" (all of them): a directory as MoveFileEx names it.
std::wstring WithoutBackslash(const std::wstring& path);

// True for a relative path that cannot lead out of the directory it is joined
// to: no ":" (drives, devices, streams), no leading "\" or "/", and no ".."
// component. Windows drops trailing dots and blanks of a component, so a
// component of only dots and blanks with two or more dots counts as "..".
bool StaysInside(const std::string& relativePath, const common::LeadBytes& lead = common::AnsiLeadBytes());

// True when a component of the relative path is a device that Windows opens
// in every directory (CON, PRN, AUX, NUL, COM1-9, LPT1-9), with or without an
// extension ("nul.txt", "Con .log" are the device too).
bool NamesDevice(const std::string& relativePath, const common::LeadBytes& lead = common::AnsiLeadBytes());

// True when the name holds a character that a file or registry key name
// cannot hold (\ / : * ? " < > | or a control character).
bool HasPathCharacters(std::string_view name, const common::LeadBytes& lead = common::AnsiLeadBytes());

}  // namespace setup
