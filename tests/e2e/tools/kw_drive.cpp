// Drives a real Setup.exe from outside, as a user would, and writes down what
// that user saw: every message box of the installer's process with its title,
// buttons and text, whether the setup window showed, and the exit code.
//
//   kw_drive run LOG [options] -- EXE [ARGUMENTS...]
//     --dir TEXT             type TEXT into the directory box and press Install
//     --answer PREFIX=BUTTON a box whose text begins with PREFIX is answered
//                            with BUTTON (OK, Cancel, Yes, No); the first match
//                            wins, a box that matches none gets its default
//     --cancel-at PATH SIZE  press Cancel as soon as PATH appears, while it is
//                            still being copied (its full size is SIZE)
//     --close-at PATH SIZE   the same with the window's close box
//     --cancel-in DIR SIZE   press Cancel as soon as a file in DIR has more
//                            than 1 MiB but less than SIZE bytes: a large file
//                            being copied over an older one, into a temporary
//                            file beside it
//     --timeout SECONDS      end the installer after this long (default 60)
//     --descendants          watch the boxes of the processes EXE starts too
//                            (Wine's uninstaller starts our uninstall)
//     --utf8                 write the texts of windows and boxes in UTF-8,
//                            every character kept (default: the ANSI code page)
//   kw_drive acp
//     writes the ANSI code page the process runs in (GetACP).
//   kw_drive hold PATH RELEASE
//     opens PATH (creating it if need be) with no sharing at all, writes
//     "held" on stdout and keeps it open until the file RELEASE exists.
//
//
// Log lines, in order: "shown: TITLE" once the setup window is visible,
// "box TITLE [BUTTONS]: TEXT" for each message (a line break in TEXT is
// written as "\n"), "cancel: ..." or "close: ..." and "exit: CODE".
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/win32/handles.h"

namespace {

constexpr int kTextId = 0xFFFF;  // the message box's static text
constexpr const char* kSetupClass = "KitwrightSetupWindow";

struct Answer {
  std::string prefix;
  int button;
};

struct Options {
  std::string log;
  std::string dir;
  bool install = false;
  std::vector<Answer> answers;
  std::string cancelPath;
  std::string cancelDir;  // --cancel-in: cancelPath is then empty
  unsigned long long cancelSize = 0;
  bool closeBox = false;  // the close box instead of Cancel
  DWORD timeoutMs = 60000;
  bool descendants = false;
  std::string commandLine;
};

const struct {
  int id;
  const char* name;
} kButtons[] = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {IDYES, "Yes"}, {IDNO, "No"}, {IDABORT, "Abort"},
                {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};

int ButtonId(const std::string& name) {
  for (const auto& button : kButtons) {
    if (name == button.name) return button.id;
  }
  return 0;
}

bool utf8Texts = false;  // --utf8

std::string Utf8Text(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>((std::max)(0, GetWindowTextW(window, &text[0], length + 1))));
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>((std::max)(0, bytes)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

std::string Text(HWND window) {
  if (utf8Texts) return Utf8Text(window);
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int got = GetWindowTextA(window, &text[0], length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c != '\r') out += c;
  }
  return out;
}

class Log {
 public:
  explicit Log(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
  ~Log() {
    if (file_) std::fclose(file_);
  }
  bool ok() const { return file_ != nullptr; }
  void Line(const std::string& line) {
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }

 private:
  FILE* file_;
};

struct Found {
  std::vector<DWORD> processes;
  HWND box = nullptr;
  HWND setup = nullptr;
};

// The process and, when asked, every process it started, and theirs.
std::vector<DWORD> Family(DWORD root, bool descendants) {
  std::vector<DWORD> family{root};
  if (!descendants) return family;
  win32::OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot || snapshot.get() == INVALID_HANDLE_VALUE) return family;
  std::vector<PROCESSENTRY32> all;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    all.push_back(entry);
  }
  for (size_t i = 0; i < family.size(); ++i) {
    for (const PROCESSENTRY32& process : all) {
      if (process.th32ParentProcessID == family[i] &&
          std::find(family.begin(), family.end(), process.th32ProcessID) == family.end()) {
        family.push_back(process.th32ProcessID);
      }
    }
  }
  return family;
}

