#include "common/win32/seams.h"

#include <shellapi.h>
#include <shlobj.h>

#include <iterator>

#include "common/win32/ansi.h"
#include "common/win32/ansi_path.h"
#include "common/win32/gdi_printer.h"
#include "common/win32/wide.h"

namespace seams {
namespace {

class RealAsker : public Asker {
 public:
  int Ask(HWND owner, const std::string& text, const std::string& title, UINT style) override {
    return MessageBoxW(owner, win32::Widen(text).c_str(), win32::Widen(title).c_str(), style);
  }
  int AskWide(HWND owner, const std::wstring& text, const std::string& title, UINT style) override {
    return MessageBoxW(owner, text.c_str(), win32::Widen(title).c_str(), style);
  }
};

class RealEnder : public Ender {
 public:
  [[noreturn]] void End(UINT exitCode) override { ExitProcess(exitCode); }
};

class RealClock : public Clock {
 public:
  SYSTEMTIME LocalNow() override {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now;
  }
};

class RealShell : public Shell {
 public:
  INT_PTR Execute(HWND owner, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& directory, int show) override {
    return reinterpret_cast<INT_PTR>(ShellExecuteA(owner, verb.c_str(), file.c_str(), parameters.c_str(),
                                                   directory.c_str(), show));
  }
};

class RealPlaces : public Places {
 public:
  std::string ProgramDir() override { return win32::DirectoryOf(ProgramPath()); }
  // The system's 8-bit form of a directory beyond the code page could name
  // another one ("notes" for full-width letters): the short form instead.
  std::string ProgramPath() override {
    const std::wstring path = ProgramPathWide();
    return win32::AnsiPath(path).value_or(win32::AnsiWithoutLookAlikes(path));
  }
  bool WindowsDirectory(std::string& out) override { return Read(GetWindowsDirectoryA, out); }
  bool SystemDirectory(std::string& out) override { return Read(GetSystemDirectoryA, out); }
  // Not the user's own: Setup runs elevated, and for a standard user an
  // administrator's account elevates it, whose own Start Menu that would be.
  std::string StartMenuPrograms() override { return SpecialFolder(CSIDL_COMMON_PROGRAMS); }
  // In an ANSI form that names it (its short form where the user's name lies
  // beyond the code page), since the note keeper's file calls take only that.
  std::string UserAppData() override {
    wchar_t path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, TRUE)) return {};
    return win32::AnsiPath(path).value_or(std::string());
  }
  std::wstring ProgramPathWide() override {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length == 0) return {};
      if (length < path.size()) return path.substr(0, length);
      path.resize(path.size() * 2);
    }
  }
  bool WindowsDirectoryWide(std::wstring& out) override { return Read(GetWindowsDirectoryW, out); }
  bool SystemDirectoryWide(std::wstring& out) override { return Read(GetSystemDirectoryW, out); }
  std::wstring StartMenuProgramsWide() override {
    wchar_t path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_COMMON_PROGRAMS, TRUE)) return {};
    return path;
  }

 private:
  static std::string SpecialFolder(int which) {
    char path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, which, TRUE)) return {};
    return path;
  }
  // The installer's own rule: a buffer of 100 characters, result 0 is failure.
  template <typename Char>
  static bool Read(UINT(WINAPI* query)(Char*, UINT), std::basic_string<Char>& out) {
    Char buffer[100] = {};
    UINT length = query(buffer, 100);
    out.assign(buffer, std::size(buffer));
    return length != 0 && length < std::size(buffer);  // a larger result is the size needed, nothing written
  }
};

RealAsker realAsker;
RealEnder realEnder;
RealClock realClock;
RealShell realShell;
RealPlaces realPlaces;
GdiPrinter realPrinter;
Services current{&realAsker, &realEnder, &realClock, &realShell, &realPlaces, &realPrinter};
bool endPending = false;
UINT pendingExitCode = 0;

}  // namespace

Services& Current() { return current; }

ScopedSeams::ScopedSeams(const Services& replacement) : saved_(current) {
  if (replacement.asker) current.asker = replacement.asker;
  if (replacement.ender) current.ender = replacement.ender;
  if (replacement.clock) current.clock = replacement.clock;
  if (replacement.shell) current.shell = replacement.shell;
  if (replacement.places) current.places = replacement.places;
  if (replacement.printer) current.printer = replacement.printer;
}

ScopedSeams::~ScopedSeams() { current = saved_; }

void NoteProgramEnded(UINT exitCode) {
  endPending = true;
  pendingExitCode = exitCode;
}

bool ProgramEndPending() { return endPending; }

void RethrowIfProgramEnded() {
  if (endPending) throw ProgramEnded(pendingExitCode);
}

void ClearProgramEnded() { endPending = false; }

int Ask(HWND owner, const std::string& text, const std::string& title, UINT style) {
  return current.asker->Ask(owner, text, title, style);
}

int AskWide(HWND owner, const std::wstring& text, const std::string& title, UINT style) {
  return current.asker->AskWide(owner, text, title, style);
}

int Asker::AskWide(HWND owner, const std::wstring& text, const std::string& title, UINT style) {
  return Ask(owner, win32::Narrow(text), title, style);
}

INT_PTR Shell::ExecuteAsDesktopUser(HWND owner, const std::string& verb, const std::string& file,
                                    const std::string& parameters, const std::string& directory, int show) {
  return Execute(owner, verb, file, parameters, directory, show);
}

std::wstring Places::ProgramPathWide() { return win32::Widen(ProgramPath()); }

bool Places::WindowsDirectoryWide(std::wstring& out) {
  std::string text;
  const bool ok = WindowsDirectory(text);
  out = win32::Widen(text);
  return ok;
}

bool Places::SystemDirectoryWide(std::wstring& out) {
  std::string text;
  const bool ok = SystemDirectory(text);
  out = win32::Widen(text);
  return ok;
}

std::wstring Places::StartMenuProgramsWide() { return win32::Widen(StartMenuPrograms()); }

void EndProgram(UINT exitCode) {
  current.ender->End(exitCode);
  ExitProcess(exitCode);  // an Ender must not return; make sure of it
}

SYSTEMTIME LocalNow() { return current.clock->LocalNow(); }

}  // namespace seams
