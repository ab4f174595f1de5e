// How persistence turns an object into bytes and back.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// Turns the JSON form of an object into the bytes of a file and back, in a text encoding.
class ISerializer {
 public:
  virtual ~ISerializer() = default;
  /// Throws std::runtime_error when the value can't be written.
  virtual std::string Serialize(const nlohmann::json& value, const std::string& encoding) = 0;
  /// Throws std::runtime_error when the bytes are not a value of this form.
  virtual nlohmann::json Deserialize(const std::string& bytes, const std::string& encoding) = 0;
};

}  // namespace game