BOOL CALLBACK FindTopLevel(HWND window, LPARAM param) {
  Found& found = *reinterpret_cast<Found*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (std::find(found.processes.begin(), found.processes.end(), process) == found.processes.end() ||
      !IsWindowVisible(window)) {
    return TRUE;
  }
  std::string cls = ClassOf(window);
  if (cls == "#32770" && !found.box) found.box = window;
  if (cls == kSetupClass) found.setup = window;
  return TRUE;
}

Found Windows(const std::vector<DWORD>& processes) {
  Found found{processes};
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&found));
  return found;
}

struct ChildSearch {
  std::string cls, text;
  HWND hit = nullptr;
};

BOOL CALLBACK FindChild(HWND window, LPARAM param) {
  ChildSearch& search = *reinterpret_cast<ChildSearch*>(param);
  if (lstrcmpiA(ClassOf(window).c_str(), search.cls.c_str()) != 0) return TRUE;
  if (!search.text.empty() && Text(window) != search.text) return TRUE;
  search.hit = window;
  return FALSE;
}

HWND Child(HWND parent, const std::string& cls, const std::string& text) {
  ChildSearch search{cls, text, nullptr};
  EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&search));
  return search.hit;
}

// A click as the button would report it to its parent.
void Click(HWND parent, HWND button) {
  PostMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void AnswerBox(HWND box, const Options& options, Log& log) {
  std::string text = Text(GetDlgItem(box, kTextId));
  std::string buttons;
  int fallback = 0;
  for (const auto& button : kButtons) {
    HWND control = GetDlgItem(box, button.id);
    if (!control || !IsWindowVisible(control)) continue;
    if (!buttons.empty()) buttons += ' ';
    buttons += button.name;
    if (!fallback) fallback = button.id;
  }
  LRESULT defId = SendMessageA(box, DM_GETDEFID, 0, 0);
  if (HIWORD(defId) == DC_HASDEFID) fallback = LOWORD(defId);
  int choice = fallback;
  for (const Answer& answer : options.answers) {
    if (text.compare(0, answer.prefix.size(), answer.prefix) == 0) {
      choice = answer.button;
      break;
    }
  }
  log.Line("box " + Text(box) + " [" + buttons + "]: " + Escaped(text));
  HWND button = GetDlgItem(box, choice);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(choice, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  for (int i = 0; i < 5000 && IsWindow(box) && IsWindowVisible(box); ++i) Sleep(1);
}

// A file in the directory with more than 1 MiB and less than `size` bytes:
// one being copied (its path, or "" when there is none).
std::string GrowingFileIn(const std::string& directory, unsigned long long size) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::string growing;
  do {
    unsigned long long bytes = (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && bytes > (1ull << 20) && bytes < size) {
      growing = directory + "\\" + found.cFileName;
    }
  } while (growing.empty() && FindNextFileA(search, &found));
  FindClose(search);
  return growing;
}

unsigned long long SizeOf(const std::string& path, bool& exists) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  exists = GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) != 0;
  return exists ? (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow : 0;
}

