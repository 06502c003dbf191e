#pragma once
// A settings key of the running test's own under
// HKEY_CURRENT_USER\Software\JotterwickTests, empty at the start and removed
// at the end, so no test reads or writes the user's settings.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "jotterwk/settings/settings_store.h"

namespace testing_support {

class TestSettingsKey {
 public:
  explicit TestSettingsKey(const std::string& prefix = "")
      : path_("Software\\JotterwickTests\\" + prefix +
              ::testing::UnitTest::GetInstance()->current_test_info()->name()),
        store_(path_) {
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
  }
  TestSettingsKey(const TestSettingsKey&) = delete;
  TestSettingsKey& operator=(const TestSettingsKey&) = delete;
  ~TestSettingsKey() { RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str()); }

  const std::string& path() const { return path_; }
  const jotterwk::SettingsStore& store() const { return store_; }
  void Store(const std::map<std::string, std::string>& values) const {
    for (const auto& [key, text] : values) ASSERT_TRUE(store_.Write(key.c_str(), text)) << key;
  }

 private:
  std::string path_;
  jotterwk::SettingsStore store_;
};

}  // namespace testing_support
