#include "jotterwk/store/file_privacy.h"

#include <aclapi.h>

#include "jotterwk/store/file_io.h"

namespace jotterwk {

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
  // An unprotected list is the folder's own, which the copy inherits anyway.
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision) || !(control & SE_DACL_PROTECTED)) return;
  descriptor_ = std::move(owned);
  accessList_ = accessList;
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
  if (!descriptor_) return;
  const DWORD result = SetSecurityInfo(created, SE_FILE_OBJECT,
                                       DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                       nullptr, accessList_, nullptr);
  if (result != ERROR_SUCCESS) {
    SetLastError(result);
    ThrowLastError("SetSecurityInfo");
  }
}

}  // namespace jotterwk
