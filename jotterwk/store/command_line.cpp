#include "jotterwk/store/command_line.h"

#include <algorithm>

#include "jotterwk/store/text_encoding.h"

namespace jotterwk {
namespace {

constexpr std::string_view kMinimizedSwitch = "/m";
constexpr std::string_view kIgnoredSwitch = "/n";
constexpr std::string_view kRejectedCharacters = "\"*<>?|";

}  // namespace

std::string CandidatePath(std::string_view arguments) { return std::string(arguments.substr(0, arguments.find(' '))); }

bool MeansDefaultFile(std::string_view candidate) {
  return candidate.empty() || candidate == kMinimizedSwitch || candidate == kIgnoredSwitch;
}

bool AsksStartMinimized(std::string_view arguments) { return arguments.find(kMinimizedSwitch) != std::string_view::npos; }

bool IsUsablePath(std::string_view candidate, const CodePage& codePage) {
  // By characters where the bytes are text: "|" is the second byte of many
  // double-byte characters (ポ is 83 7C).
  auto rejected = [](unsigned c) {
    return c < 32 || (c < 128 && kRejectedCharacters.find(static_cast<char>(c)) != std::string_view::npos);
  };
  if (const std::optional<std::wstring> text = codePage.ToWide(candidate))
    return std::none_of(text->begin(), text->end(), [&](wchar_t c) { return rejected(c); });
  return std::none_of(candidate.begin(), candidate.end(),
                      [&](char c) { return rejected(static_cast<unsigned char>(c)); });
}

}  // namespace jotterwk
