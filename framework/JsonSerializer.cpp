/*
 * Converts JSON values to compact text and back; both directions check the encoding name first and
 * rethrow the JSON library's exceptions as std::runtime_error, the type ISerializer promises.
 */
#include "framework/JsonSerializer.h"

#include <stdexcept>

#include "engine/core/Text.h"

namespace game {

namespace {
void RequireUtf8(const std::string& encoding) {
  std::string name = engine::ToLower(encoding);
  if (name != "utf-8" && name != "utf8")
    throw std::runtime_error("the text encoding '" + encoding + "' is not supported (UTF-8 is)");
}
}  // namespace

std::string JsonSerializer::Serialize(const nlohmann::json& value, const std::string& encoding) {
  RequireUtf8(encoding);
  try {
    // dump throws when a string in the value is not valid UTF-8.
    return value.dump();
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("can't write JSON: ") + e.what());
  }
}

nlohmann::json JsonSerializer::Deserialize(const std::string& bytes, const std::string& encoding) {
  RequireUtf8(encoding);
  try {
    // Empty input is a parse error too, not a null value.
    return nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("not JSON: ") + e.what());
  }
}

}  // namespace game
