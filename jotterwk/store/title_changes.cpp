#include "jotterwk/store/title_changes.h"

#include <algorithm>

namespace jotterwk {
namespace {

template <class Title>
TitleChanges Changed(const std::vector<Title>& before, const std::vector<Title>& after) {
  return ChangedTitles(before.size(), after.size(), [&](size_t b, size_t a) { return before[b] == after[a]; });
}

}  // namespace

TitleChanges ChangedTitles(size_t beforeCount, size_t afterCount, const std::function<bool(size_t, size_t)>& same) {
  const size_t common = std::min(beforeCount, afterCount);
  size_t prefix = 0;
  while (prefix < common && same(prefix, prefix)) ++prefix;
  size_t suffix = 0;
  while (suffix < common - prefix && same(beforeCount - 1 - suffix, afterCount - 1 - suffix)) ++suffix;
  return {prefix, beforeCount - prefix - suffix, afterCount - prefix - suffix};
}

TitleChanges ChangedTitles(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  return Changed(before, after);
}

TitleChanges ChangedTitles(const std::vector<std::wstring>& before, const std::vector<std::wstring>& after) {
  return Changed(before, after);
}

}  // namespace jotterwk
