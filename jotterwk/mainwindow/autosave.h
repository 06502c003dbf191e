#pragma once
// The autosave timer of the main window: one tick a minute, minuteCount, and
// the tick handler that presses Save All every saveEvery minutes.
#include <windows.h>

#include <cstdint>
#include <functional>

namespace jotterwk {

constexpr UINT_PTR kAutosaveTimerId = 201;
constexpr UINT kAutosaveIntervalMs = 60000;
constexpr const char* kTimerFailedText = "Sorry, cannot start timer. Autosave is disabled.";
constexpr const char* kTimerFailedTitle = "Jotterwick";
constexpr UINT kTimerFailedStyle = MB_OK | MB_ICONEXCLAMATION;  // 48

class Autosave {
 public:
  void Attach(HWND mainWindow) { window_ = mainWindow; }
  // Switches the timer on; on failure says so and leaves autosave off.
  bool Start();
  void Stop();
  bool running() const { return running_; }

  // The tick handler (WM_TIMER with kAutosaveTimerId). saveEnabled reads the
  // Save All button, saveAll runs its Click handler (which reports its own
  // failures). A failure of the tick's own steps switches autosave off.
  void timer_Timer(int16_t saveEvery, const std::function<bool()>& saveEnabled,
                   const std::function<void()>& saveAll);

  int16_t minuteCount = 0;

 private:
  void Fail();
  HWND window_ = nullptr;
  bool running_ = false;
};

}  // namespace jotterwk
