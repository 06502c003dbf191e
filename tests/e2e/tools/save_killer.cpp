// Kills the note keeper again and again while it saves, and checks after every
// kill that the data file holds exactly its old or exactly its new bytes, and
// that its five backups are each whole, in order, with no version lost but
// the oldest.
// Each round starts jotterwk.exe on the data file, types a marker at the start
// of the shown note, clicks Save All and terminates the process after a random
// delay spread over the time a whole save takes (measured first), every other
// one within the time the new file is being written. Temporary
// files that killed saves leave are kept for the next rounds (up to a few), so
// that the program starts and saves beside them; a last, unkilled round checks
// that it saved correctly and left them alone.
//
// Each round starts with five backups of known, distinct bytes beside the data file.
//
// usage: jw_save_killer <jotterwk.exe> <data file> <kills> <seed>
// Prints one summary line; exit code 0 when every kill left old or new bytes.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/win32/handles.h"

namespace {

constexpr int kEditorId = 117;    // the main window's note editor
constexpr int kSaveAllId = 119;   // its Save All button
constexpr const char* kMainClass = "JotterwickMain";
constexpr const char* kMarker = "killed save ";
constexpr const char* kTempPattern = "*.saving";
constexpr int kProgressEvery = 500;
constexpr DWORD kStartTimeoutMs = 20000;
constexpr double kDelaySpread = 1.3;  // kills also land just after the save
constexpr int kBackups = 5;

using win32::OwnedFind;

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

std::string BackupName(const std::string& data, int number) { return data + ".bak" + std::to_string(number); }

// A file put in place as a new one: a backup may share its bytes with the
// data file (a second name of it), so it is never rewritten in place.
bool PutFile(const std::string& path, const std::string& bytes) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
  return WriteBytes(path, bytes);
}

// The known versions, newest first: the save's new bytes, the data file's
// old ones, then the backups the round starts with.
struct Versions {
  std::vector<std::string> bytes;
  int AgeOf(const std::string& text) const {
    for (size_t age = 0; age < bytes.size(); ++age)
      if (bytes[age] == text) return static_cast<int>(age);
    return -1;
  }
};

bool PutStartingBackups(const std::string& data, const Versions& versions) {
  for (int number = 1; number <= kBackups; ++number) {
    std::string now;
    if (ReadBytes(BackupName(data, number), now) && now == versions.bytes[number + 1]) continue;
    if (!PutFile(BackupName(data, number), versions.bytes[number + 1])) return false;
  }
  return true;
}

