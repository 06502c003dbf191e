#include "test_support.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/win32/wide.h"
#include "common/win32/window.h"

namespace testing_support {

int ScriptedAsker::AskWide(HWND owner, const std::wstring& text, const std::string& title, UINT style) {
  const int answer = Ask(owner, win32::Narrow(text), title, style);
  questions_.back().wideText = text;
  return answer;
}

int ScriptedAsker::Ask(HWND, const std::string& text, const std::string& title, UINT style) {
  questions_.push_back({text, title, style, win32::Widen(text)});
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected message box: [" << title << "] " << text << " (style " << style << ")";
    return IDCANCEL;
  }
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void RecordingEnder::End(UINT code) {
  ended = true;
  exitCode = code;
  throw seams::ProgramEnded(code);
}

INT_PTR RecordingShell::Execute(HWND owner, const std::string& verb, const std::string& file,
                                const std::string& parameters, const std::string& directory, int show) {
  calls.push_back({owner, verb, file, parameters, directory, show});
  size_t index = std::min(calls.size(), results.size()) - 1;
  return results.empty() ? 42 : results[index];
}

INT_PTR RecordingShell::ExecuteAsDesktopUser(HWND owner, const std::string& verb, const std::string& file,
                                             const std::string& parameters, const std::string& directory, int show) {
  const INT_PTR result = Execute(owner, verb, file, parameters, directory, show);
  calls.back().asDesktopUser = true;
  return result;
}

bool RecordingPrinter::StartDocument(const std::wstring& name) {
  EXPECT_FALSE(open_) << "a document was started inside another";
  if (noPrinter) return false;
  documents.push_back({name, {}, false, false});
  open_ = true;
  return true;
}

bool RecordingPrinter::WriteLine(const std::wstring& text) {
  EXPECT_TRUE(open_) << "a line written outside a document";
  if (!open_) return false;
  EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos) << "a line break inside a line";
  auto& lines = documents.back().lines;
  if (static_cast<int>(lines.size()) == failAtLine) return false;
  lines.push_back(text);
  return true;
}

bool RecordingPrinter::EndDocument() {
  EXPECT_TRUE(open_) << "a document ended that was not started";
  if (!open_) return false;
  documents.back().ended = true;
  open_ = false;
  return true;
}

void RecordingPrinter::AbortDocument() {
  if (!open_) return;
  documents.back().aborted = true;
  open_ = false;
}

TempDir::TempDir() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  static int counter = 0;
  for (;;) {
    path_ = std::string(base) + "jwtest_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
    if (CreateDirectoryA(path_.c_str(), nullptr)) break;
  }
}

TempDir::~TempDir() {
  std::string from = path_ + std::string(1, '\0');
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationA(&operation);
}

bool TestPlaces::WindowsDirectory(std::string& out) {
  out = windowsDir;
  return !windowsDir.empty();
}

bool TestPlaces::SystemDirectory(std::string& out) {
  out = systemDir;
  return !systemDir.empty();
}

Seams::Seams() : scope_({&asker, &ender, &clock, &shell, &places, &printer}) { seams::ClearProgramEnded(); }

void Pump() { win32::PumpPendingMessages(); }

namespace {
LRESULT CALLBACK ListeningProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* listener = reinterpret_cast<MessageListener*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (listener && *listener && (*listener)(message, wParam, lParam)) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

HWND CreateListeningWindow(DWORD style, HWND parent, const RECT& place, MessageListener& listener) {
  static const bool registered = [] {
    WNDCLASSA listening{};
    listening.lpfnWndProc = ListeningProcedure;
    listening.hInstance = GetModuleHandleA(nullptr);
    listening.lpszClassName = "JwListeningWindow";
    return RegisterClassA(&listening) != 0;
  }();
  EXPECT_TRUE(registered);
  HWND made = CreateWindowExA(0, "JwListeningWindow", "", style, place.left, place.top, place.right - place.left,
                              place.bottom - place.top, parent, nullptr, nullptr, nullptr);
  SetWindowLongPtrA(made, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&listener));
  return made;
}

LockedFile::LockedFile(const std::string& path, DWORD share)
    : handle_(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {
  EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path;
}

LockedFile::~LockedFile() {
  if (releaser_) {
    WaitForSingleObject(releaser_, INFINITE);
    CloseHandle(releaser_);
  }
  Release();
}

void LockedFile::Release() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

void LockedFile::ReleaseAfter(DWORD milliseconds) {
  releaseAfterMs_ = milliseconds;
  releaser_ = CreateThread(nullptr, 0, &LockedFile::ReleaseLater, this, 0, nullptr);
  ASSERT_NE(releaser_, nullptr);
}

DWORD WINAPI LockedFile::ReleaseLater(void* self) {
  auto* file = static_cast<LockedFile*>(self);
  Sleep(file->releaseAfterMs_);
  file->Release();
  return 0;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> NamesIn(const std::string& directory) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
