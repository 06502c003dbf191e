#include "common/win32/single_instance.h"

namespace win32 {

SingleInstance::SingleInstance(const std::string& name)
    : mutex_(CreateMutexA(nullptr, FALSE, ("Local\\" + name).c_str())) {
  anotherIsRunning_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace win32
