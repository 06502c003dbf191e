// The note keeper's arguments come from whoever starts it: the data file is
// the first word exactly as given, "/m" anywhere asks for a minimised start,
// and only "", "/m" and "/n" (case-sensitive) keep the default file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "jotterwk/store/command_line.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/unit/jotterwk/code_page_tables.h"

namespace {

// The first word read character by character: everything before the first space.
std::string FirstWord(std::string_view arguments) {
  std::string word;
  for (char c : arguments) {
    if (c == ' ') break;
    word += c;
  }
  return word;
}

bool HasSlashM(std::string_view arguments) {
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == '/' && arguments[i + 1] == 'm') return true;
  }
  return false;
}

// A Windows file name holds no control character and none of " * < > ? |.
bool FileNameCanHold(std::string_view candidate) {
  for (char c : candidate) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 32 || c == '"' || c == '*' || c == '<' || c == '>' || c == '?' || c == '|') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view arguments(reinterpret_cast<const char*>(data), size);

  const std::string candidate = jotterwk::CandidatePath(arguments);
  FUZZ_CHECK(candidate == FirstWord(arguments));
  // Used as given: a prefix of the arguments, ended by a space or by their end.
  FUZZ_CHECK(arguments.substr(0, candidate.size()) == candidate);
  FUZZ_CHECK(candidate.size() == arguments.size() || arguments[candidate.size()] == ' ');
  FUZZ_CHECK(candidate.find(' ') == std::string::npos);

  const bool keepsDefault = jotterwk::MeansDefaultFile(candidate);
  FUZZ_CHECK(keepsDefault == (candidate.empty() || candidate == "/m" || candidate == "/n"));

  const bool minimised = jotterwk::AsksStartMinimized(arguments);
  FUZZ_CHECK(minimised == HasSlashM(arguments));
  // The switch is case-sensitive: "/M" alone never asks for it.
  if (candidate == "/M" && candidate.size() == arguments.size()) FUZZ_CHECK(!minimised && !keepsDefault);
  // A first word of "/m" both keeps the default file and minimises.
  if (candidate == "/m") FUZZ_CHECK(minimised && keepsDefault);

  // In a single-byte code page every byte is its own character.
  static const jotterwk::testing::Cp1252 cp1252;
  FUZZ_CHECK(jotterwk::IsUsablePath(candidate, cp1252) == FileNameCanHold(candidate));
  return 0;
}
