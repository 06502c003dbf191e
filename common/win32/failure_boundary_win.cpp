#include "common/win32/failure_boundary.h"

#include <utility>

namespace win32 {

namespace {
FailureHook& CurrentHook() {
  static FailureHook hook;
  return hook;
}
}  // namespace

FailureHook SetFailureHook(FailureHook hook) { return std::exchange(CurrentHook(), std::move(hook)); }

void RunFailureHook(const std::exception& failure) noexcept {
  try {
    if (CurrentHook()) CurrentHook()(failure);
  } catch (const seams::ProgramEnded& ended) {
    // A hook that ends the program (the note keeper's fatal error) ends it.
    seams::NoteProgramEnded(ended.exitCode);
  } catch (...) {
  }
}

}  // namespace win32
