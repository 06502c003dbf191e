// Start-up of jotterwk.exe on a small data file until its window shows,
// against Wine's notepad.exe opening the same file; where that time goes, from
// the program's own timing marks; and jotterwk.exe's peak memory on the largest
// data file beside its peak on an empty one. With a bare window program, also
// that floor: what showing one window with the same libraries costs.
// Usage: bench_startup jotterwk.exe small.txt large.txt empty.txt trace.txt [bare_window.exe]
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "jotterwk/desktop/tray_icon.h"

namespace {

// Rounds of starts (ours, notepad.exe's, the bare window's), each round back
// to back in alternating order, so that a passing load on the machine weighs
// on both sides of a ratio alike.
constexpr int kRounds = 21;
constexpr int kTracedStarts = 11;
constexpr int kMemoryStarts = 3;
using Clock = std::chrono::steady_clock;

struct Started {
  double seconds = -1;
  size_t peakBytes = 0;
  LONGLONG createdTicks = 0;  // QueryPerformanceCounter just before CreateProcess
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

// True once the trace file holds the mark.
bool TraceHas(const char* path, const char* mark) {
  std::ifstream trace(path);
  std::string line;
  while (std::getline(trace, line))
    if (line.find(mark) != std::string::npos) return true;
  return false;
}

// Starts the command and waits for a visible top-level window of the class;
// with a trace file, also for its first paint to be marked there.
Started StartUntilShown(const std::string& command, const char* className, UINT trayIconId = 0,
                        const char* tracePath = nullptr) {
  STARTUPINFOA startup{sizeof startup};
  PROCESS_INFORMATION process{};
  std::string line = command;
  Started result;
  LARGE_INTEGER created{};
  QueryPerformanceCounter(&created);
  result.createdTicks = created.QuadPart;
  auto start = Clock::now();
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return {};
  HWND window = nullptr;
  for (int wait = 0; wait < 60000; ++wait) {
    window = FindWindowA(className, nullptr);
    if (window && IsWindowVisible(window)) {
      result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
    Sleep(1);
  }
  for (int wait = 0; tracePath && window && wait < 3000 && !TraceHas(tracePath, "first_paint"); ++wait) Sleep(1);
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

// The start-up's steps as the timing marks show them, in milliseconds.
struct Breakdown {
  std::vector<std::pair<std::string, double>> steps;
};

// The steps of one traced start: from CreateProcess to each mark, less the
// time a "spent" line before the mark gives to a step of its own.
bool ReadTrace(const char* path, LONGLONG createdTicks, Breakdown& breakdown) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  const double toMs = 1000.0 / static_cast<double>(frequency.QuadPart);
  std::ifstream trace(path);
  std::string kind, name;
  long long ticks = 0, previous = createdTicks, spent = 0;
  std::string spentName;
  while (trace >> kind >> name >> ticks) {
    if (kind == "spent") {
      spent = ticks;
      spentName = name;
      continue;
    }
    if (!spentName.empty()) breakdown.steps.emplace_back(spentName, spent * toMs);
    breakdown.steps.emplace_back(name, (ticks - previous - spent) * toMs);
    previous = ticks;
    spent = 0;
    spentName.clear();
  }
  return !breakdown.steps.empty();
}

// Not a step: when the bench saw the window shown, from CreateProcess.
constexpr const char* kSeenShown = "window_seen_shown";

// Median of each step over traced starts of jotterwk.exe on the file.
std::vector<std::pair<std::string, double>> TracedStartup(const std::string& command, const char* tracePath,
                                                          int starts) {
  SetEnvironmentVariableA("JW_TIMING_TRACE", tracePath);
  std::map<std::string, std::vector<double>> samples;
  std::vector<std::string> order;
  for (int start = 0; start < starts; ++start) {
    DeleteFileA(tracePath);
    Started run = StartUntilShown(command, "JotterwickMain", jotterwk::kTrayIconId, tracePath);
    Breakdown breakdown;
    if (run.seconds <= 0 || !ReadTrace(tracePath, run.createdTicks, breakdown)) continue;
    for (const auto& [name, ms] : breakdown.steps) {
      if (!samples.count(name)) order.push_back(name);
      samples[name].push_back(ms);
    }
    if (!samples.count(kSeenShown)) order.push_back(kSeenShown);
    samples[kSeenShown].push_back(run.seconds * 1000);
  }
  SetEnvironmentVariableA("JW_TIMING_TRACE", nullptr);
  DeleteFileA(tracePath);
  std::vector<std::pair<std::string, double>> medians;
  for (const auto& name : order) medians.emplace_back(name, Median(samples[name]));
  return medians;
}

double FileMb(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path, GetFileExInfoStandard, &data);
  return (static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow) / (1 << 20);
}

// The median peak working set of starts on the file, in MB, and a start-up time.
double PeakMb(const std::string& command, double& seconds) {
  std::vector<double> peaks;
  for (int start = 0; start < kMemoryStarts; ++start) {
    Started run = StartUntilShown(command, "JotterwickMain", jotterwk::kTrayIconId);
    if (run.seconds <= 0) continue;
    peaks.push_back(static_cast<double>(run.peakBytes) / (1 << 20));
    seconds = run.seconds;
  }
  return peaks.empty() ? 0 : Median(peaks);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: bench_startup jotterwk.exe small.txt large.txt empty.txt trace.txt [bare.exe]\n");
    return 2;
  }
  std::string jotterwk = std::string("\"") + argv[1] + "\" ";
  std::string notepad = "notepad.exe ";
  const std::string bare = argc > 6 ? std::string("\"") + argv[6] + "\"" : std::string();
  auto startOurs = [&] { return StartUntilShown(jotterwk + argv[2], "JotterwickMain", jotterwk::kTrayIconId).seconds; };
  auto startNotepad = [&] { return StartUntilShown(notepad + argv[2], "Notepad").seconds; };
  auto startBare = [&] { return bare.empty() ? 1.0 : StartUntilShown(bare, "BareWindow").seconds; };
  // One start of each first, so that none pays for loading Wine's libraries.
  startOurs();
  startNotepad();
  startBare();
  std::vector<double> ours, theirs, bares, ratios;
  for (int round = 0; round < kRounds; ++round) {
    double our = 0, their = 0, bareSeconds = 0;
    if (round % 2 == 0) {
      our = startOurs();
      their = startNotepad();
      bareSeconds = startBare();
    } else {
      bareSeconds = startBare();
      their = startNotepad();
      our = startOurs();
    }
    if (our <= 0 || their <= 0 || bareSeconds <= 0) continue;  // a start that never showed its window
    ours.push_back(our);
    theirs.push_back(their);
    bares.push_back(bareSeconds);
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
      "startup_small_file_vs_notepad: %.2f (aim <= 0.9; median of %zu paired starts; medians %.0f ms vs %.0f ms; "
      "best %.0f ms vs %.0f ms = %.2f)\n",
      Median(ratios), ratios.size(), Median(ours) * 1000, Median(theirs) * 1000, ourBest * 1000, theirBest * 1000,
      ourBest / theirBest);
  if (!bare.empty()) {
    std::vector<double> bareRatios, oursOverBare;
    for (size_t i = 0; i < bares.size(); ++i) {
      bareRatios.push_back(bares[i] / theirs[i]);
      oursOverBare.push_back(ours[i] / bares[i]);
    }
    std::printf("# a bare window with the same libraries, manifest and icon against notepad.exe: %.2f (%.0f ms); "
                "jotterwk.exe against it: %.2f\n",
                Median(bareRatios), Median(bares) * 1000, Median(oursOverBare));
  }

