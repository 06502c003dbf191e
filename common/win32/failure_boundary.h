#pragma once
// Where a failure stops. Every handler's step runs under one of these, so no
// exception leaks into the system and a test's program end (ProgramEnded)
// always reaches the end of the call chain, as the real ExitProcess would.
#include <exception>
#include <functional>

#include "common/win32/seams.h"

namespace win32 {

// Stands for a failure that is no std::exception; says nothing of its own.
struct UnknownFailure : std::exception {
  const char* what() const noexcept override { return ""; }
};

// Runs step and gives back what it gives; when it fails, onFailure(failure)
// runs instead (from inside the catch, so it may rethrow) and gives back
// the result. A test's program end passes through.
template <typename Step, typename OnFailureHandler>
auto OnFailure(Step&& step, OnFailureHandler&& onFailure) -> decltype(step()) {
  try {
    return step();
  } catch (const seams::ProgramEnded&) {
    throw;
  } catch (const std::exception& failure) {
    return onFailure(failure);
  } catch (...) {
    return onFailure(UnknownFailure());
  }
}

// Runs one step whose failure is to be skipped silently.
template <typename Step>
void IgnoringFailures(Step&& step) {
  OnFailure(step, [](const std::exception&) {});
}

// What a program does with a failure that escaped a handler into a window
// procedure, a hook or a subclass procedure. By default it is dropped: the
// handler's step did not happen and the program goes on. Gives back the hook
// it replaced.
using FailureHook = std::function<void(const std::exception&)>;
FailureHook SetFailureHook(FailureHook hook);
void RunFailureHook(const std::exception& failure) noexcept;

// Runs a callback body where the system called us: a test's program end is
// noted (the message loops re-throw it), any other failure goes to the
// program's failure hook.
template <typename Body>
void Guarded(Body&& body) noexcept {
  try {
    body();
  } catch (const seams::ProgramEnded& ended) {
    seams::NoteProgramEnded(ended.exitCode);
  } catch (const std::exception& failure) {
    RunFailureHook(failure);
  } catch (...) {
    RunFailureHook(UnknownFailure());
  }
}

}  // namespace win32
