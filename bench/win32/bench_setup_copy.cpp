// CopyFiles on 200 files of mixed sizes (about 50 MB) against copying the same
// files with plain CopyFileA calls, in rounds into fresh directories, alternating which side goes first
// and keeping each side's best time; then the same over older copies of every
// file, which CopyFiles replaces through a temporary file beside each (the
// old copies kept aside until the run ends) and CopyFileA overwrites.
// Prints "CopyFiles vs CopyFileA: <reference time / our time> (aim: at least 0.9)"
// and "CopyFiles vs CopyFileA, replacing older copies: ...".
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/win32/peak_memory.h"
#include "common/win32/seams.h"
#include "common/win32/wide.h"
#include "setup/engine/file_copy.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/installer_ui.h"
#include "setup/engine/run_journal.h"

namespace {

constexpr int kFiles = 200;
constexpr int kRounds = 5;

// No window: the events between files are still pumped, as the setup window does.
class BenchUi : public setup::InstallerUi {
 public:
  HWND Owner() override { return nullptr; }
  void ShowFileName(const std::string&) override {}
  double BarWidth() override { return 4710; }
  double DoneWidth() override { return done_; }
  void SetDoneWidth(double twips) override { done_ = twips; }
  void ProcessPendingEvents() override {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  [[noreturn]] void EndInstaller(unsigned) override {
    std::printf("CopyFiles ended the installer\n");
    ExitProcess(1);
  }

 private:
  double done_ = 15;
};

// Any message means a file was not copied: the figure would be meaningless.
class CountingAsker : public seams::Asker {
 public:
  int Ask(HWND, const std::string& text, const std::string&, UINT) override {
    std::printf("unexpected message: %s\n", text.c_str());
    ++count;
    return IDOK;
  }
  int count = 0;
};

// Mostly small files, some medium, a few large: about 50 MB.
size_t SizeOf(int index) {
  if (index % 40 == 0) return 4u << 20;
  if (index % 4 == 0) return (200u << 10) + (index * 15485863u) % (800u << 10);
  return (4u << 10) + (index * 7919u) % (60u << 10);
}

std::string TempRoot() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  return std::string(base) + "kw_bench_" + std::to_string(GetCurrentProcessId()) + "\\";
}

void WriteTestFile(const std::string& path, size_t size, int seed) {
  std::vector<char> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) & 0xFF);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

void RemoveTree(const std::string& directory, const std::vector<std::string>& names) {
  for (const std::string& name : names) DeleteFileA((directory + name).c_str());
  RemoveDirectoryA(directory.c_str());
}

// A copy of the source at the destination, dated a year before it: the
// newer-file rule replaces it.
void PlaceOlderCopy(const std::string& source, const std::string& destination) {
  CopyFileA(source.c_str(), destination.c_str(), FALSE);
  HANDLE file = CreateFileA(destination.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  FILETIME written{};
  GetFileTime(file, nullptr, nullptr, &written);
  ULARGE_INTEGER time{{written.dwLowDateTime, written.dwHighDateTime}};
  time.QuadPart -= 365ull * 24 * 3600 * 10000000;
  written = {time.LowPart, time.HighPart};
  SetFileTime(file, nullptr, nullptr, &written);
  CloseHandle(file);
}

template <typename Run>
double Seconds(Run run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const std::string root = TempRoot();
  const std::string source = root + "source\\";
  CreateDirectoryA(root.c_str(), nullptr);
  CreateDirectoryA(source.c_str(), nullptr);
  std::vector<std::string> names;
  size_t total = 0;
  for (int i = 1; i <= kFiles; ++i) {
    names.push_back("file" + std::to_string(i) + ".bin");
    WriteTestFile(source + names.back(), SizeOf(i), i);
    total += SizeOf(i);
  }

  CountingAsker asker;
  seams::ScopedSeams scope({&asker, nullptr, nullptr, nullptr, nullptr});
  double reference[2] = {1e9, 1e9}, ours[2] = {1e9, 1e9};  // fresh, replacing
  for (int replacing = 0; replacing < 2; ++replacing) {
    for (int round = 0; round < kRounds; ++round) {
      const std::string plainDir = root + "plain" + std::to_string(round) + "\\";
      const std::string programDir = root + "program" + std::to_string(round) + "\\";
      CreateDirectoryA(plainDir.c_str(), nullptr);
      CreateDirectoryA(programDir.c_str(), nullptr);
      if (replacing) {
        for (const std::string& name : names) {
          PlaceOlderCopy(source + name, plainDir + name);
          PlaceOlderCopy(source + name, programDir + name);
        }
      }
      auto plain = [&] {
        for (const std::string& name : names) CopyFileA((source + name).c_str(), (plainDir + name).c_str(), FALSE);
      };
      setup::InstallerState state;
      state.AppPath = win32::Widen(source);
      state.ProgramDir = win32::Widen(programDir);
      state.FileList.push_back({});
      for (const std::string& name : names) state.FileList.push_back({name, 1});
      BenchUi ui;
      setup::RunJournal journal;
      auto engine = [&] {
        setup::CopyFiles(state, ui, journal);
        journal.Keep();  // the run ends: the old copies kept aside go
      };
      // Alternating which side goes first evens out what the file cache does.
      if (round % 2 == 0) {
        reference[replacing] = std::min(reference[replacing], Seconds(plain));
        ours[replacing] = std::min(ours[replacing], Seconds(engine));
      } else {
        ours[replacing] = std::min(ours[replacing], Seconds(engine));
        reference[replacing] = std::min(reference[replacing], Seconds(plain));
      }
      RemoveTree(plainDir, names);
      RemoveTree(programDir, names);
    }
  }
  RemoveTree(source, names);
  RemoveDirectoryA(root.c_str());

  std::printf("files: %d, %.1f MB; best of %d: CopyFileA %.3f s, CopyFiles %.3f s\n", kFiles,
              static_cast<double>(total) / (1 << 20), kRounds, reference[0], ours[0]);
  std::printf("CopyFiles vs CopyFileA: %.2f (aim: at least 0.9)\n", reference[0] / ours[0]);
  std::printf("replacing older copies: CopyFileA %.3f s, CopyFiles %.3f s\n", reference[1], ours[1]);
  std::printf("CopyFiles vs CopyFileA, replacing older copies: %.2f (aim: at least 0.9)\n", reference[1] / ours[1]);
  std::printf("peak memory of the copy bench: %.0f MB (files of %.1f MB)\n", PeakMemoryMb(),
              static_cast<double>(total) / (1 << 20));
  return asker.count == 0 ? 0 : 1;
}
