#include "jotterwk/print/wrap.h"

#include <algorithm>
#include <exception>

#include "jotterwk/store/character_extenders.h"

namespace jotterwk {
namespace {

constexpr const wchar_t* kWrapFailed = L"ERROR";
constexpr const wchar_t* kLineBreak = L"\r\n";
// No code point below this extends the one before it.
constexpr wchar_t kFirstExtender = 0x0300;

// Characters in text[from...]: a pair counts once, what joins the character
// before it not at all.
size_t CharactersFrom(std::wstring_view text, size_t from) {
  size_t count = 0, units = 1;
  char32_t before = 0;
  for (size_t at = from; at < text.size(); at += units) {
    const char32_t codePoint = CodePointAt(text, at, units);
    if (!JoinsCharacterBefore(codePoint, before)) ++count;
    before = codePoint;
  }
  return count;
}

// How many characters from text[from] on, at most `most`, go out as they
// are while the line has room: no line end, no half of a pair, nothing that
// joins the character before it. The last
// space among them is at text[from + lastSpace] (npos: none).
size_t PlainRun(std::wstring_view text, size_t from, size_t most, size_t& lastSpace) {
  const size_t end = from + (std::min)(most, text.size() - from);
  lastSpace = std::wstring::npos;
  size_t at = from;
  for (; at < end; ++at) {
    const wchar_t c = text[at];
    if (c == L' ') lastSpace = at - from;
    else if (c == L'\r' || c == L'\n') break;
    else if (c >= kFirstExtender && (common::IsSurrogate(c) || ExtendsCharacterBefore(c))) break;
  }
  return at - from;
}

std::wstring WrapLines(std::wstring_view textIn, size_t maxWidth) {
  std::wstring out;
  out.reserve(textIn.size() + textIn.size() / maxWidth * 2 + 2);
  // The current output line is out[lineStart...]; lastSpace indexes out.
  size_t lineStart = 0;
  size_t lastSpace = std::wstring::npos;
  size_t count = 0;
  char32_t before = 0;  // the code point before textIn[at]
  bool afterCarriageReturn = false;
  for (size_t at = 0; at < textIn.size(); ++at) {
    // Plain characters that still fit the line go out in one piece.
    size_t spaceInRun = std::wstring::npos;
    const bool plainNext = count < maxWidth && before != kJoiner;
    if (const size_t run = plainNext ? PlainRun(textIn, at, maxWidth - count, spaceInRun) : 0) {
      if (spaceInRun != std::wstring::npos) lastSpace = out.size() + spaceInRun;
      out.append(textIn.substr(at, run));
      count += run;
      afterCarriageReturn = false;
      before = textIn[at + run - 1];
      at += run - 1;
      continue;
    }
    size_t units = 1;
    const char32_t codePoint = CodePointAt(textIn, at, units);
    const wchar_t c = textIn[at];
    // A CR ends the line; it and the LF right after it are not counted.
    bool lineEnd = c == L'\r' || (c == L'\n' && afterCarriageReturn);
    afterCarriageReturn = c == L'\r';
    const bool joins = !lineEnd && JoinsCharacterBefore(codePoint, before);
    before = codePoint;
    if (lineEnd) {
      out += c;
      count = 0;
      lastSpace = std::wstring::npos;
      lineStart = out.size();
      continue;
    }
    if (joins) {
      out.append(textIn.substr(at, units));
      at += units - 1;
      continue;
    }
    if (c == L' ') lastSpace = out.size();
    bool cutAtThisSpace = false;
    if (count >= maxWidth) {
      if (lastSpace != std::wstring::npos && lastSpace < out.size()) {
        // Cut at an earlier space: what followed it moves to the new line.
        out.replace(lastSpace, 1, kLineBreak);
        lineStart = lastSpace + 2;
        count = CharactersFrom(out, lineStart);
      } else {
        // Cut before c; when c is the remembered space it is the one dropped.
        cutAtThisSpace = lastSpace == out.size();
        out += kLineBreak;
        lineStart = out.size();
        count = 0;
      }
      lastSpace = std::wstring::npos;
    }
    if (!cutAtThisSpace) {
      out.append(textIn.substr(at, units));
      at += units - 1;
      ++count;
    }
  }
  out += kLineBreak;
  return out;
}

}  // namespace

std::wstring wrap(std::wstring_view textIn, int maxWidth) {
  if (maxWidth < 1) return std::wstring();
  try {
    return WrapLines(textIn, static_cast<size_t>(maxWidth));
  } catch (const std::exception&) {
    return kWrapFailed;
  }
}

}  // namespace jotterwk
