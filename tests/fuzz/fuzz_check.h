#pragma once
// A violated property ends the run: libFuzzer keeps the input that did it.
#include <cstdlib>

namespace fuzz {

inline void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace fuzz
