#include "setup/engine/program_dir_access.h"

#include <windows.h>
#include <sddl.h>

#include "common/win32/handles.h"

namespace setup {
namespace {

// Not inherited from above (P, AI); for the directory and all that comes
// into it (OICI): full control to the system and the administrators, read
// and execute (0x1200a9) to the users.
constexpr wchar_t kProgramDirectoryAccess[] = L"D:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";

}  // namespace

bool CreateProgramDirectory(const std::wstring& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // Without its list the directory is not made at all, rather than made open.
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kProgramDirectoryAccess, SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return false;
  }
  const win32::OwnedLocal owned(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  return CreateDirectoryW(path.c_str(), &attributes) != FALSE;
}

}  // namespace setup
