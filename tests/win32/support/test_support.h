#pragma once
// Recording seams and small helpers for the in-process Win32 tests.
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/win32/seams.h"

namespace testing_support {

struct Question {
  std::string text;  // in the ANSI code page
  std::string title;
  UINT style;
  std::wstring wideText;  // every character, as shown
};

// Answers message boxes from a script and records every question asked.
// A question with no scripted answer fails the test and answers IDCANCEL.
class ScriptedAsker : public seams::Asker {
 public:
  void Answer(int answer) { answers_.push_back(answer); }
  int Ask(HWND owner, const std::string& text, const std::string& title, UINT style) override;
  int AskWide(HWND owner, const std::wstring& text, const std::string& title, UINT style) override;
  const std::vector<Question>& questions() const { return questions_; }
  void Clear() { questions_.clear(); answers_.clear(); }
  size_t unusedAnswers() const { return answers_.size(); }

 private:
  std::deque<int> answers_;
  std::vector<Question> questions_;
};

// Records that the program ended instead of ending it.
class RecordingEnder : public seams::Ender {
 public:
  [[noreturn]] void End(UINT exitCode) override;
  bool ended = false;
  UINT exitCode = 0;
};

class FixedClock : public seams::Clock {
 public:
  SYSTEMTIME LocalNow() override { return now; }
  SYSTEMTIME now{2026, 12, 2, 22, 15, 4, 5, 0};
};

struct ShellCall {
  HWND owner;
  std::string verb, file, parameters, directory;
  int show;
  bool asDesktopUser = false;  // asked through ExecuteAsDesktopUser
};

class RecordingShell : public seams::Shell {
 public:
  INT_PTR Execute(HWND owner, const std::string& verb, const std::string& file, const std::string& parameters,
                  const std::string& directory, int show) override;
  INT_PTR ExecuteAsDesktopUser(HWND owner, const std::string& verb, const std::string& file,
                               const std::string& parameters, const std::string& directory, int show) override;
  std::vector<ShellCall> calls;
  // Result per call in order; once used up, the last one again (default: success).
  std::vector<INT_PTR> results{42};
};

// Records the documents printed, line by line; can be told to fail.
class RecordingPrinter : public seams::Printer {
 public:
  bool StartDocument(const std::wstring& name) override;
  bool WriteLine(const std::wstring& text) override;
  bool EndDocument() override;
  void AbortDocument() override;

  struct Document {
    std::wstring name;
    std::vector<std::wstring> lines;
    bool ended = false;
    bool aborted = false;
  };
  std::vector<Document> documents;
  bool noPrinter = false;  // StartDocument fails
  int failAtLine = -1;     // WriteLine fails for this line of a document (from 0)

 private:
  bool open_ = false;
};

// A fresh directory under %TEMP%, removed with everything in it.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// Where things live, pointed at test directories.
class TestPlaces : public seams::Places {
 public:
  std::string ProgramDir() override { return programDir; }
  std::string ProgramPath() override { return programPath.empty() ? programDir + "\\test.exe" : programPath; }
  bool WindowsDirectory(std::string& out) override;
  bool SystemDirectory(std::string& out) override;
  std::string StartMenuPrograms() override { return startMenuPrograms; }
  std::string UserAppData() override { return userAppData; }
  std::string programDir, programPath, windowsDir, systemDir, startMenuPrograms, userAppData;
  // Places beyond the ANSI code page; when empty, the ANSI ones above widened.
  std::wstring ProgramPathWide() override { return wideProgramPath.empty() ? Places::ProgramPathWide() : wideProgramPath; }
  std::wstring StartMenuProgramsWide() override {
    return wideStartMenuPrograms.empty() ? Places::StartMenuProgramsWide() : wideStartMenuPrograms;
  }
  std::wstring wideProgramPath, wideStartMenuPrograms;
};

// All recording seams at once, installed for the fixture's life.
class Seams {
 public:
  Seams();
  ScriptedAsker asker;
  RecordingEnder ender;
  FixedClock clock;
  RecordingShell shell;
  TestPlaces places;
  RecordingPrinter printer;

 private:
  seams::ScopedSeams scope_;
};

// Handles every message waiting in this thread's queue.
void Pump();

// Hears the messages of a listening window; true takes the message (it
// returns 0), false leaves it to DefWindowProc.
using MessageListener = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;
// A window that tells listener of every message it receives after its
// creation; listener must outlive it.
HWND CreateListeningWindow(DWORD style, HWND parent, const RECT& place, MessageListener& listener);

// Holds a file open for reading, as a virus scanner or a sync tool may: by
// default with no sharing, so nobody else can open it. Fails the test when
// the file cannot be opened.
class LockedFile {
 public:
  explicit LockedFile(const std::string& path, DWORD share = 0);
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile();
  void Release();
  // Lets go of the file that long from now, from a thread of its own, while
  // the test goes on.
  void ReleaseAfter(DWORD milliseconds);

 private:
  static DWORD WINAPI ReleaseLater(void* self);

  HANDLE handle_;
  HANDLE releaser_ = nullptr;
  DWORD releaseAfterMs_ = 0;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The names in a directory ("." and ".." left out), sorted.
std::vector<std::string> NamesIn(const std::string& directory);

}  // namespace testing_support
