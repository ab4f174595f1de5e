// The after-battle loot offer and loose items: the layout of the offer, relic floors, the
// refresh, gold and mana stones, the end of the item choice and the sending of loose items.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AdButton.h"
#include "app/ITalent.h"
#include "backpack/ItemMovement.h"
#include "dungeon/Chest.h"
#include "dungeon/DungeonLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "items/Item2.h"
#include "items/StackableItem.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/ChestForLimitedItemGet.h"
#include "run/GameManager.h"
#include "tests/run/RunFixtures.h"

using game::GameManager;
using game::Item2;
using game::ItemMovement;
using Rarity = Item2::Rarity;
using Floor = game::DungeonLevel::Floor;
using Kind = game::RunType::RunProperty::Type;

namespace {

// Runs the director's loot offer and its handling of loose items against a small catalogue of nine
// templates, and checks positions, counts, rarities and what is left afterwards. The fixture
// builds the pools and seeds the random generator, a test opens an offer or calls a single
// operation, and Offered lists the items still waiting. Setting inGrid on an item stands for the
// player taking it. Where removals or component updates matter, the engine is stepped before the
// world is read again.
std::shared_ptr<engine::Template> ItemTemplate(const std::string& name, const std::string& type,
                                               const std::string& rarity = "Common") {
  // The braces around type make itemType a JSON array with one entry, the form in which an item's
  // types are given.
  nlohmann::json root = {
      {"name", name},
      {"components",
       {{{"type", "Item2"}, {"fields", {{"itemType", {type}}, {"rarity", rarity}}}},
        {{"type", "ItemMovement"}}}}};
  std::vector<std::string> errors;
  auto t = engine::Template::Create("templates/test/" + name + ".json", root, errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  return t;
}

// The amount starts at 0, so an amount read later was set by the spawning code. There is no
// ItemMovement, so Offered does not count these piles.
std::shared_ptr<engine::Template> StackTemplate(const std::string& name, const std::string& type) {
  nlohmann::json root = {{"name", name},
                         {"components",
                          {{{"type", "Item2"}, {"fields", {{"itemType", {type}}}}},
                           {{"type", "StackableItem"}, {"fields", {{"amount", 0}}}}}}};
  std::vector<std::string> errors;
  return engine::Template::Create("templates/test/" + name + ".json", root, errors);
}

// An item counts as on offer while it has a home spot outside the pack and is not in the grid.
// Tests index the result by position in the row, so they rely on the items being found in the
// order they were made.
std::vector<ItemMovement*> Offered() {
  std::vector<ItemMovement*> offered;
  for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
    if (m->returnsToOutOfInventoryPosition && !m->inGrid) offered.push_back(m);
  return offered;
}

// Goes through the transforms because each game object has one. The whole name must match, so
// "Stone(Clone)" does not also find "LargeStone(Clone)".
std::vector<engine::GameObject*> Named(const std::string& name) {
  std::vector<engine::GameObject*> found;
  for (engine::Transform* t : engine::World::FindObjectsOfType<engine::Transform>())
    if (t->gameObject()->name() == name) found.push_back(t->gameObject());
  return found;
}

// Owns one engine and one director for each test. The run manager stays null until a test adds a
// run property.
class LootOffer : public ::testing::Test {
 protected:
  LootOffer() {
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
    // An ordinary floor, so tests of the relic offer switch to the boss floor themselves.
    gm->dungeonLevel->currentFloor = Floor::first;
    // The five standard items cover each rarity from Common to Legendary, which lets a guaranteed
    // Rare or Legendary be found. There are four relics, one more than a boss offer shows.
    gm->itemCatalogue = {ItemTemplate("Sword", "Weapon"),
                         ItemTemplate("Shield", "Shield"),
                         ItemTemplate("Ring", "Ring", "Uncommon"),
                         ItemTemplate("Edge", "Weapon", "Rare"),
                         ItemTemplate("Myth", "Weapon", "Legendary"),
                         ItemTemplate("IdolA", "Relic"),
                         ItemTemplate("IdolB", "Relic"),
                         ItemTemplate("IdolC", "Relic"),
                         ItemTemplate("IdolD", "Relic")};
    // The catalogue must be sorted first, then the spawn pool is derived for the current zone.
    gm->BuildItemLists();
    gm->SetupValidItems();
    // Seeded after the pools are built, so the rolls in a test start from the same point on each
    // run.
    engine::Random::InitState(7);
  }

  game::RunType::RunProperty* AddRunProperty(Kind kind, int value = 0) {
    return run_test::AddRunProperty(runs, kind, value);
  }

  engine::Engine engine_;
  GameManager* gm = nullptr;
  game::RunTypeManager* runs = nullptr;
};

TEST_F(LootOffer, SevenItemsStandThreeOverFour) {
  gm->StartLimitedItemGetPeriod();
  const auto offered = Offered();
  ASSERT_EQ(offered.size(), 7u);
  // Both rows are spaced 2 apart and centred on x = 0: three places at y = 6, then four at y =
  // 4.5.
  const std::vector<engine::Vec3> spots = {{-2, 6, 0},    {0, 6, 0},    {2, 6, 0},   {-3, 4.5f, 0},
                                           {-1, 4.5f, 0}, {1, 4.5f, 0}, {3, 4.5f, 0}};
  for (size_t i = 0; i < spots.size(); ++i) {
    EXPECT_EQ(offered[i]->transform()->position(), spots[i]) << i;
    EXPECT_EQ(offered[i]->outOfInventoryPosition, spots[i]) << i;
  }
  EXPECT_TRUE(gm->limitedItemReorganize);
  EXPECT_EQ(gm->numOfItemsAllowedToTake, 3);
  EXPECT_EQ(gm->numOfItemAllowedToTakeChance, 1);
  // An eighth, rare-or-better item stands at x = 5 in the second row.
  const auto more = gm->CreateItemsToLimitedPeriod(7, 1);
  ASSERT_EQ(more.size(), 8u);
  EXPECT_EQ(more[7]->transform()->position(), (engine::Vec3{5, 4.5f, 0}));
  EXPECT_GE(more[7]->GetComponent<Item2>()->rarity, Rarity::Rare);
}

TEST_F(LootOffer, AnExtraItemRunVariantRaisesTheAllowance) {
  // Added before the period starts, because the allowance is set then: the usual 3 plus 2 makes 5.
  AddRunProperty(Kind::getExtraItem, 2);
  gm->StartLimitedItemGetPeriod();
  EXPECT_EQ(gm->numOfItemsAllowedToTake, 5);
}

TEST_F(LootOffer, BossFloorsOfferDistinctRelicsAndTheRefreshKeepsThemRelics) {
  gm->dungeonLevel->currentFloor = Floor::boss;
  gm->StartLimitedItemGetPeriod();
  auto offered = Offered();
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(gm->numOfItemsAllowedToTake, 1);
  std::vector<std::string> names;
  for (size_t i = 0; i < offered.size(); ++i) {
    // For i from 0 to 2 this gives x = -2, 0 and 2, a single row at y = 5.
    EXPECT_EQ(offered[i]->transform()->position(),
              (engine::Vec3{2 * static_cast<float>(i) - 2, 5, 0}));
    names.push_back(offered[i]->gameObject()->name());
  }
  // std::unique finds only equal neighbours, so the names are sorted first. It returns the end
  // when nothing was repeated.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "no relic twice";

  offered[0]->inGrid = true;  // taken
  gm->OnRefreshPropSuc();
  engine_.Step(1);
  offered = Offered();
  // Four relics exist; one is held, so only the other three can be offered again: two places.
  ASSERT_EQ(offered.size(), 2u);
  for (ItemMovement* m : offered)
    EXPECT_TRUE(
        game::Contains(m->gameObject()->GetComponent<Item2>()->itemType, Item2::ItemType::Relic));
}

TEST_F(LootOffer, TheBossOfferLeavesOutTheRelicsHeld) {
  gm->dungeonLevel->currentFloor = Floor::boss;
  for (const char* name : {"IdolA", "IdolC"}) {
    // The template is taken from the director's own relic pool, so the held relic comes from the
    // same template that the offer could choose.
    auto it = std::find_if(gm->relics.begin(), gm->relics.end(),
                           [&](const auto& t) { return t->name() == name; });
    ASSERT_NE(it, gm->relics.end()) << name;
    engine::GameObject* held = engine::Instantiate(**it, engine::Vec3{0, 0, 0}, 0.f);
    held->GetComponent<ItemMovement>()->inGrid = true;
  }
  // Four relics less the two held leave two, so the offer has fewer than its usual three and does
  // not repeat one to fill the gap.
  gm->StartLimitedItemGetPeriod();
  std::vector<std::string> names;
  for (ItemMovement* m : Offered()) names.push_back(m->gameObject()->name());
  // The offer is drawn at random, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"IdolB(Clone)", "IdolD(Clone)"}));
}

// A test build's relic switch makes every floor a relic floor; it takes the testing play type.
TEST_F(LootOffer, OnlyATestBuildsRelicSwitchOffersRelicsOffTheBossFloor) {
  using PlayType = game::TutorialManager::PlayType;
  gm->dungeonLevel->currentFloor = Floor::first;
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  // On in both rounds, so the play type alone decides the outcome: no relics under release, three
  // under testing.
  tutorial->getRelics = true;
  for (PlayType type : {PlayType::release, PlayType::testing}) {
    SCOPED_TRACE(static_cast<int>(type));
    tutorial->playType = type;
    gm->StartLimitedItemGetPeriod();
    const auto offered = Offered();
    size_t relics = 0;
    for (ItemMovement* m : offered)
      relics +=
          game::Contains(m->gameObject()->GetComponent<Item2>()->itemType, Item2::ItemType::Relic);
    EXPECT_EQ(relics, type == PlayType::testing ? 3u : 0u);
    // The offer of this round is removed, or the next count would include it.
    for (ItemMovement* m : offered) engine::Destroy(m->gameObject());
    engine_.Step(1);
  }
}

TEST_F(LootOffer, RefreshReplacesTheUntakenWithRollsAndOneGuaranteedItem) {
  for (const bool rareHeld : {false, true}) {
    // Clears what the round before left, the taken items included. A Rare item still held would
    // affect the guaranteed rarity of the next round.
    for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
      engine::Destroy(m->gameObject());
    engine_.Step(1);
    gm->StartLimitedItemGetPeriod();
    auto offered = Offered();
    ASSERT_EQ(offered.size(), 7u);
    // Two of seven are taken, so the refresh replaces the other five.
    offered[0]->inGrid = offered[1]->inGrid = true;
    // The rarity of a held item is overwritten to steer the result: with Uncommon held the
    // guaranteed item is Rare, with Rare held it is Legendary.
    offered[0]->gameObject()->GetComponent<Item2>()->rarity =
        rareHeld ? Rarity::Rare : Rarity::Uncommon;
    gm->OnRefreshPropSuc();
    engine_.Step(1);
    offered = Offered();
    ASSERT_EQ(offered.size(), 5u) << rareHeld;
    const Rarity guaranteed = rareHeld ? Rarity::Legendary : Rarity::Rare;
    // The guaranteed item is made last. As the fifth it takes the second place of the lower row,
    // since the first three fill the upper one.
    EXPECT_EQ(offered.back()->gameObject()->GetComponent<Item2>()->rarity, guaranteed);
    // Its home spot; it bobs just above it.
    EXPECT_EQ(offered.back()->outOfInventoryPosition, (engine::Vec3{-1, 4.5f, 0}));
  }
  // With every offer taken a refresh removes nothing and offers nothing.
  for (ItemMovement* m : Offered()) m->inGrid = true;
  gm->OnRefreshPropSuc();
  engine_.Step(1);
  EXPECT_TRUE(Offered().empty());
}

TEST_F(LootOffer, AChestBoxRefreshMakesTheBoxItemsAgain) {
  auto* box = engine::GameObject::Create("Chest")->AddComponent<game::Chest>();
  // Tells the refresh to act on box items instead of the after-battle offer.
  gm->BtnRefrehPropType = GameManager::ERefreshpropBtnType::ESimpleBox;
  // Counts only items marked as made from a box and not yet in the grid, so a taken item drops out
  // of the list.
  auto boxItems = [] {
    std::vector<Item2*> items;
    for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
      if (Item2* item = m->gameObject()->GetComponent<Item2>(); item && item->CreateFromBox)
        if (!m->inGrid) items.push_back(item);
    return items;
  };
  engine_.Step(1);  // the run director is the scene's director from its first frame
  box->SpawnBoxItems(4, {});
  engine_.Step(1);
  std::vector<Item2*> before = boxItems();
  ASSERT_EQ(before.size(), 4u);
  before[0]->gameObject()->GetComponent<ItemMovement>()->inGrid = true;  // taken
  // A held Rare raises the guaranteed item of the refresh to Legendary, as in the after-battle
  // offer.
  before[0]->rarity = Rarity::Rare;

  gm->OnRefreshPropSuc();
  engine_.Step(1);
  const std::vector<Item2*> after = boxItems();
  ASSERT_EQ(after.size(), 3u) << "the three untaken box items are made again";
  // Only addresses are compared. The items in before may be gone by now and must not be read
  // through these pointers.
  for (Item2* item : after)
    EXPECT_EQ(std::count(before.begin(), before.end(), item), 0) << "an old item stayed";
  EXPECT_EQ(after.back()->rarity, Rarity::Legendary) << "one of the refresh rarity";
}

TEST_F(LootOffer, FinishingRemovesTheUntakenAndReleasesTheTaken) {
  gm->StartLimitedItemGetPeriod();
  auto offered = Offered();
  offered[2]->inGrid = true;
  // A Ref turns null when its object is destroyed, so the check further down can tell whether the
  // taken item survived. A plain pointer could not.
  engine::Ref<ItemMovement> taken = offered[2];
  nlohmann::json burst = {{"name", "Burst"}, {"components", {{{"type", "ParticleSystem"}}}}};
  std::vector<std::string> errors;
  gm->itemDestroyParticlePrefab =
      engine::Template::Create("templates/test/Burst.json", burst, errors);
  // The bursts are created under this parent, so its child count shows how many there were.
  gm->itemsParent = engine::GameObject::Create("Items");
  // Seven offered less one taken gives 6. The taken item stays and is released only by the call
  // that finishes the selection.
  EXPECT_EQ(gm->RemoveItemsFromLimitedItemGetPeriod(), 6);
  EXPECT_EQ(gm->itemsParent->transform()->childCount(), 6u)
      << "each untaken item goes with its delayed destruction, which leaves a burst";
  gm->FinishLimitedItemSelection();
  engine_.Step(1);
  ASSERT_TRUE(taken);
  EXPECT_FALSE(taken->returnsToOutOfInventoryPosition);
  // Just the taken item is left in the world.
  EXPECT_EQ(engine::World::FindObjectsOfType<ItemMovement>().size(), 1u);
  EXPECT_FALSE(gm->limitedItemReorganize);
  EXPECT_EQ(gm->numOfItemsAllowedToTake, 0);
}

TEST_F(LootOffer, AnEmptySpawnPoolOffersNothingWithoutACrash) {
  // Clearing the catalogue alone would leave the pools as they were. Both steps have to run again
  // to empty them.
  gm->itemCatalogue.clear();
  gm->BuildItemLists();
  gm->SetupValidItems();
  gm->StartLimitedItemGetPeriod();
  EXPECT_TRUE(Offered().empty());
  // The choice period begins even though nothing could be offered.
  EXPECT_TRUE(gm->limitedItemReorganize);
  gm->dungeonLevel->currentFloor = Floor::boss;
  // The relic pool was emptied with the rest, so the boss floor has nothing to give either.
  EXPECT_TRUE(gm->SpawnRelics(3).empty());
}

TEST_F(LootOffer, GoldOfTwoOrThreeAndTheManaStoneCountdown) {
  gm->goldPrefab = StackTemplate("Gold", "Gold");
  gm->manaPrefab = StackTemplate("Stone", "Mana");
  gm->largeManaPrefab = StackTemplate("LargeStone", "Mana");
  gm->hugeManaPrefab = StackTemplate("HugeStone", "Mana");
  // With 1 turn left the stone is certain. With more, it comes when a draw from 0 up to but not
  // including the number of turns is 0, so with 5 turns one draw value in five brings it.
  for (int turns : {1, 2, 3, 5}) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      // The draws in order: the gold, the talent's extra gold, the stone.
      engine::Random::InitState(seed);
      // The upper bound is not included, so the gold is 2 or 3.
      const int gold = engine::Random::Range(2, 4);
      // The value is dropped, but the draw must be made: without it the next one would not line up
      // with the draw the director uses for the stone.
      engine::Random::Range(0, 100);
      const int r = turns > 1 ? engine::Random::Range(0, turns) : 0;
      // The same seed again, so that SpawnGoldAndMana meets the numbers just worked out. An added
      // or reordered draw in that method would break the match.
      engine::Random::InitState(seed);

      // Piles from the round before are removed, otherwise the counts of one pile below would
      // grow.
      for (auto* old : engine::World::FindObjectsOfType<game::StackableItem>())
        engine::Destroy(old->gameObject());
      engine_.Step(1);
      gm->turnsSinceStone = turns;
      gm->SpawnGoldAndMana();
      auto piles = Named("Gold(Clone)");
      ASSERT_EQ(piles.size(), 1u);
      EXPECT_EQ(piles[0]->GetComponent<game::StackableItem>()->amount, gold);
      EXPECT_EQ(Named("Stone(Clone)").size(), r == 0 ? 1u : 0u) << turns << " " << seed;
      // A stone sets the countdown back to 5. Without one it drops by a turn, for example from 3
      // to 2.
      EXPECT_EQ(gm->turnsSinceStone, r == 0 ? 5 : turns - 1);
    }
  }
}

