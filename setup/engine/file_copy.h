#pragma once
// The copy run: existence and size checks, the newer-file rule, copying to
// each entry's destination, self-registration and the progress bar.
#include <cstdint>
#include <string>

#include "setup/engine/copy_rules.h"

namespace setup {

struct InstallerState;
class InstallerUi;
class RunJournal;

// True when AppPath + FileName is a file (hidden ones count) for every slot from 1 on.
bool CheckFiles(const InstallerState& state);
// Bytes of those files together (64-bit: a large product must not overflow
// the bar's arithmetic); throws std::runtime_error when one cannot be read.
uint64_t TotalFileSize(const InstallerState& state);

// The file's fixed version (has = false when it has none or it cannot be read).
FileVersion GetFileVersion(const std::wstring& path);
// Reads both versions and, where needed, both modification times, then DecideNewer.
Newer IsNewerFile(const std::wstring& source, const std::wstring& destination);

// Copies slots 1 to last from AppPath (ProgramDir must end with "\"), giving
// the user interface its turn between files, and the toolkit library beside
// the installer's copy. Notes every change in the journal, for an undo.
// Returns when every slot was processed; a stopped run shows its message and
// ends the installer. A library or control in a directory whose name has no
// 8-bit form for the toolkit library (no exact ANSI and no short form) is
// copied but not registered, with a warning.
void CopyFiles(InstallerState& state, InstallerUi& ui, RunJournal& journal);

}  // namespace setup
