#include "progression/Character.h"

#include "engine/core/Fields.h"
#include "engine/render/Texture.h"

namespace game {

PD_REGISTER_DATA_ASSET(Character);

void Character::LevelUp::Reward::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "rewardCost", rewardCost);
}

void Character::Describe(engine::FieldVisitor& v) {
  DataAsset::Describe(v);
  engine::Field(v, "itemBorderBackgroundSprites", itemBorderBackgroundSprites);
  engine::Field(v, "characterName", characterName);
  engine::Field(v, "buttonTypes", buttonTypes);
}

}  // namespace game