TEST_F(LootOffer, IncreaseGoldRoundsHalvesToEven) {
  gm->goldPrefab = StackTemplate("Gold", "Gold");
  AddRunProperty(Kind::increaseGold, 25);  // 2 x 1.25 = 2.5 -> 2, 3 x 1.25 = 3.75 -> 4
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    engine::Random::InitState(seed);
    // Draws the base amount ahead of the call, then the seed is set again so that the director
    // rolls the same one. Both possible amounts have their own expected result.
    const int gold = engine::Random::Range(2, 4);
    engine::Random::InitState(seed);
    gm->SpawnGoldAndMana();
    auto piles = Named("Gold(Clone)");
    ASSERT_FALSE(piles.empty());
    EXPECT_EQ(piles.back()->GetComponent<game::StackableItem>()->amount, gold == 2 ? 2 : 4);
    for (auto* pile : piles) engine::Destroy(pile);
    engine_.Step(1);
  }
}

TEST_F(LootOffer, TheAfterBattleButtonOpensTheLootOnce) {
  // Ending the battle leaves the button unpressed, which allows the first press to open the loot.
  gm->EndBattle();
  EXPECT_FALSE(gm->buttonPressed);
  gm->AfterBattleButton();
  EXPECT_TRUE(gm->buttonPressed);
  EXPECT_EQ(Offered().size(), 7u);
  // The flag is still set, so the offer stays at seven items instead of growing to fourteen.
  gm->AfterBattleButton();
  EXPECT_EQ(Offered().size(), 7u) << "no second offer";
}

