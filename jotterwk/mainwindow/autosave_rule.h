#pragma once
// The autosave tick rule: count the minute; at saveEvery minutes save when
// there is something to save, and start a new period either way.
#include <cstdint>

namespace jotterwk {

struct AutosaveTickResult {
  bool save;
  int16_t minuteCount;  // after the tick
};

AutosaveTickResult AutosaveTick(int16_t minuteCount, int16_t saveEvery, bool saveEnabled);

}  // namespace jotterwk
