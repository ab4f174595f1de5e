// The publisher's game record in the entity store: skin unlocks and ad counts.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "framework/BaseEntity.h"

namespace game {

/// Read by the main-menu window at its creation (id 1) and changed by its unlocks; each change
/// saves the record through the store.
class GameEntity final : public BaseEntity<GameEntity> {
 public:
  /// Ads watched towards a skin.
  int32_t Character1_4SkinAdCount = 0;
  /// The first character's third skin is unlocked.
  bool IsUnlockDACharacter1_3 = false;

  void UnlockDACharacter1_3();
  /// Counts one more ad (the factor is not used) and saves.
  void AddAdCountSkin1_1(float factor);
};

void to_json(nlohmann::json& j, const GameEntity& e);
void from_json(const nlohmann::json& j, GameEntity& e);

}  // namespace game