  // Where the time of a start goes: medians of traced starts, each step from
  // the end of the one before (process_started: from CreateProcess).
  for (const auto& [file, label, starts] :
       {std::tuple{argv[2], "small", kTracedStarts}, std::tuple{argv[3], "large", kTracedStarts / 3}}) {
    double total = 0;
    for (const auto& [step, ms] : TracedStartup(jotterwk + file, argv[5], starts)) {
      std::printf("startup_%s_file_%s_ms: %.1f (median of %d traced starts)\n", label, step.c_str(), ms, starts);
      if (step != kSeenShown) total += ms;
    }
    std::printf("# %s file: the steps add up to %.0f ms\n", label, total);
  }

  const double fileMb = FileMb(argv[3]);
  double largeSeconds = 0, emptySeconds = 0;
  const double largePeak = PeakMb(jotterwk + argv[3], largeSeconds);
  const double emptyPeak = PeakMb(jotterwk + argv[4], emptySeconds);
  std::printf("peak_memory_large_file_mb: %.0f (the empty file: %.0f MB; start-up %.2f s)\n", largePeak, emptyPeak,
              largeSeconds);
  std::printf(
      "peak_memory_over_empty_file_vs_file_size: %.2f (aim <= 1.3; %.0f MB more than on the empty file, "
      "for a %.1f MB file; medians of %d starts)\n",
      (largePeak - emptyPeak) / fileMb, largePeak - emptyPeak, fileMb, kMemoryStarts);
  return 0;
}
