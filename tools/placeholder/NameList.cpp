/*
 * Reads and checks lists of asset names, and hashes names for the generators. Parse trims each
 * line, skips blanks and comments, and tests the rest with IsName and against the names accepted
 * so far, stopping at the first bad line. The names keep the order of the file.
 */
#include "tools/placeholder/NameList.h"

#include <algorithm>

#include "tools/placeholder/ToolFiles.h"

namespace tools {

namespace {

// Folds A to Z by hand, independent of the locale; IsName admits no other letters.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool NameList::Parse(std::string_view text, const std::string& source,
                     std::vector<std::string>& names, std::string& error) {
  names.clear();
  int lineNumber = 0;
  for (std::string_view line : ToolFiles::Lines(text)) {
    ++lineNumber;
    // "\r" counts as a blank, so a list with Windows line ends gives the same names.
    while (!line.empty() && std::string_view(" \t\r").find(line.front()) != std::string_view::npos)
      line.remove_prefix(1);
    while (!line.empty() && std::string_view(" \t\r").find(line.back()) != std::string_view::npos)
      line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    auto where = source + ":" + std::to_string(lineNumber) + ": ";
    if (!IsName(line)) {
      error = where + "\"" + std::string(line) + "\" is not a name (use letters, digits and _)";
      return false;
    }
    // Names that differ in case alone would be one file on a file system that ignores case.
    if (std::any_of(names.begin(), names.end(),
                    [&](const std::string& n) { return SameIgnoringCase(n, line); })) {
      error = where + "\"" + std::string(line) + "\" is listed twice";
      return false;
    }
    names.emplace_back(line);
  }
  return true;
}

bool NameList::IsName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool NameList::Read(const std::string& path, std::vector<std::string>& names, std::string& error) {
  std::string text;
  return ToolFiles::Read(path, text, error) && Parse(text, path, names, error);
}

// The result depends on the name alone. Changing a constant or a step here changes the shapes and
// colours of the placeholder pictures.
uint32_t NameList::Hash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // Where char is signed, a byte above 127 would widen to a negative value and flip the upper
    // bits too; the cast prevents that.
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  // FNV's low bits follow the last characters closely; mixing spreads short names over every
  // shape and hue.
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

}  // namespace tools
