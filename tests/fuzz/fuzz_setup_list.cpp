// The setup list reader on arbitrary bytes: no crash, a list that reads leaves
// a state the copy run can use, and the reading follows the list's rules:
// keys in any case, lines without "=" ignored, the later line winning, values
// taken exactly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/engine/installer_state.h"
#include "setup/engine/paths.h"
#include "setup/engine/settings_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A UTF-8 byte-order mark at the start is no part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::vector<std::string_view> Lines(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find_first_of("\r\n", start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

std::string AsciiLower(std::string_view text) {
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
  return lower;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper;
  for (char c : text) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
  return upper;
}

// The value of the last line with this key (compared in lower case).
std::optional<std::string> LastValue(std::string_view text, std::string_view key) {
  std::optional<std::string> value;
  for (std::string_view line : Lines(text)) {
    size_t equals = line.find('=');
    if (equals != std::string_view::npos && AsciiLower(line.substr(0, equals)) == key)
      value = std::string(line.substr(equals + 1));
  }
  return value;
}

bool SameState(const setup::InstallerState& a, const setup::InstallerState& b) {
  if (a.FileList.size() != b.FileList.size()) return false;
  for (size_t i = 0; i < a.FileList.size(); ++i) {
    if (a.FileList[i].FileName != b.FileList[i].FileName || a.FileList[i].DestType != b.FileList[i].DestType)
      return false;
  }
  return a.ProgramName == b.ProgramName && a.ListedProgramDir == b.ListedProgramDir && a.RegKey == b.RegKey &&
         a.RegParent == b.RegParent && a.RegSubKeys == b.RegSubKeys && a.Shortcut == b.Shortcut;
}

struct Reading {
  bool read;
  setup::InstallerState state;
};

Reading Read(std::string_view text) {
  Reading reading{false, {}};
  reading.read = setup::ParseSettingsText(text, reading.state);
  return reading;
}

// The same list with each key upper-cased, and with a line without "=" and a
// blank line before every line, all ended by LF alone; a byte-order mark
// stays first, where it is skipped.
std::string Disguised(std::string_view text) {
  std::string out;
  if (text.starts_with(kByteOrderMark)) out += kByteOrderMark;
  for (std::string_view line : Lines(text)) {
    size_t equals = line.find('=');
    out += "; a remark\n\n";
    out += equals == std::string_view::npos ? std::string(line) : AsciiUpper(line.substr(0, equals)).append(line.substr(equals));
    out += '\n';
  }
  return out;
}

void CheckUsable(const setup::InstallerState& state) {
  FUZZ_CHECK(!state.FileList.empty() && state.FileList.size() <= 32766);
  FUZZ_CHECK(!state.ProgramName.empty() && !state.ListedProgramDir.empty());
  for (const setup::FileEntry& entry : state.FileList) {
    FUZZ_CHECK(setup::StaysInside(entry.FileName) && entry.DestType >= 0 && entry.DestType <= 9);
  }
  FUZZ_CHECK(setup::StaysInside(state.Shortcut));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Reading reading = Read(text);
  const Reading disguised = Read(Disguised(text));
  FUZZ_CHECK(reading.read == disguised.read);
  if (!reading.read) return 0;
  FUZZ_CHECK(SameState(reading.state, disguised.state));
  CheckUsable(reading.state);

  const setup::InstallerState& state = reading.state;
  FUZZ_CHECK(LastValue(text, "programname") == state.ProgramName);
  FUZZ_CHECK(LastValue(text, "programdir") == state.ListedProgramDir);
  FUZZ_CHECK(LastValue(text, "regkey").value_or("") == state.RegKey);
  FUZZ_CHECK(LastValue(text, "regparent").value_or("") == state.RegParent);
  FUZZ_CHECK(LastValue(text, "regsubkeys").value_or("") == state.RegSubKeys);
  FUZZ_CHECK(LastValue(text, "shortcut").value_or("") == state.Shortcut);
  // Every filled slot's name stands in the list before a "|".
  for (const setup::FileEntry& entry : state.FileList) {
    if (!entry.FileName.empty()) FUZZ_CHECK(text.find(entry.FileName + "|") != std::string_view::npos);
  }
  return 0;
}
