// Reading the lists of asset names that the placeholder generators make files for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// A name list file holds one asset name a line; blank lines and lines starting with "#" are
/// skipped, blanks around a name are ignored. Names are letters, digits and "_" (the sound names
/// the code plays mix cases, "menuBlip"), and each may appear once, ignoring case, because it
/// becomes a file name.
class NameList {
 public:
  /// Reads `path`; false with `error` ("file:line: reason") when a line is not a valid name.
  static bool Read(const std::string& path, std::vector<std::string>& names, std::string& error);
  /// Parses the text of a list; `source` names it in messages.
  static bool Parse(std::string_view text, const std::string& source,
                    std::vector<std::string>& names, std::string& error);
  /// True for a name a list may hold: letters, digits and "_", at least one of them.
  static bool IsName(std::string_view name);
  /// A well-mixed hash of a name (FNV-1a, then a finaliser): the seed of everything a generator
  /// picks for it.
  static uint32_t Hash(std::string_view name);
};

}  // namespace tools
