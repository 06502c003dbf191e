// Start-up of jotterwk.exe on a small data file until its window shows,
// against Wine's notepad.exe opening the same file; and jotterwk.exe's peak
// memory on the largest data file.
// Usage: bench_startup jotterwk.exe small.txt large.txt
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 7;
using Clock = std::chrono::steady_clock;

struct Started {
  double seconds = -1;
  size_t peakBytes = 0;
};

// Starts the command and waits for a visible top-level window of the class.
Started StartUntilShown(const std::string& command, const char* className) {
  STARTUPINFOA startup{sizeof startup};
  PROCESS_INFORMATION process{};
  std::string line = command;
  auto start = Clock::now();
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return {};
  Started result;
  for (int wait = 0; wait < 60000; ++wait) {
    HWND window = FindWindowA(className, nullptr);
    if (window && IsWindowVisible(window)) {
      result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
    Sleep(1);
  }
  PROCESS_MEMORY_COUNTERS counters{sizeof counters};
  if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters)) result.peakBytes = counters.PeakWorkingSetSize;
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: bench_startup jotterwk.exe small.txt large.txt\n");
    return 2;
  }
  std::string jotterwk = std::string("\"") + argv[1] + "\" ";
  std::string notepad = "notepad.exe ";
  // One start of each first, so that neither pays for loading Wine's libraries.
  StartUntilShown(jotterwk + argv[2], "JotterwickMain");
  StartUntilShown(notepad + argv[2], "Notepad");
  std::vector<double> ours, theirs;
  for (int run = 0; run < kRuns; ++run) {
    ours.push_back(StartUntilShown(jotterwk + argv[2], "JotterwickMain").seconds);
    theirs.push_back(StartUntilShown(notepad + argv[2], "Notepad").seconds);
  }
  double ourMedian = Median(ours), theirMedian = Median(theirs);
  std::printf("startup_small_file_vs_notepad: %.2f (aim <= 1.0; %.0f ms vs %.0f ms)\n", ourMedian / theirMedian,
              ourMedian * 1000, theirMedian * 1000);

  WIN32_FILE_ATTRIBUTE_DATA large{};
  GetFileAttributesExA(argv[3], GetFileExInfoStandard, &large);
  double fileMb = (static_cast<double>(large.nFileSizeHigh) * 4294967296.0 + large.nFileSizeLow) / (1 << 20);
  Started big = StartUntilShown(jotterwk + argv[3], "JotterwickMain");
  double peakMb = static_cast<double>(big.peakBytes) / (1 << 20);
  std::printf("peak_memory_large_file_mb: %.0f (aim <= %.0f = 3 x %.0f MB file + 20 MB; start-up %.2f s)\n", peakMb,
              3 * fileMb + 20, fileMb, big.seconds);
  return 0;
}
