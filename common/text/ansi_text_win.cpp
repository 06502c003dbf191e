#include <windows.h>

#include "common/text/ansi_text.h"

namespace common {

// The code page cannot change while the program runs: read once.
const LeadBytes& AnsiLeadBytes() {
  static const LeadBytes lead = [] {
    CPINFO info{};
    if (!GetCPInfo(CP_ACP, &info)) return LeadBytes();
    size_t ranges = 0;
    while (ranges < MAX_LEADBYTES / 2 && info.LeadByte[2 * ranges] != 0) ++ranges;
    return LeadBytes::FromRanges(info.LeadByte, ranges);
  }();
  return lead;
}

}  // namespace common