TEST_F(LootOffer, TheChestLidOpensWhileItemsMayBeTaken) {
  using State = game::ChestForLimitedItemGet::ChestState;
  auto* chest = engine::GameObject::Create("Chest")->AddComponent<game::ChestForLimitedItemGet>();
  auto* lid = engine::GameObject::Create("Lid", chest->transform());
  lid->AddComponent<engine::SpriteRenderer>();  // no picture: a lid of height 0
  chest->chestTop = lid->transform();
  chest->speedOfOpening = 1;
  engine_.Step(1);
  // Written directly to start from a known allowance. The calls below go through
  // ChangeItemsAllowedToTake, which is what moves the lid.
  gm->numOfItemsAllowedToTake = 0;
  gm->ChangeItemsAllowedToTake(2);
  EXPECT_EQ(chest->chestState, State::open);
  // Ten frames of 0.02 at speed 1 move the lid by 0.2, and opening goes downwards in y.
  engine_.Step(10, 0.02f);
  EXPECT_NEAR(lid->transform()->localPosition().y, -0.2f, 1e-4f) << "at its speed";
  // Thirty more frames would bring the lid to -0.8 if it kept going. It has to stop at exactly
  // -0.5, so the comparison allows no tolerance.
  engine_.Step(30, 0.02f);
  EXPECT_EQ(lid->transform()->localPosition().y, -0.5f) << "stops on the open place";
  gm->ChangeItemsAllowedToTake(-1);
  EXPECT_EQ(chest->chestState, State::open) << "one more may be taken";
  // The allowance goes from 1 to 0, and that closes the chest.
  gm->ChangeItemsAllowedToTake(-1);
  EXPECT_EQ(chest->chestState, State::close);
  // Closing covers 0.5 at most 0.02 a frame, which is 25 frames. Forty leave some to spare, and
  // the lid must rest exactly at 0.
  engine_.Step(40, 0.02f);
  EXPECT_EQ(lid->transform()->localPosition().y, 0);
}

