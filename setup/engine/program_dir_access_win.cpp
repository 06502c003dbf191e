#include "setup/engine/program_dir_access.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "common/win32/handles.h"
#include "common/win32/process_user.h"
#include "setup/engine/resolved_paths.h"

namespace setup {
namespace {

// Not inherited from above (P, AI); for the directory and all that comes
// into it (OICI): full control to the system and the administrators, read
// and execute (0x1200a9) to the users.
constexpr wchar_t kProgramDirectoryAccess[] = L"D:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";

// Rights over a directory or its files that let a holder change what it runs.
constexpr ACCESS_MASK kChangingRights = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | DELETE |
                                        WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
// NT SERVICE\TrustedInstaller, which owns Windows' own directories.
constexpr wchar_t kTrustedInstaller[] = L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

class TrustedAccounts {
 public:
  TrustedAccounts() : user_(win32::ProcessUser()) {
    PSID installer = nullptr;
    if (ConvertStringSidToSidW(kTrustedInstaller, &installer)) installer_.reset(installer);
  }
  bool Trust(PSID sid) const {
    if (IsWellKnownSid(sid, WinLocalSystemSid) || IsWellKnownSid(sid, WinBuiltinAdministratorsSid)) return true;
    if (installer_ && EqualSid(sid, installer_.get())) return true;
    return !user_.empty() && EqualSid(sid, win32::UserSid(user_));
  }

 private:
  std::vector<BYTE> user_;
  win32::OwnedLocal installer_;
};

// Whether this owner and access list let others than the trusted accounts
// change what the object holds.
bool LetOthersChange(PSID owner, PACL access) {
  if (!access) return false;  // no access control at all
  const TrustedAccounts trusted;
  // The owner may always rewrite the list.
  if (owner && !trusted.Trust(owner)) return true;
  for (DWORD index = 0; index < access->AceCount; ++index) {
    void* entry = nullptr;
    if (!GetAce(access, index, &entry)) continue;
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    PSID sid = const_cast<DWORD*>(&allowed->SidStart);
    // What the creator of a new file gets matters only to one who may create it.
    if (IsWellKnownSid(sid, WinCreatorOwnerSid) || IsWellKnownSid(sid, WinCreatorGroupSid)) continue;
    if ((allowed->Mask & kChangingRights) && !trusted.Trust(sid)) return true;
  }
  return false;
}

// The owner and list of the link itself, not of the place it names.
bool OthersCanChangeLink(const std::wstring& link) {
  const win32::OwnedFile opened(CreateFileW(link.c_str(), READ_CONTROL,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                            nullptr));
  if (!opened) return true;  // a link the administrators cannot look at is someone else's
  PSID owner = nullptr;
  PACL access = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(opened.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                      nullptr, &access, nullptr, &descriptor) != ERROR_SUCCESS) {
    return true;
  }
  const win32::OwnedLocal owned(descriptor);
  return LetOthersChange(owner, access);
}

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

bool OthersCanChange(const std::wstring& directory) {
  PSID owner = nullptr;
  PACL access = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD error =
      GetNamedSecurityInfoW(directory.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                            &owner, nullptr, &access, nullptr, &descriptor);
  // A list the administrators may not even read is someone else's; a file
  // system without lists answers otherwise.
  if (error == ERROR_ACCESS_DENIED) return true;
  if (error != ERROR_SUCCESS) return false;
  const win32::OwnedLocal owned(descriptor);
  if (LetOthersChange(owner, access)) return true;
  // A junction or symbolic link in the directory's place (any user may make
  // one): who may change the link may point it at another directory later.
  return IsLink(directory) && OthersCanChangeLink(directory);
}

}  // namespace setup
