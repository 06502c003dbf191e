#include "options_host_fake.h"

namespace jotterwk::testing {

RecordingOptionsHost::RecordingOptionsHost()
    : main_(CreateWindowExA(0, "STATIC", "Jotterwick", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 245, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr)) {}

RecordingOptionsHost::~RecordingOptionsHost() {
  if (IsWindow(main_)) DestroyWindow(main_);
}

bool RecordingOptionsHost::CloseForReopening() {
  Record("CloseForReopening");
  if (closeKeepsWindow) return false;
  DestroyWindow(main_);
  return true;
}

}  // namespace jotterwk::testing