TEST_F(LootOffer, LooseItemsOfTheSameFrameAreSentLaterOnesAreNot) {
  auto make = [](const char* name) {
    auto* object = engine::GameObject::Create(name);
    auto* m = object->AddComponent<ItemMovement>();
    m->returnsToOutOfInventoryPosition = true;
    m->outOfInventoryPosition = {4, 4, 0};
    return m;
  };
  ItemMovement* before = make("Before");
  gm->StartRoutine(gm->MoveItems({0, 0}));
  // Made after the routine was started but before the frame is stepped, so it is still among the
  // items that are sent. Later is made after that step and is left out.
  ItemMovement* sameFrame = make("SameFrame");
  engine_.Step(1);
  ItemMovement* later = make("Later");
  // A sent item is on its way for a while; an offer waiting at its spot only bobs there.
  bool beforeSent = false, sameFrameSent = false, laterSent = false;
  // Being in transit is a passing state, and the items need not travel at the same moment. Each
  // flag therefore remembers whether it was seen in any of the five frames.
  for (int frame = 0; frame < 5; ++frame) {
    engine_.Step(1);
    beforeSent |= before->isTransiting;
    sameFrameSent |= sameFrame->isTransiting;
    laterSent |= later->isTransiting;
  }
  EXPECT_TRUE(beforeSent);
  EXPECT_TRUE(sameFrameSent);
  EXPECT_FALSE(laterSent);
}

