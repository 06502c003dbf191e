// A soak run of the real note keeper: starts jotterwk.exe on a data file,
// performs a seeded pseudo-random sequence of user actions through the paths
// the user's input takes (button clicks, menu commands, typed characters and
// keys posted to the program's queue, window commands), answers the questions
// it expects, and keeps a model of the notes. After every step it compares the
// editor, the go-to list and the buttons with the model; after every save it
// compares the data file byte for byte. Any difference, a question it did not
// expect, a "Fatal Error!" box or an early end of the program fails the run.
//
// usage: jw_soak_driver <jotterwk.exe> <work directory> <actions> <seed>
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "jotterwk/find/find_ids.h"
#include "jotterwk/res/resource.h"
#include "jotterwk/settings/settings_ids.h"

namespace {

constexpr const char* kMainClass = "JotterwickMain";
constexpr const char* kConfirmationTitle = "Jotterwick Confirmation";
constexpr const char* kFatalTitle = "Fatal Error!";
constexpr const char* kDeleteQuestion = "Are you sure you want to delete this note?";
constexpr const char* kExitQuestion = "Are you sure you want to exit Jotterwick?";
constexpr const char* kSaveQuestion = "Save changes made to notes?";
constexpr const char* kOptionsCaption = "Jotterwick Options";
constexpr const char* kFindCaption = "Find";
constexpr const char* kNoMoreCaption = "Find - no more occurrences found";
constexpr UINT kTrayCallback = WM_MOUSEMOVE;
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr DWORD kSettleTimeoutMs = 10000;

// A mismatch between the program and the model, or a failure of the program.
struct SoakFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) { throw SoakFailure(what); }

std::string Visible(const std::string& text, size_t limit = 120) {
  std::string out;
  for (unsigned char c : text) {
    if (out.size() >= limit) return out + "...";
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// --- The model of the note keeper -------------------------------------------

// Case folding of the ANSI code page, byte by byte, as a case-ignoring search does.
std::array<unsigned char, 256> FoldTable() {
  std::array<unsigned char, 256> folded{};
  for (int c = 0; c < 256; ++c) {
    char in = static_cast<char>(c), out = in;
    if (LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, &in, 1, &out, 1) != 1) out = in;
    folded[c] = static_cast<unsigned char>(out);
  }
  return folded;
}

int CompareTitles(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) - CSTR_EQUAL;
}

