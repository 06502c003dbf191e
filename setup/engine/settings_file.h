#pragma once
// The setup list ("setup.lst"): "key=value" lines naming the product, its
// directory, shortcut, registry keys and files.
#include <string_view>

#include "common/text/ansi_text.h"

namespace setup {

struct InstallerState;

// Reads the lines into the state. False when the list is unusable: a file
// line before numfiles or outside its slots or without "|", a negative or too
// large number, no numfiles at all, an empty programname or programdir, or a
// file name or shortcut that could lead out of its directory or names a
// device, a programname that could not name a key and a shortcut file, or a
// NUL byte anywhere. Separators are found by characters of the code page.
bool ParseSettingsText(std::string_view text, InstallerState& state,
                       const common::LeadBytes& lead = common::AnsiLeadBytes());

}  // namespace setup