TEST_F(LootOffer, TheSweepKeepsGridAndBonusItemsAndUnpricesThem) {
  // The cost differs from the original cost, so a restored price can be told from one that was
  // left alone: 12 has to become 5.
  auto make = [](const char* name, bool inGrid) {
    auto* object = engine::GameObject::Create(name);
    auto* item = object->AddComponent<Item2>();
    item->isForSale = true;
    item->cost = 12;
    item->originalCost = 5;
    object->AddComponent<ItemMovement>()->inGrid = inGrid;
    return item;
  };
  engine::Ref<Item2> held = make("Held", true);
  engine::Ref<Item2> bonus = make("Bonus", false);
  engine::Ref<Item2> loose = make("Loose", false);
  // This reference is what saves the bonus item. It is outside the grid, just like Loose.
  gm->reorgnizeItem = bonus->gameObject();
  gm->RemoveItemsOutsideGrid();
  // Checked without stepping the engine: the loose item is gone as soon as the sweep returns.
  EXPECT_FALSE(loose);
  ASSERT_TRUE(held);
  ASSERT_TRUE(bonus);
  EXPECT_FALSE(held->isForSale);
  EXPECT_EQ(held->cost, 5);
  EXPECT_EQ(bonus->cost, 5);
}

TEST_F(LootOffer, LooseItemsFlyHomeOrBelowThePackOneAfterTheOther) {
  auto make = [](const char* name, bool offered) {
    auto* object = engine::GameObject::Create(name);
    auto* m = object->AddComponent<ItemMovement>();
    // The flight hides the item's own sprite and moves the preview instead, so both are linked
    // here by hand.
    m->spriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    m->mousePreview = engine::GameObject::Create("MousePreview", object->transform())->transform();
    m->returnsToOutOfInventoryPosition = offered;
    m->outOfInventoryPosition = {4, 4, 0};
    // The start lies away from the home spot at {4, 4} and from the pack point at {0.5, 0}, so any
    // move can be seen.
    object->transform()->SetPosition({0, 8, 0});
    return m;
  };
  // The offer gets its home spot once its flight has begun: an offer waiting away from its spot
  // would be put there by its bob before the flight sets out.
  ItemMovement* offered = make("Offered", false);
  ItemMovement* loose = make("Loose", false);
  gm->StartRoutine(gm->MoveItems({0.5f, 0}));
  engine_.Step(1);
  // Set between two frames: the first step has begun the flight and the second must already honour
  // the home spot.
  offered->returnsToOutOfInventoryPosition = true;
  engine_.Step(1);
  // The first is on its way: it stands on its spot while its preview glides there.
  EXPECT_EQ(offered->transform()->position(), (engine::Vec3{4, 4, 0}));
  EXPECT_TRUE(offered->mousePreview->gameObject()->activeSelf());
  EXPECT_FALSE(offered->spriteRenderer->enabled());
  // The loose item has not moved yet, because it waits for the flight before it.
  EXPECT_EQ(loose->transform()->position(), (engine::Vec3{0, 8, 0})) << "one item at a time";
  // Long enough for both flights, one after the other, to finish.
  engine_.Step(120);
  EXPECT_TRUE(offered->spriteRenderer->enabled()) << "landed";
  const engine::Vec3 below = loose->transform()->position();
  // The pack point has y = 0, so a negative y means below it. The exact place is not fixed here.
  EXPECT_LT(below.y, 0) << "a loose item goes below the backpack";
  EXPECT_TRUE(loose->spriteRenderer->enabled());
}

