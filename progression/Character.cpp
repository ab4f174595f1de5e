/*
 * Exposes a character asset's fields to the engine's field visitor and checks the values they
 * hold. Describe names the members, while level rows and their rewards have a Describe of their
 * own. Problems reads the same members without changing them and goes on after each fault, so one
 * call reports all that its checks find.
 */
#include "progression/Character.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Fields.h"
#include "engine/data/Template.h"
#include "engine/render/Texture.h"

namespace game {

PD_REGISTER_DATA_ASSET(Character);

void Character::LevelUp::Reward::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "rewardCost", rewardCost);
  engine::Field(v, "rewardType", rewardType);
  engine::Field(v, "rewardValue", rewardValue);
}

void Character::LevelUp::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "demoEnabled", demoEnabled);
  engine::Field(v, "xpRequired", xpRequired);
  engine::Field(v, "rewards", rewards);
}

void Character::Describe(engine::FieldVisitor& v) {
  DataAsset::Describe(v);
  // Problems writes these names into its paths, as in /levelUps/0/xpRequired, so a field renamed
  // here needs the same change there.
  engine::Field(v, "standardGridSprite", standardGridSprite);
  engine::Field(v, "itemBorderBackgroundSprites", itemBorderBackgroundSprites);
  engine::Field(v, "characterName", characterName);
  engine::Field(v, "startingHealth", startingHealth);
  engine::Field(v, "startingObjects", startingObjects);
  engine::Field(v, "animatorControllers", animatorControllers);
  engine::Field(v, "backpackPieces", backpackPieces);
  engine::Field(v, "decalPositions", decalPositions);
  engine::Field(v, "mapSprite", mapSprite);
  engine::Field(v, "mapCharacterSprite", mapCharacterSprite);
  engine::Field(v, "footstepSprite", footstepSprite);
  engine::Field(v, "defaultBagSize", defaultBagSize);
  engine::Field(v, "endingBagSize", endingBagSize);
  engine::Field(v, "endingBagSizeDemo", endingBagSizeDemo);
  engine::Field(v, "levelUps", levelUps);
  engine::Field(v, "buttonTypes", buttonTypes);
}

std::vector<std::string> Character::Problems() const {
  std::vector<std::string> problems;
  // Each line reads asset path, place in the data, then the fault. Places are slash-separated,
  // with list indexes counted from 0.
  auto add = [&](const std::string& where, const std::string& what) {
    problems.push_back(path() + ": " + where + ": " + what);
  };
  // Any is also the member's default, so an asset that never sets its name is caught here.
  if (characterName == CharacterName::Any)
    add("/characterName", "a playable character needs its own name, not Any");
  // The costume number is clamped to this list, and an empty list leaves nothing to clamp to.
  if (animatorControllers.empty())
    add("/animatorControllers", "expected one controller per costume, found none");
  for (size_t i = 0; i < animatorControllers.size(); ++i)
    if (!animatorControllers[i]) add("/animatorControllers/" + std::to_string(i), "null");
  // An empty starting kit is accepted; only null entries in it are reported.
  for (size_t i = 0; i < startingObjects.size(); ++i)
    if (!startingObjects[i]) add("/startingObjects/" + std::to_string(i), "null");
  if (defaultBagSize.x < 1 || defaultBagSize.y < 1)
    add("/defaultBagSize", "expected at least one cell each way");
  // An empty level table passes, but a row without rewards does not. Rows are checked whatever
  // their demoEnabled says.
  for (size_t k = 0; k < levelUps.size(); ++k) {
    const std::string row = "/levelUps/" + std::to_string(k);
    if (levelUps[k].xpRequired < 1) add(row + "/xpRequired", "expected at least 1");
    if (levelUps[k].rewards.empty()) add(row + "/rewards", "expected at least one reward");
    for (size_t r = 0; r < levelUps[k].rewards.size(); ++r) {
      const auto& reward = levelUps[k].rewards[r];
      const std::string at = row + "/rewards/" + std::to_string(r);
      // The null test has to come first, since the next branch reads through the pointer.
      // Component rewards may keep the default value 0 because it isn't read for them; a NewSpace
      // reward left at 0 as the first of row 2 is reported at /levelUps/2/rewards/0/rewardValue.
      if (!reward)
        add(at, "null");
      else if (reward->rewardType != LevelUp::Reward::RewardType::Component &&
               reward->rewardValue < 1)
        add(at + "/rewardValue", "expected at least 1 cell or block");
    }
  }
  return problems;
}

}  // namespace game
