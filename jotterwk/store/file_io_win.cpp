#include "jotterwk/store/file_io.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "common/win32/ansi.h"
#include "common/win32/ansi_path.h"
#include "common/win32/file_identity.h"
#include "common/win32/held_files.h"
#include "common/win32/wide.h"
#include "jotterwk/store/file_privacy.h"
#include "jotterwk/store/side_files.h"

namespace jotterwk {
namespace {

constexpr DWORD kChunk = 1 << 20;
constexpr const char* kTempSuffix = ".saving";
constexpr const wchar_t* kTempPrefix = L"jwk";

[[noreturn]] void ThrowError(DWORD error, const char* what) {
  throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

enum class WhileHeld { kFail, kWait };

win32::OwnedFile Open(const std::string& path, DWORD access, DWORD share, DWORD creation,
                      WhileHeld whileHeld = WhileHeld::kFail, DWORD attributesMade = FILE_ATTRIBUTE_NORMAL) {
  // Windows refuses to write a read-only file; Wine run by root would not.
  DWORD attributes = GetFileAttributesA(path.c_str());
  if ((access & GENERIC_WRITE) && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    ThrowError(ERROR_ACCESS_DENIED, "CreateFileA");
  win32::OwnedFile file;
  auto open = [&] {
    file.reset(CreateFileA(path.c_str(), access, share, nullptr, creation, attributesMade, nullptr));
    return static_cast<bool>(file);
  };
  if (!(whileHeld == WhileHeld::kWait ? win32::TriedWhileHeld(open, win32::HeldOpen) : open())) ThrowLastError("CreateFileA");
  return file;
}

void WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD part = bytes.size() < kChunk ? static_cast<DWORD>(bytes.size()) : kChunk;
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), part, &written, nullptr)) ThrowLastError("WriteFile");
    if (written == 0) ThrowError(ERROR_WRITE_FAULT, "WriteFile");
    bytes.remove_prefix(written);
  }
}

std::string FullPath(const std::string& path) {
  DWORD length = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) ThrowLastError("GetFullPathNameA");
  std::string full(length, '\0');
  length = GetFullPathNameA(path.c_str(), length, full.data(), nullptr);
  if (length == 0 || length >= full.size()) ThrowLastError("GetFullPathNameA");
  full.resize(length);
  return full;
}

// A final path without the prefix that lifts the length limit, as the
// 8-bit calls take it: "\\?\C:\..." as "C:\...", "\\?\UNC\server\..." as
// "\\server\...".
std::wstring WithoutLongPathPrefix(const std::wstring& path) {
  constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\", kLong = L"\\\\?\\";
  if (path.starts_with(kUnc)) return L"\\\\" + path.substr(kUnc.size());
  if (path.starts_with(kLong)) return path.substr(kLong.size());
  return path;
}

// The file itself that the path names, through any link on the way: a
// save that replaced a link would leave the linked file (one a sync folder
// holds, say) with the old notes, and the data file no longer a link. The
// path as given when no file is there yet or no 8-bit form names the file.
// The A file calls take fewer than MAX_PATH UTF-16 units, which in a
// double-byte code page can be many more bytes.
bool FitsAnsiFileCalls(const std::string& path) { return win32::Widen(path).size() < MAX_PATH; }

std::string LinkedFile(const std::string& fullPath) {
  win32::OwnedFile file(CreateFileA(fullPath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return fullPath;
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), 0);
  if (length >= final.size()) {
    final.resize(length);
    length = GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), 0);
  }
  if (length == 0 || length >= final.size()) return fullPath;
  final.resize(length);
  std::optional<std::string> ansi = win32::AnsiPath(WithoutLongPathPrefix(final));
  return ansi && FitsAnsiFileCalls(*ansi) ? *ansi : fullPath;
}

// Deletes a temporary file unless it was put in place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) /* ok = */ DeleteFileA(path_.c_str());
  }
  const std::string& path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

// One fixed name per file, so that a save cut short (a kill, a power cut)
// leaves at most one stray copy, which the next save takes over. A name too
// long for that gets a unique one instead.
std::string TemporaryFileFor(const std::string& fullPath) {
  std::string fixed = fullPath + kTempSuffix;
  if (FitsAnsiFileCalls(fixed)) {
    // A stray copy made read-only by someone would otherwise refuse the save.
    /* ok = */ SetFileAttributesA(fixed.c_str(), FILE_ATTRIBUTE_NORMAL);
    return fixed;
  }
  std::string directory = win32::DirectoryOf(fullPath);
  if (directory.size() == 2) directory += '\\';  // "c:" alone would mean the drive's current directory
  // Wide, as the A call's answer must fit MAX_PATH bytes.
  wchar_t name[MAX_PATH] = {};
  if (!GetTempFileNameW(win32::Widen(directory).c_str(), kTempPrefix, 0, name)) ThrowLastError("GetTempFileNameW");
  std::optional<std::string> ansi = win32::AnsiPath(name);
  if (!ansi) {
    /* ok = */ DeleteFileW(name);
    ThrowError(ERROR_FILENAME_EXCED_RANGE, "GetTempFileNameW");
  }
  return *ansi;
}

