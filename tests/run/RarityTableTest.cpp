// The rarity roll over scripted draws: rolls at and around the thresholds, with and without luck,
// on plain and bonus floors, and the luck multiplier of a run variant, with the counters after.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "run/GameManager.h"
#include "tests/run/RunFixtures.h"

using game::GameManager;
using Rarity = game::Item2Types::Rarity;
using Kind = game::RunType::RunProperty::Type;

namespace {

using run_test::NextRollIs;

TEST(RarityTable, RollsLuckFloorsAndTheLuckMultiplier) {
  struct Row {
    int roll;
    bool luck;
    int floor;
    int increaseLuck;  // 0: no such run variant
    Rarity rarity;
    float uncommon, rare, legendary;  // the counters afterwards
  };
  const Row rows[] = {
      {94, false, 0, 0, Rarity::Common, 0, 0, 0},
      {95, false, 0, 0, Rarity::Uncommon, 0, 0, 0},
      {99, false, 4, 0, Rarity::Uncommon, 0, 0, 0},
      {95, false, 3, 0, Rarity::Rare, 0, 0, 0},
      {99, false, 3, 0, Rarity::Legendary, 0, 0, 0},
      // Luck lowers the thresholds to 94, 101 and 105.5 at once.
      {94, true, 0, 0, Rarity::Uncommon, 0, 0.5f, 0.15f},
      {94, true, 0, 99, Rarity::Uncommon, 0, 0.5f, 0.15f},
      {94, true, 0, 100, Rarity::Uncommon, 0, 1, 0.3f},
      {93, true, 4, 0, Rarity::Common, 1, 0.5f, 0.15f},
      {94, true, 3, 0, Rarity::Rare, 1, 0, 0.15f},
      {99, true, 3, 100, Rarity::Legendary, 2, 1, 0},
  };
  for (const Row& r : rows) {
    engine::Engine e;
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
    game::RunTypeManager* runs = nullptr;
    if (r.increaseLuck) run_test::AddRunProperty(runs, Kind::increaseLuck, r.increaseLuck);
    gm->floor_ = r.floor;
    NextRollIs(r.roll);
    const std::string row = "roll " + std::to_string(r.roll) + " luck " + std::to_string(r.luck) +
                            " floor " + std::to_string(r.floor) + " increaseLuck " +
                            std::to_string(r.increaseLuck);
    EXPECT_EQ(gm->ChooseRarity(0, r.luck), r.rarity) << row;
    EXPECT_FLOAT_EQ(gm->player->uncommonLuck, r.uncommon) << row;
    EXPECT_FLOAT_EQ(gm->player->rareLuck, r.rare) << row;
    EXPECT_FLOAT_EQ(gm->player->legendaryLuck, r.legendary) << row;
  }
}

}  // namespace
