#include "common/win32/single_instance.h"

namespace win32 {

SingleInstance::SingleInstance(const std::string& name, InstanceScope scope)
    : mutex_(CreateMutexA(nullptr, FALSE, ((scope == InstanceScope::machine ? "Global\\" : "Local\\") + name).c_str())) {
  // An elevated copy's mutex is one this user's unelevated copy may not
  // open: refused, it is another copy all the same.
  const DWORD error = GetLastError();
  anotherIsRunning_ = mutex_ ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
}

}  // namespace win32
