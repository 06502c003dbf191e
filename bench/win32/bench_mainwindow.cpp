// The main window on the largest collection (32,767 notes, about 30 MB):
// loading and filling the go-to list against the floor of reading the file and
// adding the same titles, already sorted, to a combo box; and the store and
// refill of the Click handler after an edit, against the least that such a move
// must do to the controls. Writes the data file it used to argv[1] for the
// start-up and memory benchmark.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/win32/bench_places.h"
#include "bench/win32/peak_memory.h"
#include "common/win32/seams.h"
#include "jotterwk/mainwindow/goto_list.h"
#include "jotterwk/mainwindow/main_window.h"
#include "jotterwk/store/note_file.h"
#include "jotterwk/store/note_title.h"

namespace {

constexpr size_t kBytesPerNote = (30u << 20) / jotterwk::kMaxNotes;
constexpr int kRuns = 3;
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

void WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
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
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    auto start = Clock::now();
    std::string bytes = ReadBytes(path);
    SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
    for (size_t i = 0; i < sortedTitles.size(); ++i) {
      LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sortedTitles[i].c_str()));
      SendMessageA(combo, CB_SETITEMDATA, at, static_cast<LPARAM>(i));
    }
    SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
    best = std::min(best, Seconds(start));
  }
  return best;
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

double LoadSeconds(jotterwk::MainWindow& window, bool sorted) {
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    window.State().prefs.bSorted = sorted;
    auto start = Clock::now();
    jotterwk::LoadNotes(window.State().note, window);
    window.InitList();
    best = std::min(best, Seconds(start));
  }
  return best;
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
  WriteBytes(path, jotterwk::FormatNotes(notes, jotterwk::kMaxNotes - 1));
  std::vector<std::string> titles;
  for (const auto& note : notes) titles.push_back(jotterwk::NoteTitle(std::string_view(note).substr(0, 20), false));
  std::sort(titles.begin(), titles.end(), [](const std::string& a, const std::string& b) {
    return CompareStringA(GetUserDefaultLCID(), NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
  });
  notes.clear();

  BenchPlaces places(dir);
  NoQuestions asker;
  seams::ScopedSeams scope({&asker, nullptr, nullptr, nullptr, &places});
  jotterwk::ProgramState state;
  jotterwk::MainWindow window(state, "");
  window.Create();

  HWND floorCombo = CreateSortedCombo(window.hwnd());
  double floor = FloorSeconds(floorCombo, path, titles);
  double sortedLoad = LoadSeconds(window, true);
  double move = MedianMoveSeconds(window);
  double moveFloor = MedianMoveFloorSeconds(floorCombo, window.Editor());
  DestroyWindow(floorCombo);
  double unsortedLoad = LoadSeconds(window, false);

  std::printf("load_and_init_list_sorted_vs_floor: %.2f (aim <= 1.5; %.3f s vs %.3f s)\n", sortedLoad / floor,
              sortedLoad, floor);
  std::printf("load_and_init_list_unsorted_vs_floor: %.2f (aim <= 1.5; %.3f s)\n", unsortedLoad / floor,
              unsortedLoad);
  std::printf("store_and_refill_after_edit_vs_floor: %.2f (medians %.1f ms vs %.1f ms; aim: under 50 ms)\n",
              move / moveFloor, move * 1000, moveFloor * 1000);
  std::printf("peak memory of the main-window bench: %.0f MB (32,767 notes in a %.0f MB file)\n", PeakMemoryMb(),
              static_cast<double>(ReadBytes(path).size()) / (1 << 20));
  return 0;
}
