#include "test_support.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <fstream>
#include <sstream>

#include "common/win32/window.h"

namespace testing_support {

int ScriptedAsker::Ask(HWND, const std::string& text, const std::string& title, UINT style) {
  questions_.push_back({text, title, style});
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected message box: [" << title << "] " << text << " (style " << style << ")";
    return IDCANCEL;
  }
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void RecordingEnder::End(UINT code) {
  ended = true;
  exitCode = code;
  throw seams::ProgramEnded(code);
}

INT_PTR RecordingShell::Execute(HWND owner, const std::string& verb, const std::string& file,
                                const std::string& parameters, const std::string& directory, int show) {
  calls.push_back({owner, verb, file, parameters, directory, show});
  size_t index = std::min(calls.size(), results.size()) - 1;
  return results.empty() ? 42 : results[index];
}

TempDir::TempDir() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  static int counter = 0;
  for (;;) {
    path_ = std::string(base) + "jwtest_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
    if (CreateDirectoryA(path_.c_str(), nullptr)) break;
  }
}

TempDir::~TempDir() {
  std::string from = path_ + std::string(1, '\0');
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationA(&operation);
}

bool TestPlaces::WindowsDirectory(std::string& out) {
  out = windowsDir;
  return !windowsDir.empty();
}

bool TestPlaces::SystemDirectory(std::string& out) {
  out = systemDir;
  return !systemDir.empty();
}

Seams::Seams() : scope_({&asker, &ender, &clock, &shell, &places}) { seams::ClearProgramEnded(); }

void Pump() { win32::PumpPendingMessages(); }

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace testing_support
