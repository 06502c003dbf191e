#pragma once
// Which go-to entries change when the notes' titles change: the notes from
// `first` on, `removed` of them, were replaced by `added` new ones; the notes
// after them keep their titles, moved by added - removed.
#include <cstddef>
#include <string>
#include <vector>

namespace jotterwk {

struct TitleChanges {
  size_t first = 0;
  size_t removed = 0;
  size_t added = 0;
};

// The smallest such run between the titles before and after (by note index).
TitleChanges ChangedTitles(const std::vector<std::string>& before, const std::vector<std::string>& after);
TitleChanges ChangedTitles(const std::vector<std::wstring>& before, const std::vector<std::wstring>& after);

}  // namespace jotterwk