// Empty when the backups are sound after a save killed at any moment: each
// one present is whole (a known version), they go from newer to older by
// number (backup 1 may equal the old data file), at most one is missing (a
// move cut short), and every version but the oldest backup is still kept
// somewhere (in the data file or a backup).
std::string BackupFault(const std::string& data, int dataAge, const Versions& versions) {
  std::vector<bool> kept(versions.bytes.size(), false);
  kept[static_cast<size_t>(dataAge)] = true;
  int missing = 0, lastAge = dataAge;
  for (int number = 1; number <= kBackups; ++number) {
    std::string bytes;
    if (!ReadBytes(BackupName(data, number), bytes)) {
      ++missing;
      continue;
    }
    int age = versions.AgeOf(bytes);
    if (age < 0) return "backup " + std::to_string(number) + " is torn (" + std::to_string(bytes.size()) + " bytes)";
    // Backup 1 may be the data file's own version: killed after it was made,
    // before the new file took the data file's place.
    const bool madeNotReplaced = number == 1 && age == dataAge && dataAge == 1;
    if (age <= lastAge && !madeNotReplaced) return "backup " + std::to_string(number) + " is out of order";
    lastAge = age;
    kept[static_cast<size_t>(age)] = true;
  }
  if (missing > 1) return std::to_string(missing) + " backups are missing";
  for (size_t age = 1; age + 1 < versions.bytes.size(); ++age)
    if (!kept[age]) return "version " + std::to_string(age) + " (0 new, 1 old) was lost";
  return {};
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
  Versions versions{{newBytes, oldBytes}};
  for (int number = 1; number <= kBackups; ++number)
    versions.bytes.push_back("backup " + std::to_string(number) + ", an earlier version of the notes\r\n");
  if (!PutStartingBackups(data, versions)) {
    std::fprintf(stderr, "jw_save_killer: cannot write the backups\n");
    return 2;
  }
  // After a whole save: the old bytes as backup 1, the oldest backup dropped.
  auto afterWholeSave = [&] {
    for (int number = 1; number <= kBackups; ++number) {
      std::string bytes;
      if (!ReadBytes(BackupName(data, number), bytes) || bytes != versions.bytes[number]) return false;
    }
    return true;
  };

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
    if (!afterWholeSave()) {
      std::fprintf(stderr, "jw_save_killer: the unkilled save did not keep the old bytes as backup 1\n");
      return 1;
    }
  }

  // Every other kill aims at the few milliseconds in which the new file is
  // written: it waits for the temporary file to appear, then a little more.
  std::uniform_real_distribution<double> anyDelay(0.0, saveSeconds * kDelaySpread);
  std::uniform_real_distribution<double> writingDelay(0.0, (saveSeconds - writeStart) * kDelaySpread);
  int oldCount = 0, newCount = 0, tornCount = 0, midSave = 0, strayCount = 0, startFailures = 0;
  int backupFaults = 0, backupsMidMove = 0;
  const double began = Now();
  for (int round = 0; round < kills; ++round) {
    std::string current;
    const bool dataRestored = (ReadBytes(data, current) && current == oldBytes) || PutFile(data, oldBytes);
    if (!PutStartingBackups(data, versions) || !dataRestored) {
      std::fprintf(stderr, "jw_save_killer: cannot restore the data file and its backups\n");
      return 1;
    }
    // The copy an earlier kill left is gone, so that the copy's appearing
    // shows when this save begins to write.
    DeleteLeftovers(directory);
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
      while (Leftovers(directory).empty() && Now() < giveUp) SwitchToThread();
      moment = Now() + writingDelay(random);
    }
    WaitUntil(moment);
    program.Kill();

    std::string after;
    auto checkBackups = [&](int dataAge) {
      const std::string fault = BackupFault(data, dataAge, versions);
      if (!fault.empty()) {
        ++backupFaults;
        std::fprintf(stderr, "jw_save_killer: round %d: %s\n", round, fault.c_str());
      }
      for (int number = 1; number <= kBackups; ++number) {
        if (GetFileAttributesA(BackupName(data, number).c_str()) == INVALID_FILE_ATTRIBUTES) {
          ++backupsMidMove;
          break;
        }
      }
    };
    if (!ReadBytes(data, after)) {
      ++tornCount;
      std::fprintf(stderr, "jw_save_killer: round %d: the data file cannot be read\n", round);
    } else if (after == oldBytes) {
      ++oldCount;
      checkBackups(1);
    } else if (after == newBytes) {
      ++newCount;
      checkBackups(0);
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
    const size_t strays = Leftovers(directory).size();
    if (strays > 0) ++midSave;
    if (strays > 1) {
      ++strayCount;
      std::fprintf(stderr, "jw_save_killer: round %d: %zu stray copies beside the data file\n", round, strays);
    }
  }
  const double seconds = Now() - began;

  // A stray copy of a save cut short is taken over by the next save.
  bool takenOver = true;
  {
    PutFile(data, oldBytes);
    PutStartingBackups(data, versions);
    WriteBytes(data + ".saving", "stray copy of a killed save");
    const size_t before = Leftovers(directory).size();
    Program program;
    std::string saved;
    takenOver = program.Start(exe, data);
    if (takenOver) {
      program.EditAndSave();
      takenOver = WaitForSize(data, static_cast<LONGLONG>(newBytes.size()), 30);
      program.Kill();
    }
    takenOver = takenOver && ReadBytes(data, saved) && saved == newBytes && Leftovers(directory).empty() &&
                afterWholeSave();
    std::printf("save beside %zu stray copy: %s\n", before, takenOver ? "correct, the copy taken over" : "FAILED");
  }

  std::printf(
      "kills: %d, old: %d, new: %d, neither: %d, start failures: %d; killed while writing the temporary file: %d "
      "(more than one stray copy: %d); backups unsound: %d (killed while moving them: %d); one save took %.1f ms, "
      "writing from %.1f ms; %.1f s for the kills\n",
      kills - startFailures, oldCount, newCount, tornCount, startFailures, midSave, strayCount, backupFaults,
      backupsMidMove, saveSeconds * 1000, writeStart * 1000, seconds);
  return tornCount == 0 && startFailures == 0 && strayCount == 0 && backupFaults == 0 && takenOver ? 0 : 1;
}