uint64_t TimeNumber(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A name to be taken over: a read-only file there would refuse the rename.
void MakeReplaceable(const std::string& path) { /* ok = */ SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }

bool Renamed(const std::string& from, const std::string& to) {
  MakeReplaceable(to);
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

// Backup 1 as a second name of the present file, which the replace then
// leaves holding the old bytes; where links cannot be made (FAT, some
// shares), a copy put in place whole.
void MakeFirstBackup(const std::string& fullPath) {
  const std::string first = BackupFileName(fullPath, 1);
  if (CreateHardLinkA(first.c_str(), fullPath.c_str(), nullptr)) return;
  TemporaryFile copy(TemporaryFileFor(first));
  if (CopyFileA(fullPath.c_str(), copy.path().c_str(), FALSE) && Renamed(copy.path(), first)) copy.Keep();
}

// Two names of one file (a hard link).
bool SameFile(const std::string& one, const std::string& other) {
  const std::optional<win32::FileIdentity> a = win32::IdentityOf(win32::Widen(one));
  return a && a == win32::IdentityOf(win32::Widen(other));
}

bool IsTaken(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

}  // namespace

void ThrowLastError(const char* what) { ThrowError(GetLastError(), what); }

// A sync tool or a scanner often holds a file it has just seen written; the
// read back after a save waits that out rather than send the user elsewhere.
win32::OwnedFile OpenForReading(const std::string& path) {
  return Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, WhileHeld::kWait);
}

std::string ReadToEnd(HANDLE file) {
  std::string bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) bytes.reserve(static_cast<size_t>(size.QuadPart));
  std::vector<char> buffer(kChunk);
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer.data(), kChunk, &read, nullptr)) ThrowLastError("ReadFile");
    if (read == 0) return bytes;
    bytes.append(buffer.data(), read);
  }
}

void ReadInPieces(HANDLE file, const std::function<std::span<char>(size_t size)>& room,
                  const std::function<void(size_t count)>& took) {
  for (;;) {
    std::span<char> place = room(kChunk);
    const DWORD size = static_cast<DWORD>(std::min<size_t>(place.size(), MAXDWORD));
    DWORD read = 0;
    if (!ReadFile(file, place.data(), size, &read, nullptr)) ThrowLastError("ReadFile");
    if (read == 0) return;
    took(read);
  }
}

namespace {

// The file comes back still open, shared for nothing but its rename: a
// temporary file held so until it takes the data file's place cannot be
// rewritten by another copy's save of the same file (another user's, in
// another session), which waits for it instead of putting its notes in.
win32::OwnedFile WriteNewFile(const std::string& path, const BytesMaker& bytes,
                              const FilePrivacy& privacy = FilePrivacy()) {
  // A file already there (a stray copy) would be written as it is,
  // unencrypted: a new one is made instead.
  if (privacy.Encrypted()) /* ok = */ DeleteFileA(path.c_str());
  win32::OwnedFile file = Open(path, GENERIC_WRITE | privacy.CreationAccess(), FILE_SHARE_DELETE, CREATE_ALWAYS,
                               WhileHeld::kWait, privacy.CreationAttributes());
  privacy.GiveTo(file.get());
  bytes([&](std::string_view piece) { WriteAll(file.get(), piece); });
  if (!FlushFileBuffers(file.get())) ThrowLastError("FlushFileBuffers");
  return file;
}

}  // namespace

void WriteNewFile(const std::string& path, std::string_view bytes) {
  /* closed = */ WriteNewFile(path, [&](const auto& write) { write(bytes); });
}

void AppendToFile(const std::string& path, std::string_view bytes) {
  win32::OwnedFile file = Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
  LARGE_INTEGER none{};
  if (!SetFilePointerEx(file.get(), none, nullptr, FILE_END)) ThrowLastError("SetFilePointerEx");
  WriteAll(file.get(), bytes);
}

void ReplaceFileContents(const std::string& path, std::string_view bytes, Backups backups) {
  ReplaceFileContents(path, [&](const auto& write) { write(bytes); }, [backups] { return backups; });
}

