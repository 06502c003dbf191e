#pragma once
// Whole-file reads and writes over the A functions. Failures throw
// std::system_error carrying the Windows error code.
#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/win32/handles.h"
#include "jotterwk/store/file_version.h"

namespace jotterwk {

// Throws std::system_error for GetLastError().
[[noreturn]] void ThrowLastError(const char* what);

// An existing file opened for reading.
win32::OwnedFile OpenForReading(const std::string& path);
// The rest of an open file's bytes.
std::string ReadToEnd(HANDLE file);
// Reads the rest of an open file a piece at a time: `room` gives the place
// for at least that many bytes, `took` says how many were put there.
void ReadInPieces(HANDLE file, const std::function<std::span<char>(size_t size)>& room,
                  const std::function<void(size_t count)>& took);

// Makes a file's bytes, handing them in order to `write` a piece at a time.
using BytesMaker = std::function<void(const std::function<void(std::string_view piece)>& write)>;

// Creates or truncates the file and writes the bytes, flushed to the disk.
void WriteNewFile(const std::string& path, std::string_view bytes);
// Adds the bytes at the end of the file, creating it when missing.
void AppendToFile(const std::string& path, std::string_view bytes);

enum class Backups { kKeep, kNone };

// Replaces the file's contents in one step: a flushed temporary file in the
// same directory ("<file>.saving") takes the file's place, so a failure
// leaves the old file whole (and no temporary file). The new file keeps the
// old one's attributes and privacy (see FilePrivacy). A read-only file or a directory of that
// name is refused as the plain rewrite would refuse it. kKeep: the version
// replaced becomes backup 1 first (see KeepBackup).
void ReplaceFileContents(const std::string& path, std::string_view bytes, Backups backups = Backups::kNone);
// The same, with the bytes written as they are made; `backups` is asked once
// they are all written, before the version they replace is given up.
void ReplaceFileContents(const std::string& path, const BytesMaker& bytes, const std::function<Backups()>& backups);

// Keeps the file's present version as "<file>.bak1", the earlier backups
// moved one number up and the oldest dropped. Every step is one rename or
// link, so a kill at any moment leaves each backup whole; a gap that such a
// kill left is filled first, so no version but the oldest is ever dropped.
// Best effort: a backup that cannot be made is skipped.
void KeepBackup(const std::string& fullPath);

// A series of names beside a file: nameFor(1), nameFor(2)...
using NumberedNames = std::function<std::string(int)>;

// Writes the bytes as a new file under the first free name of the series,
// never replacing a file (even one made meanwhile), and returns that name. A
// failure leaves no file. The new file is as private as the file `privacyOf`
// (the data file whose notes it holds): encrypted, or with its own access list.
std::string WriteUnderFreeName(const NumberedNames& nameFor, std::string_view bytes, const std::string& privacyOf);
// The name WriteUnderFreeName would take now.
std::string FirstFreeName(const NumberedNames& nameFor);

// The bytes of the file and its version now; a missing file gives a version
// that does not exist and no bytes.
FileVersion ReadWithVersion(const std::string& path, std::string& bytes);
// The same version without the bytes: the file is read a piece at a time.
FileVersion VersionOnDisk(const std::string& path);
// The version of an open file whose bytes went through `content`.
FileVersion VersionOfOpenFile(HANDLE file, const ContentHasher& content);
// The version of a file just written with the bytes that went through `content`.
FileVersion VersionAfterWriting(const std::string& path, const ContentHasher& content);
// The file's existence, size and write time, without reading it (no content hash).
FileVersion LookAtFile(const std::string& path);

}  // namespace jotterwk
