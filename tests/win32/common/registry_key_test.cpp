// The owned registry key on a key of the test's own under HKCU.
#include "common/win32/registry_key.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kTestKey = "Software\\JotterwickTests\\RegistryKey" + std::to_string(GetCurrentProcessId());

class RegistryKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey.c_str()); }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey.c_str()); }

  // Stores raw bytes, as another program might have written them.
  static void StoreRaw(const char* name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kTestKey.c_str(), &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  static bool Exists(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
};

TEST_F(RegistryKeyTest, AMissingKeyDoesNotOpenAndEveryCallOnItFailsWithoutTouchingTheOutput) {
  win32::RegistryKey key;
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kTestKey, KEY_QUERY_VALUE), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(key);
  std::string text = "untouched";
  EXPECT_EQ(key.QueryString("Name", text), ERROR_INVALID_HANDLE);
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(key.DeleteSubKey("Child"), ERROR_INVALID_HANDLE);
  EXPECT_NE(key.SetString("Name", "x"), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(kTestKey));
}

TEST_F(RegistryKeyTest, SetStringStoresRegSzWithItsNulAndQueryStringReadsItBack) {
  win32::RegistryKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kTestKey, KEY_SET_VALUE | KEY_QUERY_VALUE), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Name", "Jotterwick"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Empty", ""), ERROR_SUCCESS);

  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueExA(key.get(), "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 11u);  // the text and its NUL

  std::string text;
  EXPECT_EQ(key.QueryString("Name", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "Jotterwick");
  text = "old";
  EXPECT_EQ(key.QueryString("Empty", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "");
}

TEST_F(RegistryKeyTest, QueryStringLeavesTheOutputUntouchedUnlessItSucceeds) {
  StoreRaw("Number", REG_DWORD, std::string("\x01\x00\x00\x00", 4));
  StoreRaw("Expandable", REG_EXPAND_SZ, std::string("%TEMP%\0", 7));
  win32::RegistryKey key;
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kTestKey, KEY_QUERY_VALUE), ERROR_SUCCESS);
  struct Case {
    const char* name;
    LONG result;
  };
  for (const Case& c : {Case{"Missing", ERROR_FILE_NOT_FOUND}, Case{"Number", ERROR_INVALID_DATATYPE},
                        Case{"Expandable", ERROR_INVALID_DATATYPE}}) {
    std::string text = "untouched";
    EXPECT_EQ(key.QueryString(c.name, text), c.result) << c.name;
    EXPECT_EQ(text, "untouched") << c.name;
  }
}

TEST_F(RegistryKeyTest, QueryStringDropsTrailingNulsAndKeepsATextStoredWithoutOne) {
  StoreRaw("Padded", REG_SZ, std::string("abc\0\0\0", 6));
  StoreRaw("Unterminated", REG_SZ, "abc");
  StoreRaw("Inner", REG_SZ, std::string("ab\0cd\0", 6));
  win32::RegistryKey key;
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kTestKey, KEY_QUERY_VALUE), ERROR_SUCCESS);
  std::string padded, unterminated, inner;
  EXPECT_EQ(key.QueryString("Padded", padded), ERROR_SUCCESS);
  EXPECT_EQ(key.QueryString("Unterminated", unterminated), ERROR_SUCCESS);
  EXPECT_EQ(key.QueryString("Inner", inner), ERROR_SUCCESS);
  EXPECT_EQ(padded, "abc");
  EXPECT_EQ(unterminated, "abc");
  EXPECT_EQ(inner, std::string("ab\0cd", 5));
}

TEST_F(RegistryKeyTest, DeleteSubKeyDeletesTheNamedChildButNeverTheHeldKeyItself) {
  win32::RegistryKey child;
  ASSERT_EQ(child.Create(HKEY_CURRENT_USER, kTestKey + "\\Child", KEY_SET_VALUE), ERROR_SUCCESS);
  child = win32::RegistryKey();
  win32::RegistryKey key;
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kTestKey, MAXIMUM_ALLOWED), ERROR_SUCCESS);

  EXPECT_EQ(key.DeleteSubKey(""), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(Exists(kTestKey));
  EXPECT_EQ(key.DeleteSubKey("Child"), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(kTestKey + "\\Child"));
  EXPECT_EQ(key.DeleteSubKey("Child"), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(Exists(kTestKey));
}

TEST_F(RegistryKeyTest, DeleteValueRemovesOnlyTheNamedValue) {
  win32::RegistryKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kTestKey, KEY_SET_VALUE | KEY_QUERY_VALUE), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Gone", "1"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetDword("Kept", 7), ERROR_SUCCESS);
  EXPECT_EQ(key.DeleteValue("Gone"), ERROR_SUCCESS);
  EXPECT_EQ(key.DeleteValue("Gone"), ERROR_FILE_NOT_FOUND);
  DWORD kept = 0, size = sizeof kept;
  EXPECT_EQ(RegQueryValueExA(key.get(), "Kept", nullptr, nullptr, reinterpret_cast<BYTE*>(&kept), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(kept, 7u);
}

TEST_F(RegistryKeyTest, AFailedOpenLetsGoOfTheKeyHeldBefore) {
  win32::RegistryKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kTestKey, KEY_SET_VALUE), ERROR_SUCCESS);
  ASSERT_TRUE(key);
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kTestKey + "\\Missing", KEY_QUERY_VALUE), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(key);
  EXPECT_EQ(key.get(), nullptr);
}

}  // namespace