TEST_F(LootOffer, ParticlesOfARemovedItemTakeItsSpriteColourTurnAndOrder) {
  nlohmann::json burst = {{"name", "Burst"}, {"components", {{{"type", "ParticleSystem"}}}}};
  std::vector<std::string> errors;
  gm->itemDestroyParticlePrefab =
      engine::Template::Create("templates/test/Burst.json", burst, errors);
  ASSERT_TRUE(errors.empty());
  gm->itemsParent = engine::GameObject::Create("Items");
  auto* sprite = engine::GameObject::Create("Item")->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4), {0, 0, 4, 4});
  sprite->color = {1, 0.5f, 0.25f, 1};
  // A turn other than 0 shows that the burst copies the rotation and does not just keep its
  // default.
  sprite->transform()->SetRotation(90);
  struct Case {
    int spriteOrder, particleOrder;
  };
  // The burst is drawn at the sprite's order but never below 2: 0 becomes 2, 2 stays 2 and 7 stays
  // 7.
  for (Case c : {Case{0, 2}, Case{2, 2}, Case{7, 7}}) {
    sprite->sortingOrder = c.spriteOrder;
    gm->AddParticles({1, 2, -1}, sprite, nullptr);
    // The newest burst is the last child, as those of the earlier cases are still there.
    engine::Transform* made = gm->itemsParent->transform()->children().back();
    auto* system = made->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->renderer.sortingOrder, c.particleOrder) << c.spriteOrder;
    EXPECT_EQ(made->position(), (engine::Vec3{1, 2, -1}));
    EXPECT_EQ(made->rotation(), 90);
    // The burst takes its shape from the picture itself, so the shape type, the sprite and its
    // texture all have to be set.
    EXPECT_EQ(system->shape.shapeType, engine::ParticleShapeType::Sprite);
    EXPECT_EQ(system->shape.sprite, sprite->sprite);
    EXPECT_EQ(system->shape.texture, sprite->sprite->texture);
    EXPECT_EQ(system->startColor, sprite->color);
  }
  // Without any particle template the item goes without a burst.
  gm->itemDestroyParticlePrefab = nullptr;
  // Counted beforehand because the three cases above left their bursts under the parent.
  const size_t bursts = gm->itemsParent->transform()->childCount();
  gm->AddParticles({0, 0, 0}, sprite, nullptr);
  EXPECT_EQ(gm->itemsParent->transform()->childCount(), bursts);
}

