#pragma once
// Small text helpers of the installer's readers.
#include <string>
#include <string_view>

namespace setup {

// ASCII letters lower-cased, every other byte kept.
std::string LowerCase(std::string_view text);

}  // namespace setup
