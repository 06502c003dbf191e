#pragma once
// Tells whether another copy of a program is running, through a named mutex
// held for the life of this object.
#include <string>

#include "common/win32/handles.h"

namespace win32 {

// Copies of a program in the user's session only, or in every session (one
// that changes the whole machine, as an installer does; it must run elevated).
enum class InstanceScope { session, machine };

class SingleInstance {
 public:
  explicit SingleInstance(const std::string& name, InstanceScope scope = InstanceScope::session);
  // True when another process already held the name when this one was made.
  bool AnotherIsRunning() const { return anotherIsRunning_; }

 private:
  OwnedHandle mutex_;
  bool anotherIsRunning_ = false;
};

}  // namespace win32
