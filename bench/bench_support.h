#pragma once
// Shared by the native benchmarks: timing and realistic note texts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>

#include "utf8_letters.h"

namespace bench {

constexpr int kRuns = 5;

// The fastest of a few runs, in seconds.
template <typename Work>
double FastestSeconds(Work&& work) {
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    auto start = std::chrono::steady_clock::now();
    work();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// `count` notes of about totalBytes together: CR LF separated lines of
// minLine to maxLine characters in words of lower-case letters.
inline std::vector<std::string> WordNotes(unsigned seed, size_t count, size_t totalBytes, int minLine, int maxLine,
                                          int maxWord) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lineLength(minLine, maxLine), wordLength(1, maxWord), letter('a', 'z');
  const size_t perNote = totalBytes / count;
  std::vector<std::string> notes(count);
  for (std::string& note : notes) {
    while (note.size() < perNote) {
      if (!note.empty()) note += "\r\n";
      size_t lineEnd = note.size() + static_cast<size_t>(lineLength(random));
      while (note.size() < lineEnd) {
        for (int i = wordLength(random); i > 0; --i) note += static_cast<char>(letter(random));
        note += ' ';
      }
    }
  }
  return notes;
}

// The reference of the data file benchmarks: a plain memchr split of the
// bytes into LF-ended lines, kept as views.
inline std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  while (at < end) {
    const char* newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
    if (!newline) newline = end;
    lines.emplace_back(at, static_cast<size_t>(newline - at));
    at = newline + 1;
  }
  return lines;
}

// Pages the process has touched for the first time so far (minor faults):
// each costs the kernel a fault and a page cleared, whoever asked for it.
inline long FirstTouchedPages() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The pages one run of the work touches for the first time.
template <typename Work>
long FirstTouchedPagesOf(Work&& work) {
  const long before = FirstTouchedPages();
  work();
  return FirstTouchedPages() - before;
}

// The process's peak resident memory beside the size of the data it worked
// on, which it holds at least twice (input and output).
inline void PrintPeakMemory(const char* name, size_t dataBytes) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024, dataMb = dataBytes / 1048576.0;
  std::printf("peak memory of %s: %.0f MB (%.2f x its %.1f MB of notes)\n", name, peakMb, peakMb / dataMb, dataMb);
}

}  // namespace bench
