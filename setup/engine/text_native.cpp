#include "setup/engine/text.h"

namespace setup {

// Off Windows there is no ANSI code page: the tests give theirs explicitly.
const LeadBytes& AnsiLeadBytes() {
  static const LeadBytes none;
  return none;
}

}  // namespace setup
