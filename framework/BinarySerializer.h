// A compact binary serializer for persistence.
#pragma once

#include "framework/ISerializer.h"

namespace game {

/// Writes the object's JSON form as CBOR (RFC 8949) bytes and reads them back; the encoding is
/// not used, the bytes carry no text.
class BinarySerializer final : public ISerializer {
 public:
  std::string Serialize(const nlohmann::json& value, const std::string& encoding) override;
  nlohmann::json Deserialize(const std::string& bytes, const std::string& encoding) override;
};

}  // namespace game
