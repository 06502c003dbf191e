#include "store_fixture.h"

namespace jotterwk_tests {

std::vector<std::string> StoreTest::FilesIn(const std::string& directory) {
  return testing_support::NamesIn(directory);
}

}  // namespace jotterwk_tests
