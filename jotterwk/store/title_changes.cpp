#include "jotterwk/store/title_changes.h"

#include <algorithm>

namespace jotterwk {
namespace {

template <class Title>
TitleChanges Changed(const std::vector<Title>& before, const std::vector<Title>& after) {
  const size_t common = std::min(before.size(), after.size());
  size_t prefix = 0;
  while (prefix < common && before[prefix] == after[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < common - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}

}  // namespace

TitleChanges ChangedTitles(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  return Changed(before, after);
}

TitleChanges ChangedTitles(const std::vector<std::wstring>& before, const std::vector<std::wstring>& after) {
  return Changed(before, after);
}

}  // namespace jotterwk
