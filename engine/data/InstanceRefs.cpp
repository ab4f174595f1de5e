#include "engine/data/InstanceRefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

nlohmann::json InstanceRefs::Encode(Object* target, std::string&) {
  return {{"id", target->InstanceId()}};
}

Object* InstanceRefs::Decode(const nlohmann::json& value, const std::type_info&,
                             std::string& error) {
  auto id = value.is_object() ? value.find("id") : value.end();
  if (!value.is_object() || id == value.end() || !id->is_number_unsigned()) {
    error = "expected an instance reference";
    return nullptr;
  }
  uint64_t n = id->get<uint64_t>();
  if (auto it = map_.find(n); it != map_.end()) return it->second;
  // A target outside the copied tree that has gone meanwhile reads as null, like any handle.
  return Object::Resolve(static_cast<uint32_t>(n & 0xffffffffu), static_cast<uint32_t>(n >> 32));
}

}  // namespace engine