TEST_F(LootOffer, TheReplaceAllVariantSwapsGridItemsForOnesOfTheirType) {
  // Makes an item as if it lay in the grid, with item, movement and director linked to each other
  // by hand. It returns a Ref, so a test can see whether the item was destroyed.
  auto held = [this](const char* name, Item2::ItemType type) {
    auto* object = engine::GameObject::Create(name);
    auto* item = object->AddComponent<Item2>();
    item->itemType = {type};
    auto* m = object->AddComponent<ItemMovement>();
    m->inGrid = true;
    item->itemMovement = m;
    m->myItem = item;
    m->gameManager = gm;
    return engine::Ref<Item2>(item);
  };
  engine::Ref<Item2> blade = held("OldBlade", Item2::ItemType::Weapon);
  engine::Ref<Item2> gold = held("Gold", Item2::ItemType::Gold);
  engine::Ref<Item2> stone = held("Stone", Item2::ItemType::ManaStone);
  engine::Ref<Item2> core = held("Core", Item2::ItemType::Core);

  // A first call without the run property has to change nothing, which shows that the later swap
  // comes from the variant.
  gm->ConsiderReplaceAllRunType();
  EXPECT_TRUE(blade) << "only under the run variant";

  AddRunProperty(Kind::replaceAllItems);
  // The counter is set by hand to match the four items held. Removing the blade takes it to 3, and
  // the new weapon is not counted as in the grid.
  gm->objsInGrid = 4;
  gm->ConsiderReplaceAllRunType();
  EXPECT_FALSE(blade) << "the old blade is gone";
  EXPECT_EQ(gm->objsInGrid, 3) << "and has left the grid";
  for (const auto& kept : {gold, stone, core}) EXPECT_TRUE(kept && !kept->destroyed);
  std::vector<std::string> weapons;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>())
    if (!item->destroyed && item->itemType == std::vector{Item2::ItemType::Weapon})
      weapons.push_back(Item2::GetDisplayName(item->gameObject()->name()));
  ASSERT_EQ(weapons.size(), 1u) << "one new weapon";
  EXPECT_NE(weapons[0], "OldBlade");

  // With nothing left to spawn, the player keeps what is held.
  engine_.Step(1);
  // A type that the variant would replace, unlike gold, stones and cores. It stays only because
  // the emptied pools can give nothing in exchange.
  engine::Ref<Item2> shield = held("OldShield", Item2::ItemType::Shield);
  gm->itemCatalogue.clear();
  gm->BuildItemLists();
  gm->SetupValidItems();
  gm->ConsiderReplaceAllRunType();
  EXPECT_TRUE(shield && !shield->destroyed);
}