std::string TrimTrailingSpaces(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Serialise(const std::vector<std::string>& notes) {
  std::string bytes;
  for (size_t i = 0; i < notes.size(); ++i) {
    bytes += notes[i] + "\r\n";
    if (i + 1 < notes.size()) bytes += "###\r\n";
  }
  return bytes;
}

// Reading back as the data file's format says: lines end at CR LF or a lone CR,
// a line of exactly "###" separates notes, a zero-length file gives two empty notes.
std::vector<std::string> Parse(const std::string& bytes) {
  if (bytes.empty()) return {"", ""};
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c == '\r') {
      lines.push_back(line);
      line.clear();
      i += (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    line += c;
    ++i;
  }
  if (!line.empty()) lines.push_back(line);
  std::vector<std::string> notes{""};
  bool startOfNote = true;
  for (const auto& l : lines) {
    if (l == "###") {
      notes.emplace_back();
      startOfNote = true;
      continue;
    }
    if (!startOfNote) notes.back() += "\r\n";
    notes.back() += l;
    startOfNote = false;
  }
  return notes;
}

struct Model {
  std::vector<std::string> notes;
  int currentNote = 0, currentPos = 0, deletedIndex = 0;
  std::string deletedText;
  bool noteCreated = false, notesChanged = false, saveEnabled = false, undeleteShown = false;
  bool reselecting = false;
  std::string editor;
  bool sorted = false;
  // The go-to list: the note at each position and the title its entry got
  // when it was added (titles change only when the list is filled).
  std::vector<int> order;
  std::vector<std::string> titles;
  int selected = -1;
  bool fieldTyped = false;
  std::string label;
  bool firstEnabled = false, lastEnabled = false;

  // Preferences (the store's defaults, nothing stored yet).
  bool confirmDelete = true, confirmClose = true, saveOnExit = true, saveOnMin = false, onTop = false;
  bool showInSystray = true, showInTaskbar = false;

  enum class Presence { normal, minimised, hidden } presence = Presence::normal;

  // Find window.
  bool findVisible = false, findAllNotes = false;
  std::string lastFindText;
  int findStart = 0;
  std::string findCaption = kFindCaption;
  std::vector<std::pair<std::string, int>> found;  // title, go-to position
  std::optional<std::pair<int, int>> editorSelection;

  std::string fileBytes;
  int saves = 0;
  std::function<void()> onFileWritten;

  int maxNote() const { return static_cast<int>(notes.size()) - 1; }

  std::string Title(int note) const {
    std::string text = notes[note].substr(0, 20);
    text = text.substr(0, text.find('\r'));
    text = text.substr(0, 20);
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) text.clear();
    else text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.empty()) return noteCreated ? "<new>" : "<no title>";
    return text;
  }
  std::string EntryTitle(int position) const {
    return titles[position];
  }
  std::string FieldText() const {
    if (fieldTyped) return "?typed";
    return selected >= 0 ? EntryTitle(selected) : "";
  }

  void EditorChanged() {
    if (editor != notes[currentNote]) {
      notesChanged = true;
      saveEnabled = true;
    }
  }

  // Where the sorted list puts a new entry: after every title before it,
  // equal titles in note order.
  int SortedPlace(const std::string& title, int note) const {
    int place = 0;
    while (place < static_cast<int>(titles.size())) {
      int result = CompareTitles(titles[place], title);
      if (result > 0 || (result == 0 && order[place] > note)) break;
      ++place;
    }
    return place;
  }

  // The list refilled as the program does it: a first fill sorts all titles
  // (equal ones in note order); later fills take out the entries of the run
  // of notes whose titles changed and add them again one by one, each at its
  // sorted place.
  bool mirrorValid = false;
  void FillList() {
    std::vector<std::string> after;
    for (int i = 0; i <= maxNote(); ++i) after.push_back(Title(i));
    if (!mirrorValid || titles.empty()) {
      Rebuild(after);
    } else {
      std::vector<std::string> before(order.size());
      for (size_t p = 0; p < order.size(); ++p) before[order[p]] = titles[p];
      size_t common = std::min(before.size(), after.size()), prefix = 0, suffix = 0;
      while (prefix < common && before[prefix] == after[prefix]) ++prefix;
      while (suffix < common - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
      const int first = static_cast<int>(prefix);
      const int removed = static_cast<int>(before.size() - prefix - suffix);
      const int added = static_cast<int>(after.size() - prefix - suffix);
      if (removed + added > 256) {
        Rebuild(after);
      } else {
        for (int p = static_cast<int>(order.size()) - 1; p >= 0; --p) {
          if (order[p] >= first && order[p] < first + removed) {
            order.erase(order.begin() + p);
            titles.erase(titles.begin() + p);
          }
        }
        for (int& note : order)
          if (note >= first + removed) note += added - removed;
        for (int note = first; note < first + added; ++note) {
          int place = sorted ? SortedPlace(after[note], note) : note;
          order.insert(order.begin() + place, note);
          titles.insert(titles.begin() + place, after[note]);
        }
      }
    }
    selected = -1;
    fieldTyped = false;
  }

  void Rebuild(const std::vector<std::string>& byNote) {
    order.clear();
    for (int i = 0; i <= maxNote(); ++i) order.push_back(i);
    if (sorted) {
      std::stable_sort(order.begin(), order.end(),
                       [&](int a, int b) { return CompareTitles(byNote[a], byNote[b]) < 0; });
    }
    titles.clear();
    for (int note : order) titles.push_back(byNote[note]);
    mirrorValid = true;
  }

  void ShowNoteAt(int p) {
    currentNote = order[p];
    editor = notes[currentNote];
    editorSelection.reset();
    currentPos = p;
    label = std::to_string(p + 1) + " of " + std::to_string(maxNote() + 1);
    firstEnabled = p != 0;
    lastEnabled = p != maxNote();
  }

  void Click() {
    int p = selected;
    if (notesChanged && currentNote != deletedIndex && !reselecting) {
      notes[currentNote] = TrimTrailingSpaces(editor);
      notesChanged = false;
      FillList();
      reselecting = true;
      Select(p);
      reselecting = false;
      return;
    }
    reselecting = false;
    deletedIndex = -1;
    if (p >= 0) ShowNoteAt(p);
  }

  void Select(int p) {
    if (p == selected) return;
    selected = p;
    fieldTyped = false;
    Click();
  }

  void InitList() {
    mirrorValid = false;
    FillList();
    Select(0);
  }

  void CreateNote(const std::string& text) {
    notes.push_back(text);
    noteCreated = true;
    int note = maxNote();
    const std::string title = Title(note);
    int place = sorted ? SortedPlace(title, note) : static_cast<int>(order.size());
    order.insert(order.begin() + place, note);
    titles.insert(titles.begin() + place, title);
    if (selected >= place) ++selected;
    Select(place);
    // The note left was stored and its entry may have moved: New shows the new note.
    if (currentNote != note) {
      for (int position = 0; position <= maxNote(); ++position)
        if (order[position] == note) Select(position);
    }
    editorSelection.reset();
  }

  void WriteFile() {
    notes[currentNote] = TrimTrailingSpaces(editor);
    fileBytes = Serialise(notes);
    ++saves;
    if (onFileWritten) onFileWritten();
  }

  void SaveAllButton() {
    bool showedNew = FieldText() == "<new>";
    int p = selected;
    WriteFile();
    const int shown = currentNote;
    const std::string written = notes[currentNote];
    notes = Parse(fileBytes);
    // What was written is not stored again by the selection below.
    notesChanged = false;
    FillList();
    if (showedNew && sorted) {
      for (int position = 0; position <= maxNote(); ++position)
        if (order[position] == maxNote()) p = position;
    }
    // The note being typed came back as written: it stays shown, and the
    // editor keeps its text (trailing spaces too) and selection.
    const bool cameBack = shown <= maxNote() && notes[shown] == written;
    const std::string typed = editor;
    const auto typedSelection = editorSelection;
    if (cameBack && p >= 0) {
      for (int position = 0; position <= maxNote(); ++position)
        if (order[position] == shown) p = position;
    } else if (!cameBack && p < 0) {
      // Nothing selected: the note now at the shown index is shown afresh.
      const int now = std::min(shown, maxNote());
      for (int position = 0; position <= maxNote(); ++position)
        if (order[position] == now) p = position;
    }
    Select(p);
    if (cameBack) {
      editor = typed;
      editorSelection = typedSelection;
    }
    saveEnabled = false;
  }

  void Delete() {
    deletedText = editor;
    undeleteShown = true;
    notesChanged = true;
    saveEnabled = true;
    if (maxNote() > 0) {
      notes.erase(notes.begin() + currentNote);
      int p = selected >= 0 ? selected : currentPos;
      deletedIndex = currentNote;
      FillList();
      int position = p <= maxNote() ? p : p - 1;
      Select(std::max(position, 0));
    } else {
      notes[0].clear();
      deletedIndex = 0;
      titles[0] = "<new>";
      selected = 0;
      Click();
    }
  }

  void Undelete() {
    CreateNote(deletedText);
    // The note brought back is a change to save, the file may not hold it.
    if (!deletedText.empty()) notesChanged = saveEnabled = true;
    undeleteShown = false;
  }

  void Minimise() {
    presence = showInTaskbar ? Presence::minimised : Presence::hidden;
    if (saveOnMin) SaveAllButton();
  }

  // The window made anew: note state reset and read from the file again.
  void Reopen() {
    notes = Parse(fileBytes);
    currentNote = currentPos = 0;
    deletedIndex = 0;
    deletedText.clear();
    noteCreated = notesChanged = saveEnabled = undeleteShown = false;
    presence = Presence::normal;
    InitList();
  }

  // Find next, as the Find window's button runs it.
  // False when a This-note search found nothing (the focus then stays put).
  bool FindNext(const std::string& text, const std::array<unsigned char, 256>& fold) {
    auto folded = [&](std::string s) {
      for (auto& c : s) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
      return s;
    };
    if (!findAllNotes) {
      int start = text != lastFindText ? 1 : findStart;
      size_t at = start >= 1 ? folded(editor).find(folded(text), static_cast<size_t>(start - 1)) : std::string::npos;
      if (start < 1) at = folded(editor).find(folded(text));
      if (at == std::string::npos) {
        findCaption = kNoMoreCaption;
        findStart = 1;
        return false;
      }
      findCaption = kFindCaption;
      lastFindText = text;
      findStart = static_cast<int>(at) + 1 + static_cast<int>(text.size());
      editorSelection = {static_cast<int>(at), static_cast<int>(at + text.size())};
      return true;
    }
    found.clear();
    for (int k = 0; k <= maxNote(); ++k) {
      int note = order[k];
      if (folded(notes[note]).find(folded(text)) != std::string::npos) found.emplace_back(Title(note), k);
    }
    return true;
  }
};

