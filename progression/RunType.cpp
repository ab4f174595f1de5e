#include "progression/RunType.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/data/Template.h"

namespace game {

PD_REGISTER_DATA_ASSET(RunType);

void RunType::RunProperty::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  engine::Field(v, "value", value);
  engine::Field(v, "itemTypes", itemTypes);
  engine::Field(v, "assignedPrefabs", assignedPrefabs);
  engine::Field(v, "assignedGameObject", assignedGameObject, engine::kNoTemplate);
}

void RunType::Describe(engine::FieldVisitor& v) {
  DataAsset::Describe(v);
  engine::Field(v, "runTypeLanguageKey", runTypeLanguageKey);
  engine::Field(v, "runProperties", runProperties);
}

const engine::EnumInfo& EnumInfoOf(RunType::RunProperty::Type*) {
  static const engine::EnumInfo info{{
      {"noXP", 0},
      {"mustKeep", 1},
      {"getExtraItem", 2},
      {"increaseHP", 3},
      {"increaseXP", 4},
      {"increaseGold", 5},
      {"increaseEnemyHealth", 6},
      {"limitBackpackWidth", 7},
      {"allItemsCommonOrUncommon", 8},
      {"startWith", 9},
      {"startFromTovik", 10},
      {"cannotFind", 11},
      {"chestsContainExtra", 12},
      {"enemyAttacksMultipler", 13},
      {"cannotFindItemOfType", 14},
      {"bonusDamage", 15},
      {"increaseLuck", 16},
      {"changeStatusEffectsToDamage", 17},
      {"setHP", 18},
      {"replaceItemGetWithChest", 19},
      {"replaceItemGetWithStore", 20},
      {"itemSizeExact", 21},
      {"itemSizeLarger", 22},
      {"scalingEnergy", 23},
      {"setEnergy", 24},
      {"noRelics", 25},
      {"oneFloorBeforeBoss", 26},
      {"enemiesWontPoison", 27},
      {"puzzleMode", 28},
      {"dontStartWithStandard", 29},
      {"enemiesWontCurse", 30},
      {"startingBackpackSize", 31},
      {"bossRush", 32},
      {"replaceAllItems", 33},
      {"startFromAssignedPrefab", 34},
  }};
  return info;
}

}  // namespace game
