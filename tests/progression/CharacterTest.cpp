// The shipped characters load and pass their check; the check names what is wrong with bad data.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/data/AssetDatabase.h"
#include "progression/Character.h"

namespace {

using game::Character;
using game::CharacterName;
using RewardType = Character::LevelUp::Reward::RewardType;

// Points the engine at the content folder in the source tree, so the test reads the real character
// files wherever it is started from.
engine::EngineOptions ShippedContent() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  return o;
}

TEST(Characters, EveryPlayableCharacterShipsWithGoodData) {
  engine::Engine e(ShippedContent());
  const std::map<std::string, CharacterName> shipped = {{"Purse", CharacterName::Purse},
                                                        {"Satchel", CharacterName::Satchel},
                                                        {"Tote", CharacterName::Tote},
                                                        {"CR8", CharacterName::CR8}};
  for (const auto& [file, name] : shipped) {
    auto c = engine::AssetDatabase::Load<Character>("characters/" + file + ".json");
    // A missing file ends the whole test here, since the lines below use the pointer.
    ASSERT_NE(c, nullptr) << file;
    EXPECT_EQ(c->characterName, name) << file;
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the problems themselves.
    EXPECT_EQ(c->Problems(), std::vector<std::string>{}) << file;
    EXPECT_FALSE(c->levelUps.empty()) << file;
    EXPECT_FALSE(c->startingObjects.empty()) << file;
    EXPECT_NE(c->standardGridSprite, nullptr) << file;
  }
  // The energy character's levels alternate components with cells; the others only grow cells.
  auto cr8 = engine::AssetDatabase::Load<Character>("characters/CR8.json");
  EXPECT_EQ(cr8->levelUps[0].rewards[0]->rewardType, RewardType::Component);
}

TEST(Characters, TheCheckNamesEveryProblem) {
  engine::Engine e;
  Character c;
  // One side of zero is enough to be reported, even with 3 on the other.
  c.defaultBagSize = {0, 3};
  c.startingObjects = {nullptr};
  // This level breaks two rules at once, no experience required and no rewards, and gets a message
  // for each: the check does not stop at the first.
  Character::LevelUp empty;
  empty.xpRequired = 0;
  Character::LevelUp noCells;
  noCells.xpRequired = 5;
  noCells.rewards = {std::make_shared<Character::LevelUp::Reward>()};  // NewSpace of 0 cells
  // The reward value is the same 0 as in the level before, but for a component it is allowed, so
  // nothing is expected for /levelUps/2.
  Character::LevelUp components;
  components.xpRequired = 5;
  components.rewards = {std::make_shared<Character::LevelUp::Reward>()};
  components.rewards[0]->rewardType = RewardType::Component;  // no value needed
  c.levelUps = {empty, noCells, components};
  // The whole list is compared, so wording and order count too: the character's own fields come
  // first, then the levels by index, with positions counted from 0.
  EXPECT_EQ(c.Problems(),
            (std::vector<std::string>{
                ": /characterName: a playable character needs its own name, not Any",
                ": /animatorControllers: expected one controller per costume, found none",
                ": /startingObjects/0: null",
                ": /defaultBagSize: expected at least one cell each way",
                ": /levelUps/0/xpRequired: expected at least 1",
                ": /levelUps/0/rewards: expected at least one reward",
                ": /levelUps/1/rewards/0/rewardValue: expected at least 1 cell or block",
            }));
}

}  // namespace
