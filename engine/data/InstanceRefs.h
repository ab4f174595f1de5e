// References by instance id, remapped through a table: the form copies of live objects use.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/data/RefCodec.h"

namespace engine {

/// Writes {"id": <instance id>} for any target. Reading looks the id up in the table first (the
/// copies of the objects inside the tree being copied) and otherwise takes the original object,
/// so references out of the tree keep pointing where they pointed. Lives for one copy.
class InstanceRefs final : public RefCodec {
 public:
  void Map(uint64_t sourceId, Object* copy) { map_[sourceId] = copy; }
  nlohmann::json Encode(Object* target, std::string& error) override;
  Object* Decode(const nlohmann::json& value, const std::type_info& expected,
                 std::string& error) override;

 private:
  std::unordered_map<uint64_t, Object*> map_;
};

}  // namespace engine
