#pragma once
// The exports of our setup toolkit library, stkit432.dll, as the installer
// calls them: ANSI zero-terminated texts, WINAPI, undecorated names (.def);
// the shortcut exports also come in a UTF-16 form ("W").
#include <windows.h>

extern "C" {

// Loads the file and calls its DllRegisterServer; 0 when that succeeded.
typedef short(WINAPI* DLLSelfRegisterFn)(const char* path);
typedef short(WINAPI* DLLSelfUnregisterFn)(const char* path);
// Non-zero when the shortcut <Programs>\<folder>\<linkName>.lnk was made.
typedef long(WINAPI* fCreateShellLinkFn)(const char* folder, const char* linkName, const char* target,
                                         const char* arguments);
// Non-zero when that shortcut was removed.
typedef long(WINAPI* fRemoveShellLinkFn)(const char* folder, const char* linkName);
// Optional: the Programs folder that shortcuts go into, chosen by the host
// (empty or never called: the Start Menu Programs folder of all users).
typedef void(WINAPI* SetProgramsFolderFn)(const char* path);

// The same three with UTF-16 texts, for paths and names beyond the ANSI code page.
typedef long(WINAPI* fCreateShellLinkWFn)(const wchar_t* folder, const wchar_t* linkName, const wchar_t* target,
                                          const wchar_t* arguments);
typedef long(WINAPI* fRemoveShellLinkWFn)(const wchar_t* folder, const wchar_t* linkName);
typedef void(WINAPI* SetProgramsFolderWFn)(const wchar_t* path);

}
