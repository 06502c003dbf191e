#include "jotterwk/mainwindow/autosave.h"

#include <exception>

#include "common/win32/failure_boundary.h"
#include "common/win32/seams.h"
#include "jotterwk/mainwindow/autosave_rule.h"

namespace jotterwk {

bool Autosave::Start() {
  if (window_ && SetTimer(window_, kAutosaveTimerId, kAutosaveIntervalMs, nullptr)) {
    running_ = true;
    return true;
  }
  Fail();
  return false;
}

void Autosave::Stop() {
  if (window_) /* ok = */ KillTimer(window_, kAutosaveTimerId);
  running_ = false;
}

void Autosave::Fail() {
  Stop();
  seams::Ask(window_, kTimerFailedText, kTimerFailedTitle, kTimerFailedStyle);
}

void Autosave::timer_Timer(int16_t saveEvery, const std::function<bool()>& saveEnabled,
                           const std::function<void()>& saveAll) {
  bool enabled = false;
  bool failed = false;
  win32::OnFailure([&] { enabled = saveEnabled(); },
                   [&](const std::exception&) {
                     Fail();
                     failed = true;
                   });
  if (failed) return;
  AutosaveTickResult tick = AutosaveTick(minuteCount, saveEvery, enabled);
  if (tick.save) saveAll();
  minuteCount = tick.minuteCount;
}

}  // namespace jotterwk
