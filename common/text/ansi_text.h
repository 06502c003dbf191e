#pragma once
// Walking 8-bit text in an ANSI code page by characters.
// In the double-byte code pages (932, 936, 949, 950) the second byte of a
// character can equal "\", "|" or a letter, so these walk the text by
// characters, never by bytes.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Which bytes begin a two-byte character in one ANSI code page.
class LeadBytes {
 public:
  LeadBytes() = default;  // a single-byte code page: none
  // From inclusive (first, last) byte ranges, as Windows' CPINFO lists them.
  static LeadBytes FromRanges(const unsigned char* ranges, size_t rangeCount);
  // The double-byte code pages Windows ships as ANSI code pages (932, 936,
  // 949, 950); any other code page has none.
  static LeadBytes OfCodePage(unsigned codePage);

  bool operator()(unsigned char byte) const { return lead_[byte]; }

 private:
  std::array<bool, 256> lead_{};
};

// The lead bytes of the ANSI code page the program runs in (none on a
// platform without one).
const LeadBytes& AnsiLeadBytes();

// Index just past the character that begins at `at`. A lead byte with no byte
// after it is a character of its own.
size_t NextChar(std::string_view text, size_t at, const LeadBytes& lead = AnsiLeadBytes());

// Index of the first character at or after `from` that is one of the ASCII
// characters given, or npos.
size_t FindFirstOf(std::string_view text, std::string_view asciiChars, size_t from = 0,
                   const LeadBytes& lead = AnsiLeadBytes());
// Index of the last character that is one of the ASCII characters given, or npos.
size_t FindLastOf(std::string_view text, std::string_view asciiChars, const LeadBytes& lead = AnsiLeadBytes());
// True when the text ends in a lead byte that has no second byte.
bool EndsInLoneLeadByte(std::string_view text, const LeadBytes& lead = AnsiLeadBytes());
// True when the last character (not merely the last byte) is `c`.
bool EndsWithChar(std::string_view text, char c, const LeadBytes& lead = AnsiLeadBytes());

// The pieces between the ASCII characters given, empty ones included (""
// gives one empty piece).
std::vector<std::string> SplitAtChars(std::string_view text, std::string_view asciiChars,
                                      const LeadBytes& lead = AnsiLeadBytes());

// ASCII letters lower-cased where they stand as characters of their own;
// every other byte kept (a trail byte stays what it is).
std::string LowerCase(std::string_view text, const LeadBytes& lead = AnsiLeadBytes());
// Equal but for the case of ASCII letters standing as characters.
bool EqualIgnoringCase(std::string_view a, std::string_view b, const LeadBytes& lead = AnsiLeadBytes());

}  // namespace common
