#include "jotterwk/print/wrap.h"

#include <algorithm>
#include <exception>

namespace jotterwk {
namespace {

constexpr const wchar_t* kWrapFailed = L"ERROR";
constexpr const wchar_t* kLineBreak = L"\r\n";

// The first half of a surrogate pair; the pair is one character.
bool StartsPair(std::wstring_view text, size_t at) {
  if constexpr (sizeof(wchar_t) != 2) return false;
  return at + 1 < text.size() && (text[at] & 0xFC00) == 0xD800 && (text[at + 1] & 0xFC00) == 0xDC00;
}

// Characters in text[from...]: a pair counts once.
size_t CharactersFrom(std::wstring_view text, size_t from) {
  size_t count = 0;
  for (size_t at = from; at < text.size(); ++at, ++count)
    if (StartsPair(text, at)) ++at;
  return count;
}

// How many characters from text[from] on, at most `most`, go out as they
// are while the line has room: no line end, no half of a pair. The last
// space among them is at text[from + lastSpace] (npos: none).
size_t PlainRun(std::wstring_view text, size_t from, size_t most, size_t& lastSpace) {
  const size_t end = from + (std::min)(most, text.size() - from);
  lastSpace = std::wstring::npos;
  size_t at = from;
  for (; at < end; ++at) {
    const wchar_t c = text[at];
    if (c == L' ') lastSpace = at - from;
    else if (c == L'\r' || c == L'\n' || (c >= 0xD800 && c <= 0xDFFF)) break;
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
  bool afterCarriageReturn = false;
  for (size_t at = 0; at < textIn.size(); ++at) {
    // Plain characters that still fit the line go out in one piece.
    size_t spaceInRun = std::wstring::npos;
    if (const size_t run = count < maxWidth ? PlainRun(textIn, at, maxWidth - count, spaceInRun) : 0) {
      if (spaceInRun != std::wstring::npos) lastSpace = out.size() + spaceInRun;
      out.append(textIn.substr(at, run));
      count += run;
      afterCarriageReturn = false;
      at += run - 1;
      continue;
    }
    const wchar_t c = textIn[at];
    // A CR ends the line; it and the LF right after it are not counted.
    bool lineEnd = c == L'\r' || (c == L'\n' && afterCarriageReturn);
    afterCarriageReturn = c == L'\r';
    if (lineEnd) {
      out += c;
      count = 0;
      lastSpace = std::wstring::npos;
      lineStart = out.size();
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
      out += c;
      if (StartsPair(textIn, at)) out += textIn[++at];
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
