// JSON pointers (RFC 6901) as used in content error messages: "/components/1/fields/damage".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Builds pointers one step at a time; keys are escaped ("~" as "~0", "/" as "~1").
class JsonPath {
 public:
  static std::string Key(const std::string& pointer, std::string_view key);
  static std::string Index(const std::string& pointer, size_t index);
  /// "file: pointer: message", the one shape of every content error. An empty pointer names the
  /// whole file and is left out.
  static std::string Message(const std::string& file, const std::string& pointer,
                             const std::string& message);
};

}  // namespace engine
