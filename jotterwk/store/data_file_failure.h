#pragma once
// A failure while reading or writing the data file. LoadNotes and SaveAll
// raise it; the main window reports it as a fatal error under moduleName.
#include <cstdint>
#include <exception>
#include <utility>

namespace jotterwk {

class DataFileFailure : public std::exception {
 public:
  // The failure cause, raised while moduleName ran.
  DataFileFailure(const char* moduleName, std::exception_ptr cause)
      : moduleName_(moduleName), cause_(std::move(cause)) {}
  // A failure of its own number and text, with no exception behind it.
  DataFileFailure(const char* moduleName, int32_t errorNum, const char* errorDesc)
      : moduleName_(moduleName), errorNum_(errorNum), errorDesc_(errorDesc) {}

  const char* what() const noexcept override { return errorDesc_; }
  const char* ModuleName() const noexcept { return moduleName_; }
  // Null for a failure of its own.
  const std::exception_ptr& Cause() const noexcept { return cause_; }
  int32_t ErrorNum() const noexcept { return errorNum_; }

 private:
  const char* moduleName_;
  std::exception_ptr cause_;
  int32_t errorNum_ = 0;
  const char* errorDesc_ = "data file failure";
};

}  // namespace jotterwk
