// Kills the note keeper again and again while it saves, and checks after every
// kill that the data file holds exactly its old or exactly its new bytes.
// Each round starts jotterwk.exe on the data file, types a marker at the start
// of the shown note, clicks Save All and terminates the process after a random
// delay spread over the time a whole save takes (measured first), every other
// one within the time the new file is being written. Temporary
// files that killed saves leave are kept for the next rounds (up to a few), so
// that the program starts and saves beside them; a last, unkilled round checks
// that it saved correctly and left them alone.
//
// usage: jw_save_killer <jotterwk.exe> <data file> <kills> <seed>
// Prints one summary line; exit code 0 when every kill left old or new bytes.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "common/win32/handles.h"

namespace {

constexpr int kEditorId = 117;    // the main window's note editor
constexpr int kSaveAllId = 119;   // its Save All button
constexpr const char* kMainClass = "JotterwickMain";
constexpr const char* kMarker = "killed save ";
constexpr const char* kTempPattern = "jwk*.tmp";
constexpr size_t kMaxLeftovers = 8;
constexpr int kProgressEvery = 500;
constexpr DWORD kStartTimeoutMs = 20000;
constexpr double kDelaySpread = 1.3;  // kills also land just after the save

struct FindTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static void Free(Handle h) { /* ok = */ FindClose(h); }
};
using OwnedFind = win32::Owned<FindTraits>;