// --- Reaching the program ----------------------------------------------------

struct ProgramWindows {
  HWND main = nullptr, editor = nullptr, lists[2] = {nullptr, nullptr}, label = nullptr;
  HWND first = nullptr, prev = nullptr, next = nullptr, last = nullptr, newButton = nullptr, save = nullptr,
       del = nullptr;
};

struct TopWindow {
  HWND hwnd;
  std::string className, caption;
};

// Text read from another process comes through its wide form; the program's
// own text is ANSI, so it goes back through the ANSI code page unchanged.
std::string Narrow(const wchar_t* text, int length) {
  if (length <= 0) return {};
  int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

std::string TextOf(HWND window) {
  static wchar_t buffer[65536];
  LRESULT length = SendMessageW(window, WM_GETTEXT, 65536, reinterpret_cast<LPARAM>(buffer));
  return Narrow(buffer, static_cast<int>(length));
}

// An entry of a combo box (CB_GETLBTEXT) or a list box (LB_GETTEXT).
std::string EntryOf(HWND control, UINT message, int position) {
  wchar_t buffer[1024] = {};
  LRESULT length = SendMessageW(control, message, position, reinterpret_cast<LPARAM>(buffer));
  return Narrow(buffer, static_cast<int>(length));
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

class Driver {
 public:
  Driver(std::string exe, std::string work, int actions, uint32_t seed)
      : exe_(std::move(exe)), work_(std::move(work)), actions_(actions), seed_(seed), random_(seed),
        fold_(FoldTable()) {}

  int Run();

 private:
  // Program control.
  void Start();
  void FindMainWindow();
  std::vector<TopWindow> ProgramTopWindows() const;
  HWND Dialog(const char* caption) const;
  void Settle(int rounds = 2);
  void ExpectNoQuestion();
  std::string FindCaptions() const;
  void Answer(const char* title, const char* text, int button);
  bool Ended(DWORD waitMs = 0);
  void Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void Click(HWND button) { Post(button, BM_CLICK); }
  void Command(int id) { Post(windows_.main, WM_COMMAND, static_cast<WPARAM>(id), 0); }

  // Checks.
  void Check();
  void CheckList();
  void CheckFile();
  std::string ReadDataFile() const;

  // Actions.
  void Step();
  void Navigate();
  void ChooseInList();
  void TypeIntoList();
  void Type();
  void NewNote();
  void DeleteNote();
  void UndeleteNote();
  void SaveAll();
  void MinimiseAndRestore();
  void Options();
  void FindInAllNotes();
  void FindInThisNote();
  void FindAgainByKey();
  void CloseFind();
  void ExitCancelled();
  void Shortcut();
  void CtrlKey(int key);
  void Exit();

  int Pick(int below) { return static_cast<int>(random_() % static_cast<uint32_t>(below)); }
  bool Chance(int percent) { return Pick(100) < percent; }
  std::string RandomWord();
  void Record(const std::string& action);
  void Report(const std::string& failure);

  std::string exe_, work_, dataFile_;
  int actions_;
  uint32_t seed_;
  std::mt19937 random_;
  std::array<unsigned char, 256> fold_;
  PROCESS_INFORMATION process_{};
  ProgramWindows windows_;
  Model model_;
  int step_ = 0;
  int marker_ = 0;
  std::deque<std::string> recent_;
  std::map<std::string, int> counts_;
  std::string filePending_;
};

void Driver::Record(const std::string& action) {
  std::string kind = action.substr(0, action.find(' '));
  ++counts_[kind];
  recent_.push_back(std::to_string(step_) + ": " + action);
  if (recent_.size() > 20) recent_.pop_front();
}

std::string Driver::RandomWord() {
  static const char* words[] = {"milk", "Call Bob", "zebra", "Apple", "apple", "todo", "  spaced", "x", "###",
                                "Meeting at 10", "notes", "#tag", "b", "B", "end "};
  return words[Pick(static_cast<int>(std::size(words)))];
}

std::string Driver::ReadDataFile() const {
  std::string bytes;
  FILE* file = std::fopen(dataFile_.c_str(), "rb");
  if (!file) return bytes;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

void Driver::CheckFile() {
  std::string bytes = ReadDataFile();
  if (bytes == model_.fileBytes) return;
  size_t at = 0;
  while (at < bytes.size() && at < model_.fileBytes.size() && bytes[at] == model_.fileBytes[at]) ++at;
  size_t from = at > 40 ? at - 40 : 0;
  Fail("the data file differs from the model at byte " + std::to_string(at) + " (file " +
       std::to_string(bytes.size()) + " bytes, model " + std::to_string(model_.fileBytes.size()) +
       ")\n  file:  ..." + Visible(bytes.substr(from, 100)) + "\n  model: ..." +
       Visible(model_.fileBytes.substr(from, 100)));
}

bool Driver::Ended(DWORD waitMs) { return WaitForSingleObject(process_.hProcess, waitMs) == WAIT_OBJECT_0; }

void Driver::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!PostMessageA(window, message, wParam, lParam)) Fail("cannot post to the program's window");
}

std::vector<TopWindow> Driver::ProgramTopWindows() const {
  struct Search {
    DWORD pid;
    std::vector<TopWindow> found;
  } search{process_.dwProcessId, {}};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid == s->pid && IsWindowVisible(window)) {
          char caption[256] = {};
          GetWindowTextA(window, caption, sizeof caption);
          s->found.push_back({window, ClassOf(window), caption});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Driver::Dialog(const char* caption) const {
  for (const auto& w : ProgramTopWindows())
    if (w.className == "#32770" && w.caption == caption) return w.hwnd;
  return nullptr;
}

// Waits until the program has handled everything posted so far: a marker
// posted last changes the editor's left margin when its turn comes, and the
// program's own deferred posts (key commands, Find after activation) are
// flushed by further rounds. A modal loop (a question, the Options dialog)
// handles the marker too, so a question asked is up when this returns.
void Driver::Settle(int rounds) {
  for (int round = 0; round < rounds; ++round) {
    HWND editor = windows_.editor;
    if (Ended() || !IsWindow(editor)) return;
    int value = 3 + (marker_++ % 5);
    Post(editor, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(value, 0));
    auto started = GetTickCount();
    for (;;) {
      if (Ended()) return;
      if (!IsWindow(editor)) return;  // the main window was closed (a reopening)
      DWORD_PTR margins = 0;
      if (SendMessageTimeoutA(editor, EM_GETMARGINS, 0, 0, SMTO_NORMAL, 2000, &margins) &&
          LOWORD(margins) == value)
        break;
      if (GetTickCount() - started > kSettleTimeoutMs) Fail("the program did not handle its input in time (hung?)");
      Sleep(1);
    }
  }
}

std::string Driver::FindCaptions() const {
  std::string captions;
  for (const auto& w : ProgramTopWindows())
    if (w.className == "#32770") captions += "\"" + w.caption + "\" ";
  return captions.empty() ? "none" : captions;
}

void Driver::ExpectNoQuestion() {
  if (Ended()) {
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    Fail("the program ended early, exit code " + std::to_string(code));
  }
  for (const auto& w : ProgramTopWindows()) {
    if (w.className != "#32770" || w.caption == kOptionsCaption || w.caption.rfind(kFindCaption, 0) == 0) continue;
    HWND text = GetDlgItem(w.hwnd, kMessageBoxTextId);
    Fail("an unexpected message box \"" + w.caption + "\": " + Visible(text ? TextOf(text) : ""));
  }
}

void Driver::Answer(const char* title, const char* text, int button) {
  HWND box = Dialog(title);
  if (!box) {
    ExpectNoQuestion();
    Fail(std::string("the question \"") + text + "\" was not asked");
  }
  std::string asked = TextOf(GetDlgItem(box, kMessageBoxTextId));
  if (asked != text) Fail("the question reads \"" + Visible(asked) + "\", expected \"" + text + "\"");
  HWND answer = GetDlgItem(box, button);
  if (!answer) Fail("the question \"" + asked + "\" has no button " + std::to_string(button));
  Click(answer);
  Settle();
}

void Driver::Start() {
  dataFile_ = work_ + "\\notes.txt";
  std::vector<std::string> seedNotes;
  for (int i = 0; i < 6; ++i) seedNotes.push_back(RandomWord() + " " + std::to_string(i) + "\r\nline two");
  model_.fileBytes = Serialise(seedNotes);
  FILE* file = std::fopen(dataFile_.c_str(), "wb");
  if (!file) Fail("cannot write " + dataFile_);
  std::fwrite(model_.fileBytes.data(), 1, model_.fileBytes.size(), file);
  std::fclose(file);
  model_.onFileWritten = [this] { filePending_ = "pending"; };

  std::string commandLine = "\"" + exe_ + "\" " + dataFile_;
  STARTUPINFOA startup{sizeof startup};
  if (!CreateProcessA(exe_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process_))
    Fail("cannot start " + exe_);
  WaitForInputIdle(process_.hProcess, 10000);
  FindMainWindow();
  model_.notes = Parse(model_.fileBytes);
  model_.InitList();
  Settle();
}

void Driver::FindMainWindow() {
  auto started = GetTickCount();
  windows_ = {};
  for (;;) {
    if (Ended()) {
      DWORD code = 0;
      GetExitCodeProcess(process_.hProcess, &code);
      // A second copy ends at once, without a window: say so, it is no fault of this one.
      if (HANDLE other = OpenMutexA(SYNCHRONIZE, FALSE, "Local\\Jotterwick.NoteKeeper")) {
        CloseHandle(other);
        Fail("another copy of the note keeper was running in this prefix, so this one ended at once");
      }
      Fail("the program ended while its main window was awaited, exit code " + std::to_string(code));
    }
    for (const auto& w : ProgramTopWindows())
      if (w.className == kMainClass) windows_.main = w.hwnd;
    if (windows_.main) break;
    if (GetTickCount() - started > 10000) Fail("the main window did not appear");
    Sleep(5);
  }
  auto item = [&](int id) { return GetDlgItem(windows_.main, id); };
  windows_.editor = item(IDC_TEXTNOTES);
  windows_.lists[0] = item(IDC_LISTGOTO0);
  windows_.lists[1] = item(IDC_LISTGOTO1);
  windows_.label = item(IDC_LBLCOUNT);
  windows_.first = item(IDC_BTNFIRST);
  windows_.prev = item(IDC_BTNPREV);
  windows_.next = item(IDC_BTNNEXT);
  windows_.last = item(IDC_BTNLAST);
  windows_.newButton = item(IDC_BTNNEW);
  windows_.save = item(IDC_BTNSAVE);
  windows_.del = item(IDC_BTNDELETE);
  if (!windows_.editor || !windows_.save) Fail("the main window's controls are missing");
}

void Driver::CheckList() {
  HWND list = GetDlgItem(windows_.main, model_.sorted ? IDC_LISTGOTO0 : IDC_LISTGOTO1);
  if (!list || !(GetWindowLongA(list, GWL_STYLE) & WS_VISIBLE)) Fail(std::string("the ") + (model_.sorted ? "sorted" : "unsorted") +
                                            " go-to list is not the one shown");
  int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
  if (count != model_.maxNote() + 1)
    Fail("the go-to list holds " + std::to_string(count) + " entries, the model " +
         std::to_string(model_.maxNote() + 1));
  std::vector<int> actualOrder;
  for (int p = 0; p < count; ++p) {
    std::string title = EntryOf(list, CB_GETLBTEXT, p);
    int note = static_cast<int>(SendMessageA(list, CB_GETITEMDATA, p, 0));
    if (note < 0 || note > model_.maxNote()) Fail("go-to entry " + std::to_string(p) + " names note " +
                                                  std::to_string(note));
    std::string expected = model_.EntryTitle(p);
    if (title != expected)
      Fail("go-to entry " + std::to_string(p) + " reads \"" + Visible(title) + "\", the model \"" +
           Visible(expected) + "\"");
    actualOrder.push_back(note);
  }
  int selected = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
  if (selected != model_.selected)
    Fail("the go-to list has position " + std::to_string(selected) + " selected, the model " +
         std::to_string(model_.selected));
  // Equal titles too stand in note order, so the entries are the model's exactly.
  if (actualOrder != model_.order)
    Fail(std::string("the ") + (model_.sorted ? "sorted" : "unsorted") + " go-to list's notes stand in another order");
}

void Driver::Check() {
  ExpectNoQuestion();
  if (!filePending_.empty()) {
    filePending_.clear();
    CheckFile();
  }
  bool visible = IsWindowVisible(windows_.main) != FALSE, iconic = IsIconic(windows_.main) != FALSE;
  switch (model_.presence) {
    case Model::Presence::normal:
      if (!visible || iconic) Fail("the main window is not shown in the normal state");
      break;
    case Model::Presence::minimised:
      if (!iconic) Fail("the main window is not minimised");
      break;
    case Model::Presence::hidden:
      if (visible) Fail("the main window is not hidden");
      break;
  }
  CheckList();
  std::string editor = TextOf(windows_.editor);
  if (editor != model_.editor) {
    size_t at = 0;
    while (at < editor.size() && at < model_.editor.size() && editor[at] == model_.editor[at]) ++at;
    Fail("the editor differs from the model at character " + std::to_string(at) + "\n  editor: " +
         Visible(editor, 300) + "\n  model:  " + Visible(model_.editor, 300));
  }
  if (TextOf(windows_.label) != model_.label)
    Fail("the count reads \"" + TextOf(windows_.label) + "\", the model \"" + model_.label + "\"");
  auto enabled = [](HWND w) { return IsWindowEnabled(w) != FALSE; };
  if (enabled(windows_.save) != model_.saveEnabled)
    Fail(std::string("Save All is ") + (enabled(windows_.save) ? "enabled" : "disabled") + ", the model " +
         (model_.saveEnabled ? "enabled" : "disabled"));
  if (enabled(windows_.first) != model_.firstEnabled || enabled(windows_.prev) != model_.firstEnabled ||
      enabled(windows_.next) != model_.lastEnabled || enabled(windows_.last) != model_.lastEnabled)
    Fail("the navigation buttons' enabled states differ from the model");
  HWND find = Dialog(model_.findCaption.c_str());
  // The Find window belongs to the main window: it is away while that is minimised.
  if (model_.presence == Model::Presence::normal && model_.findVisible != (find != nullptr))
    Fail(std::string("the Find window is ") + (model_.findVisible ? "not shown or captioned otherwise" : "shown") +
         " (model caption \"" + model_.findCaption + "\", the program's: " + FindCaptions() + ")");
  if (model_.editorSelection) {
    DWORD start = 0, end = 0;
    SendMessageA(windows_.editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (static_cast<int>(start) != model_.editorSelection->first ||
        static_cast<int>(end) != model_.editorSelection->second)
      Fail("the editor selects " + std::to_string(start) + "-" + std::to_string(end) + ", the model " +
           std::to_string(model_.editorSelection->first) + "-" + std::to_string(model_.editorSelection->second));
  }
}

// --- Actions -----------------------------------------------------------------

void Driver::Navigate() {
  struct Choice {
    HWND button;
    const char* name;
    bool enabled;
  } choices[] = {{windows_.first, "First", model_.firstEnabled},
                 {windows_.prev, "Prev", model_.firstEnabled},
                 {windows_.next, "Next", model_.lastEnabled},
                 {windows_.last, "Last", model_.lastEnabled}};
  std::vector<Choice> usable;
  for (const auto& c : choices)
    if (c.enabled) usable.push_back(c);
  if (usable.empty()) return TypeIntoList();
  const Choice& c = usable[Pick(static_cast<int>(usable.size()))];
  Record(std::string("navigate ") + c.name);
  int from = model_.selected >= 0 ? model_.selected : model_.currentPos;
  Click(c.button);
  Settle();
  if (c.button == windows_.first) model_.Select(0);
  else if (c.button == windows_.last) model_.Select(model_.maxNote());
  else if (c.button == windows_.prev && from - 1 >= 0) model_.Select(from - 1);
  else if (c.button == windows_.next && from + 1 <= model_.maxNote()) model_.Select(from + 1);
}

void Driver::ChooseInList() {
  if (model_.maxNote() == 0) return Type();
  int p;
  do p = Pick(model_.maxNote() + 1);
  while (p == model_.selected);
  Record("goto " + std::to_string(p));
  HWND list = windows_.lists[model_.sorted ? 0 : 1];
  if (!list) list = GetDlgItem(windows_.main, model_.sorted ? IDC_LISTGOTO0 : IDC_LISTGOTO1);
  // What picking an entry with the mouse does: the selection, then the notification.
  SendMessageA(list, CB_SETCURSEL, p, 0);
  Post(windows_.main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  Settle();
  model_.selected = p;
  model_.fieldTyped = false;
  model_.Click();
}

void Driver::TypeIntoList() {
  HWND list = GetDlgItem(windows_.main, model_.sorted ? IDC_LISTGOTO0 : IDC_LISTGOTO1);
  HWND field = FindWindowExA(list, nullptr, "Edit", nullptr);
  if (!field) return Type();
  Record("typeinto-goto");
  Post(field, WM_CHAR, 'q', 1);
  Settle();
  model_.selected = -1;
  model_.fieldTyped = true;
}

// A Western code page byte typed as its character: the editor takes every
// character but the controls, which are the bytes below 32 and the five
// bytes of 128 to 159 that stand for the control characters of their values.
bool TakenByTheEditor(unsigned char c) {
  if (c < 32) return false;
  return c < 128 || c >= 160 || (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D);
}

void Driver::Type() {
  // A click into the text puts the caret somewhere; never between CR and LF.
  std::string& text = model_.editor;
  int caret = Pick(static_cast<int>(text.size()) + 1);
  if (Chance(50)) caret = static_cast<int>(text.size());
  if (caret > 0 && caret < static_cast<int>(text.size()) && text[caret - 1] == '\r' && text[caret] == '\n') --caret;
  SendMessageA(windows_.editor, EM_SETSEL, caret, caret);
  model_.editorSelection.reset();

  std::string keys;
  int kind = Pick(100);
  if (kind < 10) keys = "\r###\r";
  else if (kind < 25) keys = RandomWord();
  else if (kind < 35) keys = "\r";
  else if (kind < 45) keys = std::string(1 + Pick(3), '\b');
  else if (kind < 50) keys = "  ";
  else if (kind < 55) keys = "\xE9\xA0\xFC\x96\x85";  // let through: é, no-break space, ü, en dash, ellipsis
  else if (kind < 60) keys = "\x81\x01\x02\x9D";  // dropped: the control characters
  else {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:!?-#<>";
    for (int n = 1 + Pick(8); n > 0; --n) keys += alphabet[Pick(static_cast<int>(sizeof alphabet) - 1)];
  }
  Record("type @" + std::to_string(caret) + " \"" + Visible(keys) + "\"");
  for (char key : keys) Post(windows_.editor, WM_CHAR, static_cast<unsigned char>(key), 1);
  Settle();

  for (char key : keys) {
    unsigned char c = static_cast<unsigned char>(key);
    std::string before = text;
    if (c == '\b') {
      if (caret >= 2 && text.compare(caret - 2, 2, "\r\n") == 0) {
        text.erase(caret - 2, 2);
        caret -= 2;
      } else if (caret >= 1) {
        text.erase(caret - 1, 1);
        caret -= 1;
      }
    } else if (c == '\r') {
      text.insert(caret, "\r\n");
      caret += 2;
    } else if (TakenByTheEditor(c)) {
      text.insert(caret, 1, key);
      caret += 1;
    }
    if (text != before) model_.EditorChanged();
  }
}

void Driver::NewNote() {
  Record("new");
  Click(windows_.newButton);
  Settle();
  model_.CreateNote("");
}

void Driver::DeleteNote() {
  bool confirm = model_.confirmDelete;
  bool yes = !confirm || Chance(80);
  Record(std::string("delete") + (confirm ? (yes ? " (asked: yes)" : " (asked: no)") : ""));
  Click(windows_.del);
  Settle();
  if (confirm) Answer(kConfirmationTitle, kDeleteQuestion, yes ? IDYES : IDNO);
  if (yes) model_.Delete();
}

void Driver::UndeleteNote() {
  if (!model_.undeleteShown) return DeleteNote();
  Record("undelete");
  Command(IDM_UNDELETE);
  Settle();
  model_.Undelete();
}

void Driver::SaveAll() {
  if (!model_.saveEnabled) return Type();
  Record("saveall");
  Click(windows_.save);
  Settle();
  model_.SaveAllButton();
}

void Driver::MinimiseAndRestore() {
  int way = Pick(3);
  Record(std::string("minimise ") + (way == 0 ? "(Escape)" : way == 1 ? "(Ctrl+M)" : "(button)"));
  if (way == 0) {
    // The key goes to the editor; the window's key map minimises.
    Post(windows_.editor, WM_KEYDOWN, VK_ESCAPE, 1);
    Post(windows_.editor, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    Settle(3);
  } else if (way == 1) {
    CtrlKey('M');
  } else {
    Post(windows_.main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Settle();
  }
  model_.Minimise();
  Check();
  bool hidden = model_.presence == Model::Presence::hidden;
  Record(std::string("restore ") + (hidden ? "(tray icon)" : "(window system)"));
  if (hidden) Post(windows_.main, kTrayCallback, 0, MAKELPARAM(WM_LBUTTONUP, 0));
  else Post(windows_.main, WM_SYSCOMMAND, SC_RESTORE, 0);
  Settle();
  model_.presence = Model::Presence::normal;
  // Restoring gives the editor its text back unselected.
  model_.editorSelection.reset();
}

void Driver::Options() {
  Record("options");
  Command(IDM_OPTIONS);
  Settle();
  HWND dialog = Dialog(kOptionsCaption);
  if (!dialog) {
    ExpectNoQuestion();
    Fail("the Options dialog did not show");
  }
  struct Box {
    int id;
    bool* preference;
    const char* name;
  } boxes[] = {{IDC_CHK_CONFIRM_DELETE, &model_.confirmDelete, "ConfirmDelete"},
               {IDC_CHK_CONFIRM_CLOSE, &model_.confirmClose, "ConfirmClose"},
               {IDC_CHK_SAVE_ON_EXIT, &model_.saveOnExit, "SaveOnExit"},
               {IDC_CHK_SAVE_ON_MIN, &model_.saveOnMin, "SaveOnMin"},
               {IDC_CHK_SORTED, &model_.sorted, "Sorted"},
               {IDC_CHK_ON_TOP, &model_.onTop, "OnTop"}};
  // The dialog shows the preferences as they are.
  for (const auto& box : boxes)
    if ((IsDlgButtonChecked(dialog, box.id) == BST_CHECKED) != *box.preference)
      Fail(std::string("the Options dialog shows ") + box.name + " wrongly");
  std::map<int, bool> ticked;
  std::string changes;
  for (const auto& box : boxes) {
    ticked[box.id] = *box.preference;
    if (Chance(30)) {
      Click(GetDlgItem(dialog, box.id));
      ticked[box.id] = !ticked[box.id];
      changes += std::string(" ") + box.name + "=" + (ticked[box.id] ? "on" : "off");
    }
  }
  bool systray = model_.showInSystray, taskbar = model_.showInTaskbar;
  if (Chance(25)) {
    int choice = Pick(3);
    int ids[] = {IDC_OPT_SHOW_IN_SYSTRAY, IDC_OPT_SHOW_IN_TASKBAR, IDC_OPT_SHOW_IN_BOTH};
    Click(GetDlgItem(dialog, ids[choice]));
    systray = choice != 1;
    taskbar = choice != 0;
    changes += std::string(" show=") + (choice == 0 ? "tray" : choice == 1 ? "taskbar" : "both");
  }
  bool save = Chance(80);
  Settle();
  recent_.back() += changes + (save ? ", Save" : ", Cancel");
  Click(GetDlgItem(dialog, save ? IDC_BTN_SAVE : IDC_BTN_CANCEL_OPTIONS));
  Settle();
  if (!save) return;

  bool wasSorted = model_.sorted;
  for (const auto& box : boxes) *box.preference = ticked[box.id];
  bool reopen = taskbar != model_.showInTaskbar;
  model_.showInSystray = systray;
  model_.showInTaskbar = taskbar;
  bool reopened = false;
  if (reopen) {
    // The close handler of a reopening: no exit question, the unsaved notes.
    bool cancelled = false;
    if (model_.saveEnabled) {
      if (model_.saveOnExit) {
        model_.WriteFile();
      } else {
        int answer = std::array<int, 3>{IDYES, IDNO, IDCANCEL}[Pick(3)];
        recent_.back() += answer == IDYES ? " (save? yes)" : answer == IDNO ? " (save? no)" : " (save? cancel)";
        Answer(kConfirmationTitle, kSaveQuestion, answer);
        if (answer == IDYES) model_.WriteFile();
        cancelled = answer == IDCANCEL;
      }
    }
    if (!cancelled) {
      // The file's bytes were checked above only if written; the new window reads them.
      if (!filePending_.empty()) {
        filePending_.clear();
        CheckFile();
      }
      FindMainWindow();
      Settle();
      model_.Reopen();
      reopened = true;
    }
  }
  if (!reopened && model_.sorted != wasSorted) model_.InitList();
}

std::string SearchTextFrom(const Model& model, std::mt19937& random) {
  const std::string& text = model.notes[random() % model.notes.size()];
  if (text.empty() || random() % 5 == 0) return "zz";
  size_t at = random() % text.size();
  std::string s = text.substr(at, 1 + random() % 3);
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }), s.end());
  return s.empty() ? "e" : s;
}

void Driver::FindInAllNotes() {
  if (!model_.findVisible) {
    Record("find-open");
    Command(IDM_FIND);
    Settle();
    model_.findVisible = true;
    return;
  }
  HWND find = Dialog(model_.findCaption.c_str());
  if (!find) Fail("the Find window is not shown");
  if (!model_.found.empty() && Chance(60)) {
    int i = Pick(static_cast<int>(model_.found.size()));
    int k = model_.found[i].second;
    Record("find-choose " + std::to_string(i) + " (position " + std::to_string(k) + ")");
    HWND list = GetDlgItem(find, IDC_LISTFOUND);
    SendMessageA(list, LB_SETCURSEL, i, 0);
    Post(find, WM_COMMAND, MAKEWPARAM(IDC_LISTFOUND, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    Settle(3);
    if (k > model_.maxNote()) return;  // a result older than a Delete
    model_.Select(k);
    model_.findAllNotes = false;
    model_.lastFindText.clear();
    CheckList();
    model_.FindNext(TextOf(GetDlgItem(find, IDC_TEXTFIND)), fold_);
    return;
  }
  std::string text = SearchTextFrom(model_, random_);
  Record("find-all \"" + Visible(text) + "\"");
  SendMessageA(GetDlgItem(find, IDC_TEXTFIND), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  Click(GetDlgItem(find, IDC_OPTALLNOTES));
  Settle();
  Click(GetDlgItem(find, IDC_BTNFIND));
  Settle(3);
  model_.findAllNotes = true;
  model_.FindNext(text, fold_);
  HWND list = GetDlgItem(find, IDC_LISTFOUND);
  int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  if (count != static_cast<int>(model_.found.size()))
    Fail("All notes found " + std::to_string(count) + " notes, the model " + std::to_string(model_.found.size()));
  for (int i = 0; i < count; ++i) {
    std::string title = EntryOf(list, LB_GETTEXT, i);
    int k = static_cast<int>(SendMessageA(list, LB_GETITEMDATA, i, 0));
    if (k != model_.found[i].second ||
        (title != model_.found[i].first && CompareTitles(title, model_.found[i].first) != 0))
      Fail("result " + std::to_string(i) + " is \"" + Visible(title) + "\" at " + std::to_string(k) +
           ", the model \"" + Visible(model_.found[i].first) + "\" at " + std::to_string(model_.found[i].second));
    // Equal titles may stand in either order: the model keeps the program's.
    model_.found[i].first = title;
  }
}

void Driver::FindInThisNote() {
  if (!model_.findVisible) return FindInAllNotes();
  HWND find = Dialog(model_.findCaption.c_str());
  if (!find) Fail("the Find window is not shown");
  std::string text = Chance(40) && !model_.lastFindText.empty() ? model_.lastFindText : SearchTextFrom(model_, random_);
  Record("find-this \"" + Visible(text) + "\"");
  SendMessageA(GetDlgItem(find, IDC_TEXTFIND), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  Click(GetDlgItem(find, IDC_OPTTHISNOTE));
  Settle();
  Click(GetDlgItem(find, IDC_BTNFIND));
  Settle(3);
  model_.findAllNotes = false;
  model_.FindNext(text, fold_);
}

void Driver::FindAgainByKey() {
  if (!model_.findVisible) return FindInAllNotes();
  // A key reaches the main window only while it is the active window: the
  // Find window takes its own F3 (clicking its controls activates it).
  if (GetForegroundWindow() != windows_.main) return Navigate();
  HWND find = Dialog(model_.findCaption.c_str());
  if (!find) Fail("the Find window is not shown");
  std::string text = TextOf(GetDlgItem(find, IDC_TEXTFIND));
  if (text.empty()) return Navigate();
  Record("F3 \"" + Visible(text) + "\"");
  Post(windows_.editor, WM_KEYDOWN, VK_F3, 1);
  Post(windows_.editor, WM_KEYUP, VK_F3, 0xC0000001);
  Settle(4);
  // The Find window is activated, which searches.
  model_.FindNext(text, fold_);
}

void Driver::CloseFind() {
  if (!model_.findVisible) return Navigate();
  HWND find = Dialog(model_.findCaption.c_str());
  bool escape = Chance(50);
  Record(std::string("find-close ") + (escape ? "(Escape)" : "(close box)"));
  if (escape) {
    Post(GetDlgItem(find, IDC_TEXTFIND), WM_KEYDOWN, VK_ESCAPE, 1);
  } else {
    Post(find, WM_SYSCOMMAND, SC_CLOSE, 0);
    model_.lastFindText.clear();
    model_.findStart = 0;
    model_.findAllNotes = false;
    model_.findCaption = kFindCaption;
  }
  Settle();
  model_.findVisible = false;
}

// A key pressed with Ctrl held: the driver shares the program's keyboard
// state for the moment, so the key map sees Ctrl down as for a real key.
void Driver::CtrlKey(int key) {
  DWORD target = GetWindowThreadProcessId(windows_.main, nullptr);
  if (!AttachThreadInput(GetCurrentThreadId(), target, TRUE)) Fail("cannot share the program's keyboard state");
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
  SetKeyboardState(keys);
  // Held until the key's character and command are handled, as a real Ctrl
  // comes up only after them.
  Post(windows_.editor, WM_KEYDOWN, static_cast<WPARAM>(key), 1 | (MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16));
  Settle(3);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = 0;
  SetKeyboardState(keys);
  Post(windows_.editor, WM_KEYUP, static_cast<WPARAM>(key), 0xC0000001);
  AttachThreadInput(GetCurrentThreadId(), target, FALSE);
  Settle(3);
}

void Driver::Shortcut() {
  int which = Pick(4);
  if (which == 0) {
    Record(std::string("Ctrl+S") + (model_.saveEnabled ? "" : " (nothing changed)"));
    CtrlKey('S');
    model_.SaveAllButton();
  } else if (which == 1) {
    if (model_.maxNote() + 1 >= 40) return DeleteNote();
    Record("Ctrl+N");
    CtrlKey('N');
    model_.CreateNote("");
  } else {
    bool previous = which == 2;
    Record(previous ? "Ctrl+comma" : "Ctrl+period");
    int from = model_.selected >= 0 ? model_.selected : model_.currentPos;
    CtrlKey(previous ? VK_OEM_COMMA : VK_OEM_PERIOD);
    if (previous && model_.firstEnabled && from - 1 >= 0) model_.Select(from - 1);
    if (!previous && model_.lastEnabled && from + 1 <= model_.maxNote()) model_.Select(from + 1);
  }
}

void Driver::ExitCancelled() {
  if (!model_.confirmClose) return Navigate();
  Record("exit (asked: cancel)");
  Command(IDM_EXIT2);
  Settle();
  Answer(kConfirmationTitle, kExitQuestion, IDCANCEL);
}

void Driver::Exit() {
  Record("exit");
  Command(IDM_EXIT2);
  Settle();
  if (model_.confirmClose) Answer(kConfirmationTitle, kExitQuestion, IDOK);
  if (model_.saveEnabled) {
    if (model_.saveOnExit) {
      model_.WriteFile();
    } else {
      Answer(kConfirmationTitle, kSaveQuestion, IDYES);
      model_.WriteFile();
    }
  }
  if (!Ended(10000)) Fail("the program did not end on Exit");
  DWORD code = 1;
  GetExitCodeProcess(process_.hProcess, &code);
  if (code != 0) Fail("the program ended with exit code " + std::to_string(code));
  CheckFile();
}

void Driver::Step() {
  // Notes neither die out nor grow without end.
  int notes = model_.maxNote() + 1;
  int roll = Pick(1000);
  if (roll < 150) Navigate();
  else if (roll < 250) ChooseInList();
  else if (roll < 270) TypeIntoList();
  else if (roll < 520) Type();
  else if (roll < 580) (notes < 40 ? NewNote() : DeleteNote());
  else if (roll < 640) (notes > 2 ? DeleteNote() : NewNote());
  else if (roll < 670) UndeleteNote();
  else if (roll < 770) SaveAll();
  else if (roll < 800) MinimiseAndRestore();
  else if (roll < 830) Options();
  else if (roll < 880) FindInAllNotes();
  else if (roll < 920) FindInThisNote();
  else if (roll < 940) FindAgainByKey();
  else if (roll < 960) CloseFind();
  else if (roll < 970) ExitCancelled();
  else Shortcut();
}

void Driver::Report(const std::string& failure) {
  std::printf("soak: FAILED at step %d (seed %u): %s\n", step_, seed_, failure.c_str());
  std::printf("soak: the last actions:\n");
  for (const auto& a : recent_) std::printf("  %s\n", a.c_str());
  std::printf("soak: model: %s list, %d notes, note %d shown at %d, %s\n", model_.sorted ? "sorted" : "unsorted",
              model_.maxNote() + 1, model_.currentNote, model_.currentPos,
              model_.notesChanged ? "changed" : "unchanged");
  for (int p = 0; p <= model_.maxNote() && p < static_cast<int>(model_.order.size()); ++p)
    std::printf("  %2d: note %2d \"%s\"\n", p, model_.order[p], Visible(model_.EntryTitle(p)).c_str());
  std::printf("soak: rerun with SEED=%u ACTIONS=%d\n", seed_, step_);
}

int Driver::Run() {
  auto started = std::chrono::steady_clock::now();
  std::printf("soak: seed %u, %d actions\n", seed_, actions_);
  std::fflush(stdout);
  try {
    Start();
    Check();
    for (step_ = 1; step_ <= actions_; ++step_) {
      Step();
      Check();
    }
    Exit();
  } catch (const SoakFailure& failure) {
    Report(failure.what());
    if (!Ended()) TerminateProcess(process_.hProcess, 1);
    return 1;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soak: passed, %d actions in %.1f s, %d saves checked, %d notes at the end\n", actions_, seconds,
              model_.saves, model_.maxNote() + 1);
  for (const auto& [kind, count] : counts_) std::printf("  %-14s %d\n", kind.c_str(), count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: jw_soak_driver <jotterwk.exe> <work directory> <actions> <seed>\n");
    return 2;
  }
  Driver driver(argv[1], argv[2], std::atoi(argv[3]), static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)));
  return driver.Run();
}
