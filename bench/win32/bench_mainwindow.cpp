// The main window on the largest collection (32,767 notes, about 30 MB):
// loading and filling the go-to list against the floor of reading the file and
// adding the same titles, already sorted, to a combo box; and the store and
// refill of the Click handler after an edit, against the least that such a move
// must do to the controls; and Save All against writing and reading the same
// bytes plainly. The load is measured again on the same notes in a UTF-8
// file. Writes the (ANSI) data file it used to argv[1] for the start-up and
// memory benchmark.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/utf8_letters.h"
#include "bench/win32/bench_places.h"
#include "bench/win32/peak_memory.h"
#include "common/win32/seams.h"
#include "jotterwk/store/goto_list.h"
#include "jotterwk/mainwindow/main_window.h"
#include "jotterwk/res/resource.h"
#include "jotterwk/store/note_file.h"
#include "jotterwk/store/note_title.h"
#include "jotterwk/store/text_encoding.h"

namespace {

constexpr size_t kBytesPerNote = (30u << 20) / jotterwk::kMaxNotes;
constexpr int kRuns = 5;
constexpr int kMoves = 50;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Notes of lines of 40 to 100 characters, words of mixed case so the sorted
// list has real work.
std::vector<std::string> GenerateNotes() {
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> length(40, 100), letter(0, 25), upper(0, 5);
  std::vector<std::string> notes(jotterwk::kMaxNotes);
  for (auto& note : notes) {
    while (note.size() < kBytesPerNote) {
      if (!note.empty()) note += "\r\n";
      int n = length(random);
      for (int i = 0; i < n; ++i)
        note += i % 6 == 5 ? ' ' : static_cast<char>((upper(random) == 0 ? 'A' : 'a') + letter(random));
    }
  }
  return notes;
}

void WriteBytes(const std::string& path, const std::string& bytes, bool flush = false) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  if (flush) FlushFileBuffers(file);
  CloseHandle(file);
}

std::string ReadBytes(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  return bytes;
}

// Nothing is asked on these paths; an answer that quits would end the bench.
class NoQuestions : public seams::Asker {
 public:
  int Ask(HWND, const std::string& text, const std::string&, UINT) override {
    std::fprintf(stderr, "unexpected question: %s\n", text.c_str());
    return IDOK;
  }
};

HWND CreateSortedCombo(HWND parent) {
  return CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 0, 0, 100, 200, parent,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

double FloorSeconds(HWND combo, const std::string& path, const std::vector<std::string>& sortedTitles) {
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  auto start = Clock::now();
  std::string bytes = ReadBytes(path);
  SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
  for (size_t i = 0; i < sortedTitles.size(); ++i) {
    LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sortedTitles[i].c_str()));
    SendMessageA(combo, CB_SETITEMDATA, at, static_cast<LPARAM>(i));
  }
  SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
  return Seconds(start);
}

