#include "setup/engine/desktop_user.h"

#include <sddl.h>
#include <wtsapi32.h>

#include <vector>

#include "common/win32/handles.h"
#include "common/win32/process_user.h"
#include "common/win32/system_library.h"

namespace setup {
namespace {

std::wstring SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return {};
  const win32::OwnedLocal owned(text);
  return text;
}

struct SessionLibrary {
  win32::SystemLibrary library{L"wtsapi32.dll"};
  decltype(&WTSQuerySessionInformationW) query = library.Function<decltype(query)>("WTSQuerySessionInformationW");
  decltype(&WTSFreeMemory) free = library.Function<decltype(free)>("WTSFreeMemory");
};

// One string of the session's information, or empty.
std::wstring SessionText(const SessionLibrary& session, WTS_INFO_CLASS what) {
  wchar_t* text = nullptr;
  DWORD bytes = 0;
  if (!session.query || !session.free ||
      !session.query(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, what, &text, &bytes)) {
    return {};
  }
  std::wstring result(text ? text : L"");
  session.free(text);
  return result;
}

}  // namespace

std::wstring DesktopUserSid() {
  const SessionLibrary session;
  const std::wstring name = SessionText(session, WTSUserName);
  if (name.empty()) return {};
  const std::wstring domain = SessionText(session, WTSDomainName);
  const std::wstring account = domain.empty() ? name : domain + L"\\" + name;
  DWORD sidSize = 0, domainSize = 0;
  SID_NAME_USE use;
  /* sized = */ LookupAccountNameW(nullptr, account.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use);
  if (sidSize == 0) return {};
  std::vector<BYTE> sid(sidSize);
  std::vector<wchar_t> foundDomain(domainSize + 1);
  if (!LookupAccountNameW(nullptr, account.c_str(), sid.data(), &sidSize, foundDomain.data(), &domainSize, &use)) {
    return {};
  }
  return SidText(sid.data());
}

DesktopUserRoot::DesktopUserRoot() {
  const std::wstring sid = DesktopUserSid();
  if (sid.empty() || sid == SidText(win32::UserSid(win32::ProcessUser()))) return;
  /* opened = */ hive_.Open(HKEY_USERS, sid, MAXIMUM_ALLOWED);
}

}  // namespace setup