void ReplaceFileContents(const std::string& path, const BytesMaker& bytes, const std::function<Backups()>& backups) {
  const std::string target = LinkedFile(FullPath(path));
  DWORD attributes = GetFileAttributesA(target.c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    ThrowError(ERROR_ACCESS_DENIED, "CreateFileA");

  TemporaryFile temporary(TemporaryFileFor(target));
  const win32::OwnedFile written = WriteNewFile(temporary.path(), bytes, FilePrivacy(target));
  // The new file keeps the old one's attributes (hidden, archive...).
  if (exists) /* ok = */ SetFileAttributesA(temporary.path().c_str(), attributes);
  if (exists && backups() == Backups::kKeep) KeepBackup(target);
  auto replace = [&] {
    return MoveFileExA(temporary.path().c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
           FALSE;
  };
  if (!win32::TriedWhileHeld(replace, win32::HeldAgainstReplacing)) ThrowLastError("MoveFileExA");
  temporary.Keep();
}

void KeepBackup(const std::string& fullPath) {
  // A save killed after making backup 1 left it as a second name of the
  // data file: it is the backup this save would make.
  if (SameFile(BackupFileName(fullPath, 1), fullPath)) return;
  // The first free number is where the shift stops; with none free the
  // oldest is dropped by the move onto it.
  int gap = kBackupsKept;
  for (int number = 1; number < kBackupsKept; ++number) {
    if (!win32::FileExists(BackupFileName(fullPath, number))) {
      gap = number;
      break;
    }
  }
  for (int number = gap; number > 1; --number) {
    if (!Renamed(BackupFileName(fullPath, number - 1), BackupFileName(fullPath, number))) return;
  }
  MakeFirstBackup(fullPath);
}

std::string WriteUnderFreeName(const NumberedNames& nameFor, std::string_view bytes, const std::string& privacyOf) {
  TemporaryFile temporary(TemporaryFileFor(FullPath(nameFor(1))));
  const win32::OwnedFile written =
      WriteNewFile(temporary.path(), [&](const auto& write) { write(bytes); }, FilePrivacy(privacyOf));
  for (int number = 1; number <= kMostNumberedCopies; ++number) {
    const std::string name = nameFor(number);
    // Without MOVEFILE_REPLACE_EXISTING the rename refuses a taken name.
    if (MoveFileExA(temporary.path().c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) {
      temporary.Keep();
      return name;
    }
    if (!IsTaken(GetLastError())) ThrowLastError("MoveFileExA");
  }
  ThrowError(ERROR_FILE_EXISTS, "MoveFileExA");
}

std::string FirstFreeName(const NumberedNames& nameFor) {
  for (int number = 1; number <= kMostNumberedCopies; ++number) {
    std::string name = nameFor(number);
    if (GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES) return name;
  }
  return nameFor(kMostNumberedCopies);
}

namespace {

// The file opened to be looked at; none when there is no file of that name.
win32::OwnedFile OpenToLook(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  // Another program may hold it open for writing: look all the same.
  return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
              WhileHeld::kWait);
}

}  // namespace

FileVersion ReadWithVersion(const std::string& path, std::string& bytes) {
  bytes.clear();
  win32::OwnedFile file = OpenToLook(path);
  if (!file) return {};
  bytes = ReadToEnd(file.get());
  ContentHasher content;
  content.Add(bytes);
  return VersionOfOpenFile(file.get(), content);
}

FileVersion VersionOnDisk(const std::string& path) {
  win32::OwnedFile file = OpenToLook(path);
  if (!file) return {};
  ContentHasher content;
  std::string piece;
  ReadInPieces(
      file.get(),
      [&](size_t size) {
        piece.resize(size);
        return std::span<char>(piece);
      },
      [&](size_t count) { content.Add(std::string_view(piece.data(), count)); });
  return VersionOfOpenFile(file.get(), content);
}

FileVersion VersionOfOpenFile(HANDLE file, const ContentHasher& content) {
  FILETIME written{};
  if (!GetFileTime(file, nullptr, nullptr, &written)) ThrowLastError("GetFileTime");
  return VersionOf(content, TimeNumber(written));
}

FileVersion LookAtFile(const std::string& path) {
  // Opened, so that a linked data file is looked at as its target, as read.
  // One that cannot be looked at counts as changed: its backup is kept.
  win32::OwnedFile file;
  try {
    file = OpenToLook(path);
  } catch (const std::system_error&) {
    return {};
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file || !GetFileInformationByHandle(file.get(), &information)) return {};
  FileVersion look;
  look.exists = true;
  look.size = static_cast<uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
  look.writeTime = TimeNumber(information.ftLastWriteTime);
  return look;
}

FileVersion VersionAfterWriting(const std::string& path, const ContentHasher& content) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) ThrowLastError("GetFileAttributesExA");
  return VersionOf(content, TimeNumber(data.ftLastWriteTime));
}

}  // namespace jotterwk
