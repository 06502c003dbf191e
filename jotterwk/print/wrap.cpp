#include "jotterwk/print/wrap.h"

#include <exception>

namespace jotterwk {
namespace {

constexpr const char* kWrapFailed = "ERROR";
constexpr const char* kLineBreak = "\r\n";

std::string WrapLines(std::string_view textIn, size_t maxWidth) {
  std::string out;
  out.reserve(textIn.size() + textIn.size() / maxWidth * 2 + 2);
  // The current output line is out[lineStart...]; lastSpace indexes out.
  size_t lineStart = 0;
  size_t lastSpace = std::string::npos;
  size_t count = 0;
  bool afterCarriageReturn = false;
  for (char c : textIn) {
    // A CR ends the line; it and the LF right after it are not counted.
    bool lineEnd = c == '\r' || (c == '\n' && afterCarriageReturn);
    afterCarriageReturn = c == '\r';
    if (lineEnd) {
      out += c;
      count = 0;
      lastSpace = std::string::npos;
      lineStart = out.size();
      continue;
    }
    if (c == ' ') lastSpace = out.size();
    bool cutAtThisSpace = false;
    if (count >= maxWidth) {
      if (lastSpace != std::string::npos && lastSpace < out.size()) {
        // Cut at an earlier space: what followed it moves to the new line.
        out.replace(lastSpace, 1, kLineBreak);
        lineStart = lastSpace + 2;
        count = out.size() - lineStart;
      } else {
        // Cut before c; when c is the remembered space it is the one dropped.
        cutAtThisSpace = lastSpace == out.size();
        out += kLineBreak;
        lineStart = out.size();
        count = 0;
      }
      lastSpace = std::string::npos;
    }
    if (!cutAtThisSpace) {
      out += c;
      ++count;
    }
  }
  out += kLineBreak;
  return out;
}

}  // namespace

std::string wrap(std::string_view textIn, int maxWidth) {
  if (maxWidth < 1) return std::string();
  try {
    return WrapLines(textIn, static_cast<size_t>(maxWidth));
  } catch (const std::exception&) {
    return kWrapFailed;
  }
}

}  // namespace jotterwk
