#pragma once
// A violated property ends the run: libFuzzer keeps the input that did it,
// and the line of the property shows in the log.
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void CheckAt(bool holds, const char* property, const char* file, int line) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s at %s:%d\n", property, file, line);
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(property) ::fuzz::CheckAt((property), #property, __FILE__, __LINE__)
