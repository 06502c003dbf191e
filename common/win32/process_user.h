#pragma once
// The account this process runs as, read from its token.
#include <windows.h>

#include <vector>

#include "common/win32/handles.h"

namespace win32 {

// The token's TOKEN_USER, whose User.Sid names the account; empty when the
// token cannot be read.
inline std::vector<BYTE> ProcessUser() {
  HANDLE opened = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) return {};
  const OwnedHandle token(opened);
  DWORD size = 0;
  /* sized = */ GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  if (size == 0 || !GetTokenInformation(token.get(), TokenUser, user.data(), size, &size)) return {};
  return user;
}

inline PSID UserSid(const std::vector<BYTE>& processUser) {
  return processUser.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(processUser.data())->User.Sid;
}

}  // namespace win32
