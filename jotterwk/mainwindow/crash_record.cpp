#include "jotterwk/mainwindow/crash_record.h"

#include "jotterwk/store/side_files.h"

namespace jotterwk {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr size_t kRuleLength = 50;
constexpr const char* kModulePrefix = "Core dumped at module ";
constexpr const char* kErrorPrefix = "Error ";
constexpr const char* kRecoveryPrefix = "Unsaved notes were saved to ";
constexpr const char* kShownNoteRecoveryPrefix = "The shown note's unsaved text was saved to ";
constexpr const char* kRecoverySuffix = ".recovered";

}  // namespace

std::string CrashRecord(const CrashFacts& facts) {
  const std::string rule(kRuleLength, '-');
  std::string record;
  auto line = [&record](const std::string& text) { record.append(text).append(kLineEnd); };
  line(rule);
  line(facts.dateTime);
  line(kModulePrefix + facts.moduleName);
  line(kErrorPrefix + std::to_string(facts.errorNum) + ", " + facts.errorDesc);
  line("szNotesFilename=" + facts.szNotesFilename);
  line("currentNote=" + std::to_string(facts.currentNote));
  line("maxNote=" + std::to_string(facts.maxNote));
  if (!facts.recoveryFile.empty())
    line((facts.rescuedShownNoteOnly ? kShownNoteRecoveryPrefix : kRecoveryPrefix) + facts.recoveryFile);
  line(rule);
  return record;
}

std::string RecoveryFileName(const std::string& dataFile, int number) {
  return NumberedName(dataFile + kRecoverySuffix, number);
}

}  // namespace jotterwk
