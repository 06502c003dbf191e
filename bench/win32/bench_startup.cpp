// Start-up of jotterwk.exe on a small data file until its window shows,
// against Wine's notepad.exe opening the same file; and jotterwk.exe's peak
// memory on the largest data file.
// Usage: bench_startup jotterwk.exe small.txt large.txt
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "jotterwk/desktop/tray_icon.h"

namespace {

// Pairs of starts, each pair back to back in alternating order, so that a
// passing load on the machine weighs on both sides of a ratio alike.
constexpr int kPairs = 21;
using Clock = std::chrono::steady_clock;

struct Started {
  double seconds = -1;
  size_t peakBytes = 0;
};

// A killed process leaves its tray icon behind; removed as its close would,
// so that every start finds the same tray.
void RemoveTrayIcon(HWND window, UINT id) {
  NOTIFYICONDATAA icon{};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = window;
  icon.uID = id;
  /* removed = */ Shell_NotifyIconA(NIM_DELETE, &icon);
}

// Starts the command and waits for a visible top-level window of the class.
Started StartUntilShown(const std::string& command, const char* className, UINT trayIconId = 0) {
  STARTUPINFOA startup{sizeof startup};
  PROCESS_INFORMATION process{};
  std::string line = command;
  auto start = Clock::now();
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return {};
  Started result;
  HWND window = nullptr;
  for (int wait = 0; wait < 60000; ++wait) {
    window = FindWindowA(className, nullptr);
    if (window && IsWindowVisible(window)) {
      result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
    Sleep(1);
  }
  PROCESS_MEMORY_COUNTERS counters{sizeof counters};
  if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters)) result.peakBytes = counters.PeakWorkingSetSize;
  if (trayIconId && window) RemoveTrayIcon(window, trayIconId);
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
  StartUntilShown(jotterwk + argv[2], "JotterwickMain", jotterwk::kTrayIconId);
  StartUntilShown(notepad + argv[2], "Notepad");
  std::vector<double> ours, theirs, ratios;
  for (int pair = 0; pair < kPairs; ++pair) {
    double our = 0, their = 0;
    if (pair % 2 == 0) {
      our = StartUntilShown(jotterwk + argv[2], "JotterwickMain", jotterwk::kTrayIconId).seconds;
      their = StartUntilShown(notepad + argv[2], "Notepad").seconds;
    } else {
      their = StartUntilShown(notepad + argv[2], "Notepad").seconds;
      our = StartUntilShown(jotterwk + argv[2], "JotterwickMain", jotterwk::kTrayIconId).seconds;
    }
    if (our <= 0 || their <= 0) continue;  // a start that never showed its window
    ours.push_back(our);
    theirs.push_back(their);
    ratios.push_back(our / their);
  }
  if (ratios.empty()) {
    std::fprintf(stderr, "bench_startup: no start showed its window\n");
    return 1;
  }
  // The best starts show each program's cost without the machine's hiccups.
  const double ourBest = *std::min_element(ours.begin(), ours.end());
  const double theirBest = *std::min_element(theirs.begin(), theirs.end());
  std::printf(
      "startup_small_file_vs_notepad: %.2f (aim <= 1.0; median of %zu paired starts; medians %.0f ms vs %.0f ms; "
      "best %.0f ms vs %.0f ms = %.2f)\n",
      Median(ratios), ratios.size(), Median(ours) * 1000, Median(theirs) * 1000, ourBest * 1000, theirBest * 1000,
      ourBest / theirBest);

  WIN32_FILE_ATTRIBUTE_DATA large{};
  GetFileAttributesExA(argv[3], GetFileExInfoStandard, &large);
  double fileMb = (static_cast<double>(large.nFileSizeHigh) * 4294967296.0 + large.nFileSizeLow) / (1 << 20);
  Started big = StartUntilShown(jotterwk + argv[3], "JotterwickMain", jotterwk::kTrayIconId);
  double peakMb = static_cast<double>(big.peakBytes) / (1 << 20);
  std::printf("peak_memory_large_file_mb: %.0f (aim <= %.0f = 3 x %.0f MB file + 20 MB; start-up %.2f s)\n", peakMb,
              3 * fileMb + 20, fileMb, big.seconds);
  return 0;
}
