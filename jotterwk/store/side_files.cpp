#include "jotterwk/store/side_files.h"

namespace jotterwk {
namespace {

constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kOtherVersionSuffix = ".other";

}  // namespace

std::string BackupFileName(const std::string& dataFile, int number) {
  return dataFile + kBackupSuffix + std::to_string(number);
}

std::string OtherVersionFileName(const std::string& dataFile, int number) {
  return NumberedName(dataFile + kOtherVersionSuffix, number);
}

std::string NumberedName(const std::string& base, int number) {
  return number <= 1 ? base : base + "." + std::to_string(number);
}

}  // namespace jotterwk
