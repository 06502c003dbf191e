#pragma once
// Small code pages for the native tests, as Windows converts them:
// Windows-1252 in full, whose five unassigned bytes stand for the control
// characters of the same values, a few characters of the double-byte 932,
// and UTF-8 as the ANSI code page.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "jotterwk/store/text_encoding.h"

namespace jotterwk::testing {

// A code page given by its byte sequences; anything missing has no character.
class TableCodePage : public CodePage {
 public:
  std::optional<std::wstring> ToWide(std::string_view bytes) const override {
    std::wstring text;
    for (size_t at = 0; at < bytes.size();) {
      auto one = toWide_.find(std::string(bytes.substr(at, 1)));
      if (one != toWide_.end()) {
        text += one->second;
        at += 1;
        continue;
      }
      auto two = at + 1 < bytes.size() ? toWide_.find(std::string(bytes.substr(at, 2))) : toWide_.end();
      if (two == toWide_.end()) return std::nullopt;
      text += two->second;
      at += 2;
    }
    return text;
  }
  std::optional<std::string> FromWide(std::wstring_view text) const override {
    std::string bytes;
    for (wchar_t c : text) {
      auto found = fromWide_.find(c);
      if (found == fromWide_.end()) return std::nullopt;
      bytes += found->second;
    }
    return bytes;
  }

 protected:
  // The first sequence given for a character is the one written back.
  void Add(std::string bytes, wchar_t c) {
    toWide_.emplace(bytes, c);
    fromWide_.emplace(c, std::move(bytes));
  }

 private:
  std::map<std::string, wchar_t> toWide_;
  std::map<wchar_t, std::string> fromWide_;
};

class Cp1252 : public TableCodePage {
 public:
  Cp1252() {
    static constexpr wchar_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int b = 0; b < 256; ++b)
      Add(std::string(1, static_cast<char>(b)), b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<wchar_t>(b));
  }
};

// ASCII, the half-width katakana and a few double-byte characters; 0xED40
// and 0xFA5C are the same character, written back as 0xFA5C.
class Cp932 : public TableCodePage {
 public:
  Cp932() {
    for (int b = 0; b < 0x80; ++b) Add(std::string(1, static_cast<char>(b)), static_cast<wchar_t>(b));
    for (int b = 0xA1; b <= 0xDF; ++b) Add(std::string(1, static_cast<char>(b)), static_cast<wchar_t>(0xFF61 + b - 0xA1));
    Add("\x93\xfa", L'\u65e5');  // 日
    Add("\x96\x7b", L'\u672c');  // 本
    Add("\x82\xa0", L'\u3042');  // あ
    Add("\x81\x5c", L'\u2015');  // ― (its trail byte is a backslash)
    Add("\x83\x41", L'\u30a2');  // ア (its trail byte is an "A")
    Add("\x83\x7c", L'\u30dd');  // ポ (its trail byte is a "|")
    Add("\xfa\x5c", L'\u7e8a');  // 纊
    Add("\xed\x40", L'\u7e8a');
  }
};

// The ANSI code page of a Windows set to use UTF-8 for every program
// (65001): exact UTF-8 both ways.
class Utf8AnsiCodePage : public CodePage {
 public:
  std::optional<std::wstring> ToWide(std::string_view bytes) const override { return Utf8ToWide(bytes); }
  std::optional<std::string> FromWide(std::wstring_view text) const override { return WideToUtf8(text); }
};

}  // namespace jotterwk::testing
