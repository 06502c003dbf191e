#pragma once
// The places the note keeper's main window reads under a benchmark: its
// program directory (the crash log's, the settings' neighbour) is the bench's own.
#include <string>

#include "common/win32/seams.h"

class BenchPlaces : public seams::Places {
 public:
  explicit BenchPlaces(std::string dir) : dir_(std::move(dir)) {}
  std::string ProgramDir() override { return dir_; }
  std::string ProgramPath() override { return dir_ + "\\jotterwk.exe"; }
  bool WindowsDirectory(std::string&) override { return false; }
  bool SystemDirectory(std::string&) override { return false; }
  std::string StartMenuPrograms() override { return {}; }
  std::string UserAppData() override { return {}; }

 private:
  std::string dir_;
};
