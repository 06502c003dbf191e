// Another running copy is seen through its named mutex, also when that copy
// runs elevated: its mutex then lets this user's unelevated copy see it but
// not open it.
#include "common/win32/single_instance.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <string>

namespace {

std::string UniqueName(const char* what) {
  return std::string("JotterwickTests.") + what + "." + std::to_string(GetCurrentProcessId());
}

TEST(SingleInstance, SeesACopyThatHoldsTheName) {
  const std::string name = UniqueName("held");
  {
    win32::SingleInstance first(name);
    EXPECT_FALSE(first.AnotherIsRunning());
    win32::SingleInstance second(name);
    EXPECT_TRUE(second.AnotherIsRunning());
  }
  win32::SingleInstance afterBothEnded(name);
  EXPECT_FALSE(afterBothEnded.AnotherIsRunning());
}

TEST(SingleInstance, SeesACopyWhoseMutexItMayNotOpen) {
  const std::string name = UniqueName("refused");
  const std::string fullName = "Local\\" + name;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(D;;GA;;;WD)", SDDL_REVISION_1, &descriptor,
                                                                   nullptr));
  const win32::OwnedLocal owned(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const win32::OwnedHandle elevatedCopys(CreateMutexA(&attributes, FALSE, fullName.c_str()));
  ASSERT_TRUE(elevatedCopys);
  const win32::OwnedHandle opened(OpenMutexA(SYNCHRONIZE, FALSE, fullName.c_str()));
  // Wine opens it all the same.
  if (opened || GetLastError() != ERROR_ACCESS_DENIED) GTEST_SKIP() << "this system lets any process open the mutex";
  win32::SingleInstance second(name);
  EXPECT_TRUE(second.AnotherIsRunning());
}

}  // namespace
