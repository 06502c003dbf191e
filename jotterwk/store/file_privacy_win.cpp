#include "jotterwk/store/file_privacy.h"

#include <aclapi.h>

#include "jotterwk/store/file_io.h"

namespace jotterwk {
namespace {

// The entries given to the file itself (a colleague denied, or let in), not
// handed down by its folder, which the copy inherits anyway; none when the
// list has none of its own.
win32::OwnedLocal OwnEntriesOf(PACL list) {
  ACL_SIZE_INFORMATION size{};
  if (!list || !GetAclInformation(list, &size, sizeof size, AclSizeInformation)) return {};
  win32::OwnedLocal own(LocalAlloc(LPTR, size.AclBytesInUse));
  auto* ownList = static_cast<PACL>(own.get());
  if (!ownList || !InitializeAcl(ownList, size.AclBytesInUse, ACL_REVISION)) return {};
  for (DWORD i = 0; i < size.AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(list, i, &entry)) return {};
    const auto* header = static_cast<ACE_HEADER*>(entry);
    if (header->AceFlags & INHERITED_ACE) continue;
    if (!AddAce(ownList, ACL_REVISION_DS, MAXDWORD, entry, header->AceSize)) return {};
  }
  return ownList->AceCount > 0 ? std::move(own) : win32::OwnedLocal();
}

}  // namespace

FilePrivacy::FilePrivacy(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  encrypted_ = (attributes & FILE_ATTRIBUTE_ENCRYPTED) != 0;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL accessList = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &accessList,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return;
  win32::OwnedLocal owned(descriptor);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision)) return;
  if (control & SE_DACL_PROTECTED) {
    listMemory_ = std::move(owned);
    accessList_ = accessList;
    return;
  }
  listMemory_ = OwnEntriesOf(accessList);
  accessList_ = static_cast<PACL>(listMemory_.get());
  inherits_ = true;
}

void FilePrivacy::GiveTo(HANDLE created) const {
  if (encrypted_) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(created, &info)) ThrowLastError("GetFileInformationByHandle");
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_ENCRYPTED)) {
      SetLastError(ERROR_ENCRYPTION_FAILED);
      ThrowLastError("CreateFileA");
    }
  }
  if (!listMemory_) return;
  const DWORD inheritance = inherits_ ? UNPROTECTED_DACL_SECURITY_INFORMATION : PROTECTED_DACL_SECURITY_INFORMATION;
  const DWORD result = SetSecurityInfo(created, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance, nullptr,
                                       nullptr, accessList_, nullptr);
  if (result != ERROR_SUCCESS) {
    SetLastError(result);
    ThrowLastError("SetSecurityInfo");
  }
}

}  // namespace jotterwk
