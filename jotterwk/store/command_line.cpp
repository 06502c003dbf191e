#include "jotterwk/store/command_line.h"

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

}  // namespace jotterwk