int Run(const Options& options) {
  Log log(options.log);
  if (!log.ok()) return 2;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::string commandLine = options.commandLine;
  // Under load Wine now and then fails a start with ERROR_INTERNAL_ERROR;
  // the installer has not run then, so trying again changes nothing.
  bool running = false;
  for (int attempt = 0; attempt < 5 && !running; ++attempt) {
    if (attempt) Sleep(500);
    running = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &started) != 0;
  }
  if (!running) {
    log.Line("start failed: " + std::to_string(GetLastError()));
    return 2;
  }
  win32::OwnedHandle thread(started.hThread), installer(started.hProcess);
  const DWORD processId = started.dwProcessId;
  bool shown = false, installed = false, cancelled = false;
  const DWORD startTime = GetTickCount();
  // Wine's uninstaller may end before the uninstall it started: with
  // --descendants the run lasts while any of the family runs.
  auto stillRunning = [&] {
    return WaitForSingleObject(installer.get(), 0) == WAIT_TIMEOUT ||
           (options.descendants && Family(processId, true).size() > 1);
  };
  while (stillRunning()) {
    if (GetTickCount() - startTime > options.timeoutMs) {
      log.Line("timeout");
      TerminateProcess(installer.get(), 99);
      break;
    }
    if ((!options.cancelPath.empty() || !options.cancelDir.empty()) && !cancelled && installed) {
      bool exists = false;
      std::string watched = options.cancelPath;
      if (watched.empty()) watched = GrowingFileIn(options.cancelDir, options.cancelSize);
      if (!watched.empty()) SizeOf(watched, exists);
      if (exists) {
        Found found = Windows({processId});
        if (options.closeBox) {
          PostMessageA(found.setup, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (HWND cancel = found.setup ? Child(found.setup, "Button", "&Cancel") : nullptr) {
          Click(found.setup, cancel);
        }
        cancelled = true;
        // Still short of its size after the click was queued: the click is
        // handled between this file and the next, never later.
        unsigned long long size = SizeOf(watched, exists);
        log.Line(std::string(options.closeBox ? "close: " : "cancel: ") +
                 (size < options.cancelSize ? "pressed during the copy" : "pressed late"));
        continue;
      }
    }
    Found found = Windows(Family(processId, options.descendants));
    if (found.setup && !shown) {
      shown = true;
      log.Line("shown: " + Text(found.setup));
    }
    if (found.box) {
      AnswerBox(found.box, options, log);
      continue;
    }
    if (found.setup && options.install && !installed) {
      SetWindowTextA(Child(found.setup, "Edit", ""), options.dir.c_str());
      Click(found.setup, Child(found.setup, "Button", "&Install"));
      installed = true;
    }
    Sleep((options.cancelPath.empty() && options.cancelDir.empty()) || cancelled ? 5 : 0);
  }
  WaitForSingleObject(installer.get(), 10000);
  DWORD code = 0;
  GetExitCodeProcess(installer.get(), &code);
  log.Line("exit: " + std::to_string(code));
  return 0;
}

int Hold(const char* path, const char* release) {
  win32::OwnedFile file(
      CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    std::printf("failed %lu\n", GetLastError());
    return 2;
  }
  std::printf("held\n");
  std::fflush(stdout);
  while (GetFileAttributesA(release) == INVALID_FILE_ATTRIBUTES) Sleep(20);
  return 0;
}

std::string Quoted(const std::string& argument) {
  return argument.find(' ') == std::string::npos ? argument : "\"" + argument + "\"";
}

bool ParseRun(int argc, char** argv, Options& options) {
  if (argc < 3) return false;
  options.log = argv[2];
  int i = 3;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    std::string option = argv[i];
    if (option == "--dir" && i + 1 < argc) {
      options.dir = argv[++i];
      options.install = true;
    } else if (option == "--answer" && i + 1 < argc) {
      std::string rule = argv[++i];
      size_t equals = rule.rfind('=');
      if (equals == std::string::npos || !ButtonId(rule.substr(equals + 1))) return false;
      options.answers.push_back({rule.substr(0, equals), ButtonId(rule.substr(equals + 1))});
    } else if ((option == "--cancel-at" || option == "--close-at") && i + 2 < argc) {
      options.closeBox = option == "--close-at";
      options.cancelPath = argv[++i];
      options.cancelSize = std::strtoull(argv[++i], nullptr, 10);
    } else if (option == "--descendants") {
      options.descendants = true;
    } else if (option == "--utf8") {
      utf8Texts = true;
    } else if (option == "--cancel-in" && i + 2 < argc) {
      options.cancelDir = argv[++i];
      options.cancelSize = std::strtoull(argv[++i], nullptr, 10);
    } else if (option == "--timeout" && i + 1 < argc) {
      options.timeoutMs = static_cast<DWORD>(std::atoi(argv[++i])) * 1000;
    } else {
      return false;
    }
  }
  if (i + 1 >= argc) return false;
  // The installer reads its arguments as one text: only the program is quoted.
  options.commandLine = Quoted(argv[++i]);
  for (++i; i < argc; ++i) options.commandLine += std::string(" ") + argv[i];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "hold") == 0) return Hold(argv[2], argv[3]);
  if (argc == 2 && std::strcmp(argv[1], "acp") == 0) {
    std::printf("%u\n", GetACP());
    return 0;
  }
  Options options;
  if (argc >= 2 && std::strcmp(argv[1], "run") == 0 && ParseRun(argc, argv, options)) return Run(options);
  std::fprintf(stderr, "usage: kw_drive run LOG [options] -- EXE [ARGUMENTS...] | kw_drive hold PATH RELEASE\n");
  return 2;
}
