#pragma once
// Whole-file reads and writes over the A functions. Failures throw
// std::system_error carrying the Windows error code.
#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/win32/handles.h"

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

// Replaces the file's contents in one step: a flushed temporary file in the
// same directory ("<file>.saving") takes the file's place, so a failure
// leaves the old file whole (and no temporary file). A read-only file or a directory of that
// name is refused as the plain rewrite would refuse it.
void ReplaceFileContents(const std::string& path, std::string_view bytes);
// The same, with the bytes written as they are made.
void ReplaceFileContents(const std::string& path, const BytesMaker& bytes);

}  // namespace jotterwk
