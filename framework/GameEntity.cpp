/*
 * Changes the record's fields and maps it to and from its stored JSON. Each change is made before
 * UpdateEntity, so the write includes it.
 */
#include "framework/GameEntity.h"

namespace game {

void GameEntity::UnlockDACharacter1_3() {
  IsUnlockDACharacter1_3 = true;
  UpdateEntity();
}

void GameEntity::AddAdCountSkin1_1(float) {
  Character1_4SkinAdCount += 1;
  UpdateEntity();
}

void to_json(nlohmann::json& j, const GameEntity& e) {
  j = nlohmann::json{{"_id", e.Id()},
                     {"Character1_4SkinAdCount", e.Character1_4SkinAdCount},
                     {"IsUnlockDACharacter1_3", e.IsUnlockDACharacter1_3}};
}

void from_json(const nlohmann::json& j, GameEntity& e) {
  // A missing key gives the default, but a value that can't be converted throws.
  e.SetId(j.value("_id", 0));
  e.Character1_4SkinAdCount = j.value("Character1_4SkinAdCount", 0);
  e.IsUnlockDACharacter1_3 = j.value("IsUnlockDACharacter1_3", false);
}

}  // namespace game
