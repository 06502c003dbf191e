#pragma once
// The exports of our setup toolkit library, stkit432.dll, as the installer
// calls them: ANSI zero-terminated texts, WINAPI, undecorated names (.def).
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
// (empty or never called: the user's Start Menu Programs folder).
typedef void(WINAPI* SetProgramsFolderFn)(const char* path);

}
