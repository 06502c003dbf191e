#include "setup/engine/paths.h"

#include <algorithm>
#include <vector>

namespace setup {

std::string AddBackslash(const std::string& text, const common::LeadBytes& lead) {
  if (common::EndsWithChar(text, '\\', lead)) return text;
  // A lead byte without its second byte is no character, and would take the
  // backslash for its second byte: it is dropped.
  if (common::EndsInLoneLeadByte(text, lead)) return text.substr(0, text.size() - 1) + "\\";
  return text + "\\";
}

std::string GetPathPart(const std::string& path, const common::LeadBytes& lead) {
  size_t slash = common::FindLastOf(path, "\\", lead);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string GetFileName(const std::string& path, const common::LeadBytes& lead) {
  return path.substr(GetPathPart(path, lead).size());
}

std::string ListFileName(const std::string& path, const common::LeadBytes& lead) {
  size_t separator = common::FindLastOf(path, "\\/:", lead);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::wstring AddBackslash(const std::wstring& text) {
  return !text.empty() && text.back() == L'\\' ? text : text + L'\\';
}

std::wstring WithoutBackslash(const std::wstring& path) {
  return path.substr(0, path.find_last_not_of(L'\\') + 1);
}

std::wstring GetPathPart(const std::wstring& path) {
  size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring GetFileName(const std::wstring& path) { return path.substr(GetPathPart(path).size()); }

std::wstring ListFileName(const std::wstring& path) {
  size_t separator = path.find_last_of(L"\\/:");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

namespace {

bool LeadsUp(const std::string& component) {
  if (component.find_first_not_of(". ") != std::string::npos) return false;
  return std::count(component.begin(), component.end(), '.') >= 2;
}

// Windows reads a device name up to the first dot and without trailing blanks.
bool IsDevice(std::string_view component, const common::LeadBytes& lead) {
  std::string base = common::LowerCase(component.substr(0, std::min(component.find('.'), component.size())), lead);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
  return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) && base[3] >= '1' &&
         base[3] <= '9';
}

}  // namespace

bool StaysInside(const std::string& relativePath, const common::LeadBytes& lead) {
  if (common::FindFirstOf(relativePath, ":", 0, lead) != std::string::npos) return false;
  if (!relativePath.empty() && (relativePath[0] == '\\' || relativePath[0] == '/')) return false;
  const std::vector<std::string> parts = common::SplitAtChars(relativePath, "\\/", lead);
  return std::none_of(parts.begin(), parts.end(), LeadsUp);
}

bool NamesDevice(const std::string& relativePath, const common::LeadBytes& lead) {
  const std::vector<std::string> parts = common::SplitAtChars(relativePath, "\\/", lead);
  return std::any_of(parts.begin(), parts.end(), [&](const std::string& part) { return IsDevice(part, lead); });
}

bool HasPathCharacters(std::string_view name, const common::LeadBytes& lead) {
  for (size_t at = 0; at < name.size(); at = common::NextChar(name, at, lead)) {
    const unsigned char c = static_cast<unsigned char>(name[at]);
    if (c < 0x20 || std::string_view("\\/:*?\"<>|").find(name[at]) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace setup
