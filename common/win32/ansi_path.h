#pragma once
// The edge between wide paths and the 8-bit texts a program keeps
// (the setup list's names) or passes on (to the A functions, our toolkit
// library's exports).
#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// The text in the ANSI code page when every character has its own form
// there (no "?" and no best-fit look-alike); nullopt otherwise.
std::optional<std::string> ExactAnsi(std::wstring_view text);

// A path for a call that takes only 8-bit text: its exact ANSI form, else
// that of its short (8.3) form, which names the same file; nullopt when the
// file system keeps no short form that fits.
std::optional<std::string> AnsiPath(const std::wstring& path);

// The text in the ANSI code page with "?" for every character it lacks:
// never a best-fit look-alike, so never the name of another file.
std::string AnsiWithoutLookAlikes(std::wstring_view text);

// Command-line arguments for a program that reads them in 8 bits: each
// blank-separated word as AnsiPath gives it, else AnsiWithoutLookAlikes.
// The system's own conversion picks look-alikes instead ("n" for a
// full-width n, "\" for the yen sign in code page 932), so that a named
// file the code page cannot spell became another.
std::string AnsiArguments(std::wstring_view arguments);

}  // namespace win32
