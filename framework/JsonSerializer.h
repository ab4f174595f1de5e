// The default serializer of persistence: compact JSON text.
#pragma once

#include "framework/ISerializer.h"

namespace game {

/// Writes compact JSON; reads any JSON text. Only UTF-8 is spoken: another encoding is refused.
class JsonSerializer final : public ISerializer {
 public:
  std::string Serialize(const nlohmann::json& value, const std::string& encoding) override;
  nlohmann::json Deserialize(const std::string& bytes, const std::string& encoding) override;
};

}  // namespace game
