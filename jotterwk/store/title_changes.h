#pragma once
// Which go-to entries change when the notes' titles change: the notes from
// `first` on, `removed` of them, were replaced by `added` new ones; the notes
// after them keep their titles, moved by added - removed.
#include <cstddef>
#include <functional>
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
// The same between beforeCount and afterCount titles that `same` compares
// (the index of one before, of one after), so that they need not all be made.
TitleChanges ChangedTitles(size_t beforeCount, size_t afterCount, const std::function<bool(size_t, size_t)>& same);

}  // namespace jotterwk
