#include "jotterwk/store/command_line.h"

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

bool IsUsablePath(std::string_view candidate) {
  for (char c : candidate) {
    if (static_cast<unsigned char>(c) < 32 || kRejectedCharacters.find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string WithAsciiLettersLowered(std::string_view path, const CodePage& codePage) {
  // By characters, not bytes: a double-byte character's second byte can be an ASCII letter.
  std::optional<std::wstring> text = codePage.ToWide(path);
  if (!text) return std::string(path);
  for (wchar_t& c : *text)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return codePage.FromWide(*text).value_or(std::string(path));
}

}  // namespace jotterwk
