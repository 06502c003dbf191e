// Typing into the real main window: the time per typed character in a 5 MB
// note against the same in a 1 KB note, in one window and one run. Each
// character goes the way a key's character goes: queued to the editor, seen
// by the key map, filtered, inserted, and the change handler run. Wine's
// word-wrapping edit control itself takes time that grows with its text, so
// the same typing into a bare edit control of the same style and text is the
// floor: what the window adds on top of it must not grow with the note.
// The windows stay hidden: painting is the same few lines for either note.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/win32/bench_places.h"
#include "common/win32/seams.h"
#include "jotterwk/mainwindow/main_window.h"
#include "jotterwk/store/note_file.h"

namespace {

constexpr size_t kSmallNote = 1 << 10;
constexpr size_t kLargeNote = 5 << 20;
constexpr int kCharacters = 40;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

// Lines of 40 to 100 characters in short words.
std::string NoteOf(size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(40, 100), letter(0, 25);
  std::string note;
  while (note.size() < bytes) {
    if (!note.empty()) note += "\r\n";
    int n = length(random);
    for (int i = 0; i < n; ++i) note += i % 6 == 5 ? ' ' : static_cast<char>('a' + letter(random));
  }
  note.resize(bytes);
  return note;
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Seconds per character typed at the end of the editor's text.
double SecondsPerCharacter(HWND editor) {
  const int end = GetWindowTextLengthA(editor);
  SendMessageA(editor, EM_SETSEL, end, end);
  // The first character marks the note changed; the rest is the steady cost.
  PostMessageA(editor, WM_CHAR, 'x', 1);
  Pump();
  auto start = Clock::now();
  for (int i = 0; i < kCharacters; ++i) {
    PostMessageA(editor, WM_CHAR, 'a' + i % 26, 1);
    Pump();
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / kCharacters;
}

// A bare edit control made as the main window makes its editor.
HWND BareEditor(HWND parent, HWND like, const std::string& text) {
  RECT place{};
  GetWindowRect(like, &place);
  HWND editor = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", static_cast<DWORD>(GetWindowLongA(like, GWL_STYLE)), 0,
                                0, place.right - place.left, place.bottom - place.top, parent, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  SendMessageA(editor, WM_SETFONT, SendMessageA(like, WM_GETFONT, 0, 0), FALSE);
  SendMessageA(editor, EM_SETLIMITTEXT, 0, 0);
  SetWindowTextA(editor, text.c_str());
  return editor;
}

// The fastest of a few rounds in the note at the position and in a bare
// editor holding the same text, the two taking turns so that whatever else
// the machine does falls on both alike.
struct Fastest {
  double inNote = 1e9, inBare = 1e9;
};
Fastest TypingIn(jotterwk::MainWindow& window, int position, const std::string& text) {
  window.SelectPosition(position);
  Pump();
  HWND bare = BareEditor(window.hwnd(), window.Editor(), text);
  Fastest fastest;
  for (int round = 0; round < kRounds; ++round) {
    fastest.inNote = std::min(fastest.inNote, SecondsPerCharacter(window.Editor()));
    fastest.inBare = std::min(fastest.inBare, SecondsPerCharacter(bare));
  }
  DestroyWindow(bare);
  return fastest;
}

}  // namespace

int main() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::string dir = std::string(temp) + "jw_bench_typing";
  CreateDirectoryA(dir.c_str(), nullptr);
  std::string path = dir + "\\jotterwk.txt";
  const std::string small = NoteOf(kSmallNote, 1), large = NoteOf(kLargeNote, 2);
  {
    std::string bytes = jotterwk::FormatNotes({small, large}, 1);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  BenchPlaces places(dir);
  seams::ScopedSeams scope({nullptr, nullptr, nullptr, nullptr, &places});
  jotterwk::ProgramState state;
  jotterwk::MainWindow window(state, "");
  window.Create();
  Pump();
  // Unsorted: the small note is at position 0, the large one at 1.
  const Fastest inSmall = TypingIn(window, 0, small), inLarge = TypingIn(window, 1, large);
  std::printf("typing_5mb_note_vs_1kb_note: %.2f (aim <= 1.2; %.2f ms vs %.2f ms per character; "
              "a bare edit control alone: %.2f)\n",
              inLarge.inNote / inSmall.inNote, inLarge.inNote * 1000, inSmall.inNote * 1000,
              inLarge.inBare / inSmall.inBare);
  std::printf("typing_5mb_note_vs_bare_edit_control: %.2f (aim <= 1.2; %.2f ms vs %.2f ms per character)\n",
              inLarge.inNote / inLarge.inBare, inLarge.inNote * 1000, inLarge.inBare * 1000);
  window.Tray().DestroyIcon();
  DeleteFileA(path.c_str());
  return 0;
}
