#include "jotterwk/mainwindow/autosave_rule.h"

namespace jotterwk {

AutosaveTickResult AutosaveTick(int16_t minuteCount, int16_t saveEvery, bool saveEnabled) {
  // The count never passes saveEvery (at most 32,767), so it cannot overflow.
  int16_t counted = static_cast<int16_t>(minuteCount < INT16_MAX ? minuteCount + 1 : INT16_MAX);
  if (counted < saveEvery) return {false, counted};
  return {saveEvery > 0 && saveEnabled, 0};
}

}  // namespace jotterwk
