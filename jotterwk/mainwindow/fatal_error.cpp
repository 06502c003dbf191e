#include "jotterwk/mainwindow/fatal_error.h"

#include <system_error>

namespace jotterwk {
namespace {

FatalErrorSource* currentSource = nullptr;

}  // namespace

FailureInfo DescribeFailure(const std::exception& failure) {
  if (const auto* system = dynamic_cast<const std::system_error*>(&failure))
    return {system->code().value(), system->what()};
  return {51, failure.what()};
}

void SetFatalErrorSource(FatalErrorSource* source) { currentSource = source; }

void FatalError(int32_t, const std::string&, const std::string&, bool) {
  // TODO(step 2): record, message, recovery file.
  seams::EndProgram(1);
}

}  // namespace jotterwk
