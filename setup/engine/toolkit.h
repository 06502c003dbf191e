#pragma once
// Calls into our setup toolkit library, stkit432.dll. Each function is bound
// by name at its first call, never at start-up; an empty result means the call
// could not be made (library or function missing), which the caller reports.
#include <cstdint>
#include <optional>
#include <string>

namespace setup::toolkit {

inline constexpr char kLibraryName[] = "stkit432.dll";

// Registers a copied library or control; the result is the library's own.
std::optional<int16_t> DLLSelfRegister(const std::string& path);
// Non-zero when the shortcut was made / removed. An empty folder name is the
// Start Menu's Programs folder itself.
std::optional<int32_t> fCreateShellLink(const std::string& folder, const std::string& linkName,
                                        const std::string& target, const std::string& arguments);
std::optional<int32_t> fRemoveShellLink(const std::string& folder, const std::string& linkName);

}  // namespace setup::toolkit