// One free refresh from the talent; every other value is its base.
class OneFreeRefresh : public game::ITalent {
 public:
  // The base is tested too, so the free refresh is granted only when the token value is asked for
  // with a base of 0. Other bases are cut down to whole numbers.
  int GetTalentValue(game::cfg::Game::StatsType stat, float base) override {
    return stat == game::cfg::Game::StatsType::ItemToken && base == 0 ? 1 : int(base);
  }
};

TEST_F(LootOffer, TheRefreshButtonIsFreeWhileTheTalentAllowsAndThenAsksForAnAd) {
  engine::ServiceCore core;
  // Bound before the button is enabled, so the talent is there when the button looks up its free
  // refreshes.
  core.Bind<game::ITalent>(std::make_unique<OneFreeRefresh>());
  engine::GameObject* object = engine::GameObject::Create("Refresh");
  object->SetActive(false);  // as a template's object, enabled once its fields are set
  auto* button = object->AddComponent<engine::Button>();
  auto* ad = object->AddComponent<game::AdButton>();
  ad->BtnAd = button;
  ad->FreeContainer = engine::GameObject::Create("Free", object->transform());
  ad->ADContainer = engine::GameObject::Create("Ad", object->transform());
  gm->refreshPropsADButton = object;
  // Enabled after its button, its two containers and the director's reference are in place.
  object->SetActive(true);
  engine_.Step(1);
  EXPECT_EQ(ad->adPlace(), "Item_Fresh");
  EXPECT_TRUE(ad->FreeContainer->activeSelf());
  EXPECT_FALSE(ad->ADContainer->activeSelf());

  gm->StartLimitedItemGetPeriod();
  auto offered = Offered();
  ASSERT_EQ(offered.size(), 7u);
  offered[0]->inGrid = offered[1]->inGrid = true;  // two taken
  // Taken before the press to follow one particular offer: it has to be gone as soon as the click
  // returns.
  const engine::Ref<ItemMovement> untaken(offered[2]);
  button->onClick.Invoke();  // the free refresh
  EXPECT_FALSE(untaken) << "the untaken offers went";
  engine_.Step(1);
  // Seven offers less the two taken make five places, and the new items fill just those.
  EXPECT_EQ(Offered().size(), 5u) << "and five new ones came";
  EXPECT_FALSE(ad->FreeContainer->activeSelf());
  EXPECT_TRUE(ad->ADContainer->activeSelf());

  // No free refresh is left: the press asks for an ad, which is not available, and changes nothing.
  const std::vector<ItemMovement*> before = Offered();
  engine::Log::StartCapture();
  button->onClick.Invoke();
  const auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'Item_Fresh'"), std::string::npos) << lines[0];
  // Compares pointers, so the offers must be the very same items in the same order, not merely as
  // many.
  EXPECT_EQ(Offered(), before);

  // Shown again, the button has the talent's free refresh again.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(ad->freeCountForRefresh(), 1);
}

}  // namespace
