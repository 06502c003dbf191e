#pragma once
// The setup list ("setup.lst"): "key=value" lines naming the product, its
// directory, shortcut, registry keys and files.
#include <string_view>

namespace setup {

struct InstallerState;

// Reads the lines into the state. False when the list is unusable: a file
// line before numfiles or outside its slots or without "|", a negative or too
// large number, no numfiles at all, an empty programname or programdir, or a
// file name or shortcut that could lead out of its directory.
bool ParseSettingsText(std::string_view text, InstallerState& state);

}  // namespace setup
