#include "jotterwk/settings/hotkey_keys.h"

#include <algorithm>
#include <charconv>

namespace jotterwk {

namespace {
constexpr int kFunctionKeyBase = 111;  // F1 is 112
constexpr int kFunctionKeys = 12;

std::string FunctionKeyEntry(int number) {
  std::string entry = "F";
  entry += std::to_string(number);
  return entry;
}

std::vector<std::string> BuildEntries() {
  std::vector<std::string> entries;
  for (char letter = 'A'; letter <= 'Z'; ++letter) entries.emplace_back(1, letter);
  for (char digit = '0'; digit <= '9'; ++digit) entries.emplace_back(1, digit);
  for (int n = 1; n <= kFunctionKeys; ++n) entries.push_back(FunctionKeyEntry(n));
  return entries;
}

std::string EntryOfCode(int code) {
  if (code >= kFunctionKeyBase + 1) return FunctionKeyEntry(code - kFunctionKeyBase);
  if (code < 0 || code > 255) return {};
  return std::string(1, static_cast<char>(code));
}
}  // namespace

const std::vector<std::string>& HotKeyEntries() {
  static const std::vector<std::string> entries = BuildEntries();
  return entries;
}

int HotKeyCodeOfEntry(const std::string& entry) {
  if (entry.size() == 1) return static_cast<unsigned char>(entry[0]);
  if (entry.size() < 2) return 0;
  int number = 0;
  const char* last = entry.data() + entry.size();
  auto [end, error] = std::from_chars(entry.data() + 1, last, number);
  if (error != std::errc() || end != last) return 0;
  return kFunctionKeyBase + number;
}

int HotKeyEntryIndexOfCode(int code) {
  const auto& entries = HotKeyEntries();
  auto found = std::find(entries.begin(), entries.end(), EntryOfCode(code));
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

}  // namespace jotterwk
