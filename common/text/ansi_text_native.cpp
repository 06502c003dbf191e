#include "common/text/ansi_text.h"

namespace common {

// Off Windows there is no ANSI code page: the tests give theirs explicitly.
const LeadBytes& AnsiLeadBytes() {
  static const LeadBytes none;
  return none;
}

}  // namespace common
