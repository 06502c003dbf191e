#include "setup/engine/settings_file.h"

#include <cmath>
#include <optional>
#include <string>

#include "setup/engine/installer_state.h"
#include "setup/engine/paths.h"
#include "common/text/ansi_text.h"

namespace setup {
namespace {

// Slots N+1 and N+2 are appended after the list, and slot numbers are 16-bit.
constexpr double kMostListedFiles = 32767 - 2;

// Leading blanks are skipped; a sign, digits and a decimal part are read up to
// the first character that cannot continue the number; no number reads as 0.
double ReadNumber(std::string_view text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < 1e300) value = value * 10 + (text[i] - '0');
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) value += (text[i] - '0') * scale;
  }
  return std::nearbyint(negative ? -value : value);
}

std::optional<int16_t> ReadInt16(std::string_view text) {
  double value = ReadNumber(text);
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}

struct TextKey {
  const char* key;
  std::string InstallerState::*field;
};

constexpr TextKey kTextKeys[] = {
    {"programname", &InstallerState::ProgramName}, {"programdir", &InstallerState::ListedProgramDir},
    {"regparent", &InstallerState::RegParent},     {"regkey", &InstallerState::RegKey},
    {"regsubkeys", &InstallerState::RegSubKeys},   {"shortcut", &InstallerState::Shortcut},
};

class ListReader {
 public:
  ListReader(InstallerState& state, const common::LeadBytes& lead) : state_(state), lead_(lead) {}

  bool Line(std::string_view line) {
    size_t equals = common::FindFirstOf(line, "=", 0, lead_);
    if (equals == std::string_view::npos) return true;
    const std::string key = common::LowerCase(line.substr(0, equals), lead_);
    const std::string_view value = line.substr(equals + 1);
    if (key == "numfiles") return NumFiles(value);
    if (key.compare(0, 4, "file") == 0) return FileLine(std::string_view(key).substr(4), value);
    if (key == "shortcut" && !SafeRelativeName(std::string(value))) return false;
    for (const TextKey& text : kTextKeys) {
      if (key == text.key) state_.*text.field = value;
    }
    return true;
  }

  // The program name names a registry key and a shortcut file: a "\" in it
  // would make a nested key that the system's list never shows.
  bool Complete() const {
    return haveList_ && !state_.ProgramName.empty() && !state_.ListedProgramDir.empty() &&
           !HasPathCharacters(state_.ProgramName, lead_) && !NamesDevice(state_.ProgramName, lead_);
  }

 private:
  bool NumFiles(std::string_view value) {
    double count = ReadNumber(value);
    if (count < 0 || count > kMostListedFiles) return false;
    state_.FileList.assign(static_cast<size_t>(count) + 1, FileEntry{});
    haveList_ = true;
    return true;
  }

  bool FileLine(std::string_view slotText, std::string_view value) {
    std::optional<int16_t> slot = ReadInt16(slotText);
    if (!haveList_ || !slot || *slot < 0 || static_cast<size_t>(*slot) >= state_.FileList.size()) return false;
    size_t bar = common::FindFirstOf(value, "|", 0, lead_);
    if (bar == std::string_view::npos) return false;
    FileEntry entry{std::string(value.substr(0, bar)), 0};
    if (!SafeRelativeName(entry.FileName)) return false;
    char code = bar + 1 < value.size() ? value[bar + 1] : '\0';
    if (code >= '0' && code <= '9') entry.DestType = static_cast<int16_t>(code - '0');
    state_.FileList[static_cast<size_t>(*slot)] = std::move(entry);
    return true;
  }

  bool SafeRelativeName(const std::string& name) const {
    return StaysInside(name, lead_) && !NamesDevice(name, lead_);
  }

  InstallerState& state_;
  const common::LeadBytes& lead_;
  bool haveList_ = false;
};

}  // namespace

bool ParseSettingsText(std::string_view text, InstallerState& state, const common::LeadBytes& lead) {
  // A NUL ends a name for Windows: the file deleted would not be the one listed.
  if (text.find('\0') != std::string_view::npos) return false;
  // An editor saving as UTF-8 puts a byte-order mark before the first key.
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text.remove_prefix(kUtf8Mark.size());
  ListReader reader(state, lead);
  size_t start = 0;
  for (;;) {
    size_t end = text.find_first_of("\r\n", start);
    if (!reader.Line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) {
      return false;
    }
    if (end == std::string_view::npos) break;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return reader.Complete();
}

}  // namespace setup
