#pragma once
// A listed file of an installation made a program and started, held
// suspended: a running program of the installation, whatever its name.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "common/win32/ansi.h"

namespace setup::testing {

class RunningProgram {
 public:
  explicit RunningProgram(const std::string& path) {
    char test[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, test, MAX_PATH);
    const std::string image = win32::DirectoryOf(test) + "\\jw_window_text.exe";
    EXPECT_TRUE(CopyFileA(image.c_str(), path.c_str(), FALSE));
    STARTUPINFOA startup{sizeof startup};
    std::string command = "\"" + path + "\"";
    EXPECT_TRUE(CreateProcessA(path.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               nullptr, &startup, &process_));
    CloseHandle(process_.hThread);
  }
  ~RunningProgram() { Quit(); }
  void Quit() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hProcess);
    process_.hProcess = nullptr;
  }

 private:
  PROCESS_INFORMATION process_{};
};

}  // namespace setup::testing
