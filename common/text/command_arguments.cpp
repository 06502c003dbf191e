#include "common/text/command_arguments.h"

namespace common {

std::wstring_view ArgumentsOf(std::wstring_view commandLine) {
  size_t end = 0;
  if (!commandLine.empty() && commandLine[0] == L'"') {
    end = commandLine.find(L'"', 1);
    end = end == std::wstring_view::npos ? commandLine.size() : end + 1;
  } else {
    end = commandLine.find_first_of(L" \t");
    if (end == std::wstring_view::npos) end = commandLine.size();
  }
  const size_t arguments = commandLine.find_first_not_of(L" \t", end);
  return arguments == std::wstring_view::npos ? std::wstring_view() : commandLine.substr(arguments);
}

}  // namespace common
