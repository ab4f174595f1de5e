#include "framework/BinarySerializer.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace game {

std::string BinarySerializer::Serialize(const nlohmann::json& value, const std::string&) {
  std::vector<uint8_t> bytes = nlohmann::json::to_cbor(value);
  return std::string(bytes.begin(), bytes.end());
}

nlohmann::json BinarySerializer::Deserialize(const std::string& bytes, const std::string&) {
  try {
    return nlohmann::json::from_cbor(bytes);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("not a binary record: ") + e.what());
  }
}

}  // namespace game