bool ReadBytes(const std::string& path, std::string& bytes) {
  win32::OwnedFile file(CreateFileA(path.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                   nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return false;
  bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr) || !read)
      return false;
    done += read;
  }
  return true;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  win32::OwnedFile file(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

LONGLONG FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

// The temporary files beside the data file, by name, with their sizes.
std::map<std::string, LONGLONG> Leftovers(const std::string& directory) {
  std::map<std::string, LONGLONG> found;
  WIN32_FIND_DATAA entry{};
  OwnedFind search(FindFirstFileA((directory + "\\" + kTempPattern).c_str(), &entry));
  if (!search) return found;
  do {
    found[entry.cFileName] = (static_cast<LONGLONG>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
  } while (FindNextFileA(search.get(), &entry));
  return found;
}

void DeleteLeftovers(const std::string& directory) {
  for (const auto& [name, size] : Leftovers(directory)) DeleteFileA((directory + "\\" + name).c_str());
}

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct FindMain {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK MatchMain(HWND window, LPARAM param) {
  auto* find = reinterpret_cast<FindMain*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64] = {};
  if (owner == find->processId && GetClassNameA(window, name, sizeof name) && std::string(name) == kMainClass &&
      IsWindowVisible(window)) {
    find->found = window;
    return FALSE;
  }
  return TRUE;
}

// Every program started goes into this job, which ends them all when this
// tool ends, however it ends.
HANDLE Job() {
  static win32::OwnedHandle job = [] {
    win32::OwnedHandle made(CreateJobObjectA(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (made) SetInformationJobObject(made.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return made;
  }();
  return job.get();
}

// A running note keeper whose main window is shown.
struct Program {
  PROCESS_INFORMATION info{};
  HWND main = nullptr;
  HWND editor = nullptr;
  HWND saveAll = nullptr;

  ~Program() {
    if (info.hProcess) {
      TerminateProcess(info.hProcess, 1);
      WaitForSingleObject(info.hProcess, 10000);
      CloseHandle(info.hProcess);
      CloseHandle(info.hThread);
    }
  }

  bool Start(const std::string& exe, const std::string& data) {
    std::string commandLine = "\"" + exe + "\" " + data;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &info)) {
      info = {};
      return false;
    }
    AssignProcessToJobObject(Job(), info.hProcess);
    ResumeThread(info.hThread);
    WaitForInputIdle(info.hProcess, kStartTimeoutMs);
    for (DWORD waited = 0; waited < kStartTimeoutMs; waited += 5) {
      FindMain find{info.dwProcessId, nullptr};
      EnumWindows(MatchMain, reinterpret_cast<LPARAM>(&find));
      if (find.found) {
        main = find.found;
        editor = GetDlgItem(main, kEditorId);
        saveAll = GetDlgItem(main, kSaveAllId);
        return editor && saveAll;
      }
      if (WaitForSingleObject(info.hProcess, 5) == WAIT_OBJECT_0) return false;
    }
    return false;
  }

  // Types the marker at the start of the shown note and clicks Save All, as
  // posted input: the program handles it in order, this tool does not wait.
  void EditAndSave() {
    PostMessageA(editor, EM_SETSEL, 0, 0);
    for (const char* c = kMarker; *c; ++c) PostMessageA(editor, WM_CHAR, static_cast<unsigned char>(*c), 1);
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(kSaveAllId, BN_CLICKED), reinterpret_cast<LPARAM>(saveAll));
  }

  void Kill() {
    TerminateProcess(info.hProcess, 9);
    WaitForSingleObject(info.hProcess, 10000);
  }
};

// Waits until the data file has the new size: the replacing rename happened.
bool WaitForSize(const std::string& data, LONGLONG size, double timeout) {
  double end = Now() + timeout;
  while (Now() < end) {
    if (FileSize(data) == size) return true;
    Sleep(1);
  }
  return false;
}

void WaitUntil(double moment) {
  while (Now() < moment) {
    if (moment - Now() > 0.002) Sleep(1); else SwitchToThread();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: jw_save_killer <jotterwk.exe> <data file> <kills> <seed>\n");
    return 2;
  }
  const std::string exe = argv[1], data = argv[2];
  const int kills = std::atoi(argv[3]);
  std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)));
  const std::string directory = DirectoryOf(data);

  std::string oldBytes;
  if (!ReadBytes(data, oldBytes)) {
    std::fprintf(stderr, "jw_save_killer: cannot read %s\n", data.c_str());
    return 2;
  }
  const std::string newBytes = kMarker + oldBytes;
  DeleteLeftovers(directory);

  // One whole save, unkilled: what "new" is, and how long a save takes.
  double saveSeconds = 0, writeStart = 0;
  {
    Program program;
    if (!program.Start(exe, data)) {
      std::fprintf(stderr, "jw_save_killer: the note keeper did not start\n");
      return 1;
    }
    double clicked = Now();
    program.EditAndSave();
    while (Leftovers(directory).empty() && Now() - clicked < 30) SwitchToThread();
    writeStart = Now() - clicked;
    if (!WaitForSize(data, static_cast<LONGLONG>(newBytes.size()), 30)) {
      std::fprintf(stderr, "jw_save_killer: the unkilled save did not finish\n");
      return 1;
    }
    saveSeconds = Now() - clicked;
    program.Kill();
    std::string saved;
    if (!ReadBytes(data, saved) || saved != newBytes) {
      std::fprintf(stderr, "jw_save_killer: the unkilled save wrote other bytes than expected\n");
      return 1;
    }
  }

  // Every other kill aims at the few milliseconds in which the new file is
  // written: it waits for the temporary file to appear, then a little more.
  std::uniform_real_distribution<double> anyDelay(0.0, saveSeconds * kDelaySpread);
  std::uniform_real_distribution<double> writingDelay(0.0, (saveSeconds - writeStart) * kDelaySpread);
  int oldCount = 0, newCount = 0, tornCount = 0, midSave = 0, leftoverTotal = 0, startFailures = 0;
  const double began = Now();
  for (int round = 0; round < kills; ++round) {
    std::string current;
    if (!ReadBytes(data, current) || current != oldBytes) {
      if (!WriteBytes(data, oldBytes)) {
        std::fprintf(stderr, "jw_save_killer: cannot restore the data file\n");
        return 1;
      }
    }
    auto before = Leftovers(directory);
    if (before.size() > kMaxLeftovers) {
      DeleteLeftovers(directory);
      before.clear();
    }
    Program program;
    if (!program.Start(exe, data)) {
      ++startFailures;
      continue;
    }
    const bool aimed = round % 2 != 0;
    double moment = Now() + anyDelay(random);
    program.EditAndSave();
    if (aimed) {
      const double giveUp = Now() + 2 * saveSeconds + 1;
      while (Leftovers(directory).size() <= before.size() && Now() < giveUp) SwitchToThread();
      moment = Now() + writingDelay(random);
    }
    WaitUntil(moment);
    program.Kill();

    std::string after;
    if (!ReadBytes(data, after)) {
      ++tornCount;
      std::fprintf(stderr, "jw_save_killer: round %d: the data file cannot be read\n", round);
    } else if (after == oldBytes) {
      ++oldCount;
    } else if (after == newBytes) {
      ++newCount;
    } else {
      ++tornCount;
      std::string kept = data + ".torn" + std::to_string(round);
      WriteBytes(kept, after);
      std::fprintf(stderr, "jw_save_killer: round %d: the data file holds %zu bytes, neither old nor new (kept in %s)\n",
                   round, after.size(), kept.c_str());
    }
    if ((round + 1) % kProgressEvery == 0) {
      std::printf("after %d kills: old %d, new %d, neither %d\n", round + 1, oldCount, newCount, tornCount);
      std::fflush(stdout);
    }
    auto now = Leftovers(directory);
    const bool whileWriting = now.size() > before.size();
    if (whileWriting) {
      ++midSave;
      leftoverTotal += static_cast<int>(now.size() - before.size());
    }
  }
  const double seconds = Now() - began;

  // With leftovers beside it, the program still saves, and leaves them alone.
  bool ignored = true;
  {
    WriteBytes(data, oldBytes);
    auto before = Leftovers(directory);
    Program program;
    std::string saved;
    ignored = program.Start(exe, data);
    if (ignored) {
      program.EditAndSave();
      ignored = WaitForSize(data, static_cast<LONGLONG>(newBytes.size()), 30);
      program.Kill();
    }
    ignored = ignored && ReadBytes(data, saved) && saved == newBytes && Leftovers(directory) == before;
    std::printf("save beside %zu leftover temporary files: %s\n", before.size(),
                ignored ? "correct, leftovers untouched" : "FAILED");
  }

  std::printf(
      "kills: %d, old: %d, new: %d, neither: %d, start failures: %d; killed while writing the temporary file: %d "
      "(leaving %d files); one save took %.1f ms, writing from %.1f ms; %.1f s for the kills\n",
      kills - startFailures, oldCount, newCount, tornCount, startFailures, midSave, leftoverTotal,
      saveSeconds * 1000, writeStart * 1000, seconds);
  return tornCount == 0 && startFailures == 0 && ignored ? 0 : 1;
}
