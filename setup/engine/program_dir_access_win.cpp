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

// Rights over a directory above the program's that let a holder move it
// away, and the program directory with it, and put another in its place:
// deleting the directory itself, or what the directory holds; whoever may
// rewrite the list may grant either.
constexpr ACCESS_MASK kMovingRights = DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_ALL;
constexpr ACCESS_MASK kMovingHeldRights = FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER | GENERIC_ALL;

// Which entries of a directory's list count: all of them for the directory
// the program goes into, as they also give the access of the files copied
// there; for the directories above it, only those that are not just passed on.
enum class Entries { ForWhatComesIn, ForItselfOnly };

// An object's owner and access list, as read; `error` is not ERROR_SUCCESS
// when they could not be read.
struct Access {
  explicit Access(const std::wstring& path, HANDLE opened = nullptr) {
    PSECURITY_DESCRIPTOR read = nullptr;
    const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    error = opened ? GetSecurityInfo(opened, SE_FILE_OBJECT, parts, &owner, nullptr, &list, nullptr, &read)
                   : GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, parts, &owner, nullptr, &list, nullptr, &read);
    if (error == ERROR_SUCCESS) descriptor.reset(read);
    // On a file system with lists, an object without one is open to everyone.
    openToAll = error == ERROR_SUCCESS && !list && KeepsAccessLists(path);
  }

  DWORD error = ERROR_SUCCESS;
  PSID owner = nullptr;
  PACL list = nullptr;
  bool openToAll = false;
  win32::OwnedLocal descriptor;

 private:
  static bool KeepsAccessLists(const std::wstring& path) {
    std::wstring root(path.size() + 2, L'\0');
    DWORD flags = 0;
    return GetVolumePathNameW(path.c_str(), root.data(), static_cast<DWORD>(root.size())) &&
           GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
           (flags & FILE_PERSISTENT_ACLS);
  }
};

// Whether the owner and list let others than the trusted accounts hold any
// of the rights. No list on a file system without lists (FAT) keeps no one
// out of a new directory either, so it counts as none.
bool LetOthersHold(const Access& access, ACCESS_MASK rights, Entries entries) {
  if (access.openToAll) return true;
  if (!access.list) return false;
  const TrustedAccounts trusted;
  // The owner may always rewrite the list.
  if (access.owner && !trusted.Trust(access.owner)) return true;
  for (DWORD index = 0; index < access.list->AceCount; ++index) {
    void* entry = nullptr;
    if (!GetAce(access.list, index, &entry)) continue;
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    if (entries == Entries::ForItselfOnly && (header->AceFlags & INHERIT_ONLY_ACE)) continue;
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    PSID sid = const_cast<DWORD*>(&allowed->SidStart);
    // What the creator of a new file gets matters only to one who may create it.
    if (IsWellKnownSid(sid, WinCreatorOwnerSid) || IsWellKnownSid(sid, WinCreatorGroupSid)) continue;
    if ((allowed->Mask & rights) && !trusted.Trust(sid)) return true;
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
  const Access access(link, opened.get());
  return access.error != ERROR_SUCCESS || LetOthersHold(access, kChangingRights, Entries::ForWhatComesIn);
}

// The directories above the path up to its volume's root, nearest first.
std::vector<std::wstring> DirectoriesAbove(std::wstring path) {
  std::wstring root(path.size() + 2, L'\0');
  if (!GetVolumePathNameW(path.c_str(), root.data(), static_cast<DWORD>(root.size()))) return {};
  root.resize(wcslen(root.c_str()));
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  std::vector<std::wstring> above;
  while (path.size() > root.size()) {
    const size_t cut = path.find_last_of(L'\\');
    if (cut == std::wstring::npos) break;
    path.erase(cut);
    above.push_back(path.size() < root.size() ? root : path);
  }
  return above;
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
  const Access access(directory);
  // A list the administrators may not even read is someone else's; a file
  // system without lists answers otherwise.
  if (access.error == ERROR_ACCESS_DENIED) return true;
  if (access.error != ERROR_SUCCESS) return false;
  if (LetOthersHold(access, kChangingRights, Entries::ForWhatComesIn)) return true;
  // A junction or symbolic link in the directory's place (any user may make
  // one): who may change the link may point it at another directory later.
  return IsLink(directory) && OthersCanChangeLink(directory);
}

bool OthersCanMoveAway(const std::wstring& directory) {
  const std::vector<std::wstring> above = DirectoriesAbove(directory);
  for (size_t at = 0; at < above.size(); ++at) {
    const Access access(above[at]);
    if (access.error == ERROR_ACCESS_DENIED) return true;
    if (access.error != ERROR_SUCCESS) continue;
    // The volume's root itself cannot be moved; what it holds could be.
    const bool isRoot = at + 1 == above.size();
    if (LetOthersHold(access, isRoot ? kMovingHeldRights : kMovingHeldRights | kMovingRights, Entries::ForItselfOnly))
      return true;
    if (IsLink(above[at]) && OthersCanChangeLink(above[at])) return true;
  }
  return false;
}

}  // namespace setup
