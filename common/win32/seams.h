#pragma once
// The few effects that tests must observe or stop: asking the user, ending the
// program, the clock, the shell, where things live and the printer. Real by default; a test
// installs recording ones with ScopedSeams.
#include <windows.h>

#include <stdexcept>
#include <string>

namespace seams {

class Asker {
 public:
  virtual ~Asker() = default;
  // A message box: returns IDOK, IDCANCEL, IDYES, IDNO...
  virtual int Ask(HWND owner, const std::string& text, const std::string& title, UINT style) = 0;
  // The same for a text that may hold characters beyond the ANSI code page (a
  // path); unless overridden, it is asked in that code page's form.
  virtual int AskWide(HWND owner, const std::wstring& text, const std::string& title, UINT style);
};

class Ender {
 public:
  virtual ~Ender() = default;
  // Ends the program at once. The real one never returns; a test's throws ProgramEnded.
  [[noreturn]] virtual void End(UINT exitCode) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual SYSTEMTIME LocalNow() = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // ShellExecuteA's result as an integer (> 32 means success).
  virtual INT_PTR Execute(HWND owner, const std::string& verb, const std::string& file,
                          const std::string& parameters, const std::string& directory, int show) = 0;
  // The same done as the user signed in to the desktop, not with this
  // program's rights, for a program that runs elevated. Unless overridden,
  // Execute (a program that never runs elevated).
  virtual INT_PTR ExecuteAsDesktopUser(HWND owner, const std::string& verb, const std::string& file,
                                       const std::string& parameters, const std::string& directory, int show);
};

class Places {
 public:
  virtual ~Places() = default;
  // Directory of the running program file, without a trailing backslash.
  virtual std::string ProgramDir() = 0;
  // Full path of the running program file.
  virtual std::string ProgramPath() = 0;
  // GetWindowsDirectoryA / GetSystemDirectoryA: (ok, text as Windows gave it).
  virtual bool WindowsDirectory(std::string& out) = 0;
  virtual bool SystemDirectory(std::string& out) = 0;
  // The Start Menu's Programs folder of all users, where the shortcut of a
  // program installed for the whole machine goes.
  virtual std::string StartMenuPrograms() = 0;
  // The current user's (roaming) application data folder; "" when none.
  virtual std::string UserAppData() = 0;
  // The same, every character kept (the ANSI forms above lose what lies
  // beyond the code page); unless overridden, widened from them.
  virtual std::wstring ProgramPathWide();
  virtual bool WindowsDirectoryWide(std::wstring& out);
  virtual bool SystemDirectoryWide(std::wstring& out);
  virtual std::wstring StartMenuProgramsWide();
};

// Plain text (UTF-16) on the system's default printer, one document at a time.
class Printer {
 public:
  virtual ~Printer() = default;
  // Starts a document; false when there is no default printer or it refuses.
  virtual bool StartDocument(const std::wstring& name) = 0;
  // Writes one line (no line breaks in it) at the current position and moves
  // to the start of the next line; a full page goes on on a new one.
  virtual bool WriteLine(const std::wstring& text) = 0;
  // Ends the document: all written since StartDocument is one print job.
  virtual bool EndDocument() = 0;
  // Drops a started document that cannot be finished.
  virtual void AbortDocument() = 0;
};

// Thrown by a test's Ender; window procedures stop the handler when they see it.
struct ProgramEnded : std::runtime_error {
  explicit ProgramEnded(UINT code) : std::runtime_error("program ended"), exitCode(code) {}
  UINT exitCode;
};

struct Services {
  Asker* asker;
  Ender* ender;
  Clock* clock;
  Shell* shell;
  Places* places;
  Printer* printer;
};

// The services in effect (the real ones unless a test replaced some).
Services& Current();

// Replaces the given services for one scope; null members keep the current ones.
class ScopedSeams {
 public:
  explicit ScopedSeams(const Services& replacement);
  ScopedSeams(const ScopedSeams&) = delete;
  ScopedSeams& operator=(const ScopedSeams&) = delete;
  ~ScopedSeams();

 private:
  Services saved_;
};

// A test's Ender throws ProgramEnded; window procedures swallow exceptions at
// their boundary, so they note the end here and the message loops re-throw it,
// letting the whole call chain stop as the real ExitProcess would stop it.
void NoteProgramEnded(UINT exitCode);
bool ProgramEndPending();
void RethrowIfProgramEnded();
void ClearProgramEnded();

// Shortcuts through the current services.
int Ask(HWND owner, const std::string& text, const std::string& title, UINT style);
int AskWide(HWND owner, const std::wstring& text, const std::string& title, UINT style);
[[noreturn]] void EndProgram(UINT exitCode);
SYSTEMTIME LocalNow();

}  // namespace seams