// The notes' titles in the order of the sorted list.
std::vector<std::string> SortedTitles(const std::vector<std::string>& notes) {
  std::vector<std::string> titles;
  for (const auto& note : notes) titles.push_back(jotterwk::NoteTitle(std::string_view(note).substr(0, 20), false));
  std::sort(titles.begin(), titles.end(), [](const std::string& a, const std::string& b) {
    return CompareStringA(GetUserDefaultLCID(), NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
  });
  return titles;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The least a move after an edit must do: read the edited text out of the
// editor, put the changed title in its sorted place, select the next entry and
// show its note. `combo` holds the sorted titles.
double MedianMoveFloorSeconds(HWND combo, HWND editor) {
  std::vector<double> moves;
  for (int move = 0; move < kMoves; ++move) {
    auto start = Clock::now();
    std::string text(static_cast<size_t>(GetWindowTextLengthA(editor)) + 1, '\0');
    GetWindowTextA(editor, text.data(), static_cast<int>(text.size()));
    int from = move * 1000 % jotterwk::kMaxNotes;
    char title[256] = {};
    if (SendMessageA(combo, CB_GETLBTEXTLEN, from, 0) < static_cast<LRESULT>(sizeof title))
      SendMessageA(combo, CB_GETLBTEXT, from, reinterpret_cast<LPARAM>(title));
    SendMessageA(combo, CB_DELETESTRING, from, 0);
    title[0] = 'Q';
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    SendMessageA(combo, CB_SETCURSEL, (from + 1000) % jotterwk::kMaxNotes, 0);
    SetWindowTextA(editor, text.c_str());
    moves.push_back(Seconds(start));
  }
  return Median(moves);
}

// From empty lists, as at start-up (and as the floor starts from an empty box).
double LoadSeconds(jotterwk::MainWindow& window, bool sorted) {
  window.State().prefs.bSorted = sorted;
  for (int list = 0; list < 2; ++list) {
    if (HWND combo = window.GoTo().Combo(list)) {
      for (LRESULT at = SendMessageA(combo, CB_GETCOUNT, 0, 0) - 1; at >= 0; --at)
        SendMessageA(combo, CB_SETITEMDATA, at, 0);
      SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    }
  }
  auto start = Clock::now();
  (void)jotterwk::LoadNotes(window.State().note);
  window.InitList();
  return Seconds(start);
}

// The best of runs of the two, taken in turns so that a passing load on the
// machine weighs on both alike.
template <typename Ours, typename Floor>
std::pair<double, double> BestInTurns(Ours&& ours, Floor&& floor) {
  double bestOurs = 1e9, bestFloor = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    bestFloor = std::min(bestFloor, floor());
    bestOurs = std::min(bestOurs, ours());
  }
  return {bestOurs, bestFloor};
}

// Save All after an edit: the editor's text stored, the file written and
// flushed, read back, and the list refilled.
double SaveAllSeconds(jotterwk::MainWindow& window) {
  HWND save = GetDlgItem(window.hwnd(), IDC_BTNSAVE);
  SendMessageA(window.Editor(), EM_SETSEL, 0, 0);
  SendMessageA(window.Editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Q"));
  if (!IsWindowEnabled(save)) std::fprintf(stderr, "the edit did not enable Save All\n");
  auto start = Clock::now();
  SendMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(IDC_BTNSAVE, BN_CLICKED), reinterpret_cast<LPARAM>(save));
  double seconds = Seconds(start);
  if (IsWindowEnabled(save)) std::fprintf(stderr, "Save All did not save\n");
  return seconds;
}

// Writing the same bytes to a file plainly and reading them back.
double PlainWriteAndReadSeconds(const std::string& path, const std::string& bytes) {
  auto start = Clock::now();
  WriteBytes(path, bytes);
  size_t read = ReadBytes(path).size();
  double seconds = Seconds(start);
  if (read != bytes.size()) std::fprintf(stderr, "the plain write did not read back\n");
  return seconds;
}

// The same write flushed to the disk, which Save All does for safety.
double FlushedWriteSeconds(const std::string& path, const std::string& bytes) {
  auto start = Clock::now();
  WriteBytes(path, bytes, true);
  return Seconds(start);
}

double MedianMoveSeconds(jotterwk::MainWindow& window) {
  std::vector<double> moves;
  HWND combo = window.GoTo().Active();
  for (int move = 0; move < kMoves; ++move) {
    // Edit the shown note's first line, so that its title changes.
    SendMessageA(window.Editor(), EM_SETSEL, 0, 0);
    SendMessageA(window.Editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Q"));
    int to = (window.GoTo().SelectedPosition() + 1000) % jotterwk::kMaxNotes;
    auto start = Clock::now();
    SendMessageA(combo, CB_SETCURSEL, to, 0);
    SendMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    moves.push_back(Seconds(start));
    if (window.State().note.notesChanged) std::fprintf(stderr, "the edit was not stored\n");
  }
  return Median(moves);
}


}  // namespace

int main(int argc, char** argv) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::string dir = argc > 1 ? argv[1] : std::string(temp) + "jw_bench";
  CreateDirectoryA(dir.c_str(), nullptr);
  std::string path = dir + "\\jotterwk.txt";

  std::vector<std::string> notes = GenerateNotes();
  const std::string ansiBytes = jotterwk::FormatNotes(notes, jotterwk::kMaxNotes - 1);
  WriteBytes(path, ansiBytes);
  const std::vector<std::string> titles = SortedTitles(notes);
  bench::WithUtf8Letters(notes);
  const std::string utf8Path = dir + "\\utf8.txt";
  WriteBytes(utf8Path, jotterwk::FormatDataFile(notes, jotterwk::kMaxNotes - 1, jotterwk::FileEncoding::kUtf8));
  const std::vector<std::string> utf8Titles = SortedTitles(notes);
  notes.clear();

  BenchPlaces places(dir);
  NoQuestions asker;
  seams::ScopedSeams scope({&asker, nullptr, nullptr, nullptr, &places});
  jotterwk::ProgramState state;
  jotterwk::MainWindow window(state, "");
  window.Create();

  HWND floorCombo = CreateSortedCombo(window.hwnd());
  auto [sortedLoad, floor] = BestInTurns([&] { return LoadSeconds(window, true); },
                                         [&] { return FloorSeconds(floorCombo, path, titles); });
  double move = MedianMoveSeconds(window);
  double moveFloor = MedianMoveFloorSeconds(floorCombo, window.Editor());
  const std::string plainPath = dir + "\\plain.txt", bytes = ReadBytes(path);
  auto [saveAll, plainSave] = BestInTurns([&] { return SaveAllSeconds(window); },
                                          [&] { return PlainWriteAndReadSeconds(plainPath, bytes); });
  double flushedWrite = 1e9;
  for (int run = 0; run < kRuns; ++run) flushedWrite = std::min(flushedWrite, FlushedWriteSeconds(plainPath, bytes));
  DeleteFileA(plainPath.c_str());
  double unsortedLoad = 1e9;
  for (int run = 0; run < kRuns; ++run) unsortedLoad = std::min(unsortedLoad, LoadSeconds(window, false));
  // The UTF-8 file in the data file's place for a while; the ANSI one back after.
  CopyFileA(utf8Path.c_str(), path.c_str(), FALSE);
  auto [utf8Load, utf8Floor] = BestInTurns([&] { return LoadSeconds(window, true); },
                                           [&] { return FloorSeconds(floorCombo, path, utf8Titles); });
  if (window.State().note.encoding != jotterwk::FileEncoding::kUtf8)
    std::fprintf(stderr, "the UTF-8 file was not read as UTF-8\n");
  WriteBytes(path, ansiBytes);
  DeleteFileA(utf8Path.c_str());
  DestroyWindow(floorCombo);

  std::printf("load_and_init_list_sorted_vs_floor: %.2f (aim <= 1.1; %.3f s vs %.3f s)\n", sortedLoad / floor,
              sortedLoad, floor);
  std::printf("load_and_init_list_unsorted_vs_floor: %.2f (aim <= 1.5; %.3f s)\n", unsortedLoad / floor,
              unsortedLoad);
  std::printf("load_and_init_list_sorted_utf8_vs_floor: %.2f (aim <= 1.1; %.3f s vs %.3f s)\n", utf8Load / utf8Floor,
              utf8Load, utf8Floor);
  std::printf("store_and_refill_after_edit_vs_floor: %.2f (aim <= 1.5; medians %.1f ms vs %.1f ms)\n",
              move / moveFloor, move * 1000, moveFloor * 1000);
  std::printf(
      "save_all_vs_plain_write_and_read: %.2f (aim <= 2.0; %.3f s vs %.3f s; the same write flushed to the disk "
      "alone: %.3f s)\n",
      saveAll / plainSave, saveAll, plainSave, flushedWrite);
  std::printf("peak memory of the main-window bench: %.0f MB (32,767 notes in a %.0f MB file)\n", PeakMemoryMb(),
              static_cast<double>(ReadBytes(path).size()) / (1 << 20));
  return 0;
}
