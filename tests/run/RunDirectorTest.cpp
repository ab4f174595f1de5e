// The run director's stated services: the loot allowance tip, the rarity roll, the nearest grid
// cell, the forced placement, the spawn validity rules and the end-of-battle bookkeeping.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/IL12N.h"
#include "app/IQuest.h"
#include "backpack/ItemMovement.h"
#include "dungeon/DungeonLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "items/Item2.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "tests/support/FakeQuest.h"

using game::GameManager;
using game::Item2;
using Rarity = Item2::Rarity;
using Kind = game::RunType::RunProperty::Type;

namespace {

// Checks GameManager's run rules one service at a time in a small world. The RunDirector fixture
// starts an engine, binds fake text and quest services and then creates the manager, and a test
// adds the objects its rule reads. Tests write the manager's public fields, call a method and read
// back fields, label texts or the counters of the fake quest service. The rarity tests share the
// engine's global random generator, so NextRoll must rewind it before each ChooseRarity call.
class FakeL12N : public game::IL12N {
 public:
  std::map<std::string, std::string> texts;
  // An unknown key comes back as itself, so a text missing from the table shows up in a failed
  // comparison as its key and not as an empty string.
  std::string GetText(const std::string& key) override {
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
  }
  bool ExistKey(const std::string& key) override { return texts.count(key) != 0; }
};

using FakeQuest = testing_support::FakeQuest;

class RunDirector : public ::testing::Test {
 protected:
  // The fakes move into core, which owns them from then on; l12n and quest are borrowed pointers
  // for the tests. Both services are bound before the first component is created, so a component
  // that looks one up while starting finds it.
  RunDirector() {
    l12n = core.Bind<game::IL12N>(std::make_unique<FakeL12N>());
    l12n->texts = {{"gm11", "Take 1 more item"}, {"gm16", "Reorganise"}, {"gm19", "Place curse"}};
    quest = core.Bind<game::IQuest>(std::make_unique<FakeQuest>());
    engine::GameObject::Create("Text")->AddComponent<game::LanguageManager>();
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  }

  // Gives the manager a player, which the fixture leaves out on purpose: the luck counters and the
  // character rule need one, the other tests run without.
  game::Player* AddPlayer() {
    gm->player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
    return gm->player.Get();
  }

  // Declared before core, so it is built first and destroyed last. The constructor body creates
  // game objects and needs a living engine for that.
  engine::Engine engine_;
  engine::ServiceCore core;
  FakeL12N* l12n = nullptr;
  FakeQuest* quest = nullptr;
  GameManager* gm = nullptr;
};

TEST_F(RunDirector, AllowanceTipFollowsTheCount) {
  gm->finishTipText = engine::GameObject::Create("Tip")->AddComponent<engine::Label>();
  // The tip starts hidden so that the last check of the test proves that the calls showed it.
  gm->finishTipText->gameObject()->SetActive(false);
  gm->numOfItemsAllowedToTake = 3;
  struct Case {
    int change;
    int left;
    const char* tip;
  };
  // The cases run on one count, each starting from what the one before left: 3, 3-1=2, 1, 0, -1,
  // then -1+2=1. The last step shows that the count is not held at zero, since a held count would
  // give 2. Their order therefore matters.
  for (const Case& c : {Case{0, 3, "Take 3 items"}, Case{-1, 2, "Take 2 items"},
                        Case{-1, 1, "Take 1 more item"}, Case{-1, 0, "Can't take more"},
                        Case{-1, -1, "Can't take more"}, Case{2, 1, "Take 1 more item"}}) {
    gm->ChangeItemsAllowedToTake(c.change);
    EXPECT_EQ(gm->numOfItemsAllowedToTake, c.left);
    EXPECT_EQ(gm->finishTipText->text, c.tip) << c.left;
  }
  EXPECT_TRUE(gm->finishTipText->gameObject()->activeSelf());
}

TEST_F(RunDirector, SimpleItemPeriodSetsTheAllowanceShowsItsButtonsAndRecordsTheOffer) {
  gm->finishTipText = engine::GameObject::Create("Tip")->AddComponent<engine::Label>();
  gm->finishReorganizingButton = engine::GameObject::Create("Finish");
  // The button's label sits on a child object, so the test checks the child's own active flag as
  // well as the button's.
  engine::GameObject* face =
      engine::GameObject::Create("Face", gm->finishReorganizingButton->transform());
  face->AddComponent<engine::Label>();
  gm->finishReorganizingButton->SetActive(false);
  gm->refreshPropsADButton = engine::GameObject::Create("Refresh");
  gm->refreshPropsADButton->SetActive(false);
  gm->analyticsManager = gm->gameObject()->AddComponent<game::AnalyticsManager>();
  // Lays out one item; the flag on its ItemMovement decides whether the item counts as offered in
  // the record.
  auto lay = [](const char* name, bool offered) {
    auto* object = engine::GameObject::Create(name);
    object->AddComponent<Item2>();
    object->AddComponent<game::ItemMovement>()->returnsToOutOfInventoryPosition = offered;
  };
  lay("Sword(Clone)", true);
  lay("Shield(Clone)", false);
  lay("Bow(Clone)", true);

  gm->StartSimpleLimitedItemGetPeriod(2, true, false);
  EXPECT_EQ(gm->numOfItemsAllowedToTake, 2);
  EXPECT_TRUE(gm->limitedItemReorganize);
  EXPECT_TRUE(gm->standardSpawnAfter);
  EXPECT_EQ(gm->finishTipText->text, "Take 2 items");
  EXPECT_TRUE(gm->finishReorganizingButton->activeSelf());
  EXPECT_TRUE(face->activeSelf());
  EXPECT_TRUE(gm->finishTipText->gameObject()->activeSelf());
  EXPECT_TRUE(gm->refreshPropsADButton->activeSelf()) << "shown whatever showRefresh says";
  EXPECT_EQ(gm->BtnRefrehPropType, GameManager::ERefreshpropBtnType::ENormal);
  // The recorded names lose the "(Clone)" ending and turn to upper case, and the list keeps the
  // order of creation. The Shield is left out because its flag is false.
  EXPECT_EQ(gm->analyticsManager->parameterObject.itemsOffered,
            (std::vector<std::string>{"SWORD", "BOW"}));
}

// The roll the generator will give next, leaving the generator where it was.
int NextRoll(uint32_t seed) {
  // Draws once to learn the value, then seeds again so that the next caller gets the same value.
  // This works only while ChooseRarity takes its roll as the first draw after the seeding.
  engine::Random::InitState(seed);
  int roll = engine::Random::Range(0, 100);
  // Without this second seeding ChooseRarity would get the second number of the sequence, and the
  // returned roll would say nothing about it.
  engine::Random::InitState(seed);
  return roll;
}

// Tests the highest threshold first and counts an equal value as reached. With 95, 101.5 and
// 105.65 a value of 102 fails the legendary test, passes the rare one and gives Rare.
Rarity Expected(float v, float uncommon, float rare, float legendary) {
  if (v >= legendary) return Rarity::Legendary;
  if (v >= rare) return Rarity::Rare;
  if (v >= uncommon) return Rarity::Uncommon;
  return Rarity::Common;
}

// A roll is at most 99, so without a bonus nothing above Uncommon can come up. The cases with a
// floor or item bonus open the higher rarities: floor 6 with a bonus of 2.5 and a roll of 90 gives
// 90+2.5+10=102.5, which is Rare.
TEST_F(RunDirector, RarityRollWithoutLuckUsesTheFixedThresholds) {
  struct Case {
    int floor;
    float bonus;
    float added;  // what the floor rule adds to the bonus
  };
  // Floors 3 and 6 add 10, floors 1 and 4 add nothing. Floor 0 adds nothing either although it
  // divides by 3, so a bare remainder test would fail here.
  for (const Case& c :
       {Case{1, 0, 0}, Case{0, 0, 0}, Case{3, 0, 10}, Case{6, 2.5f, 10}, Case{4, 20, 0}}) {
    gm->floor_ = c.floor;
    // Sixty fixed seeds give a spread of rolls that is the same in each run, so a failure can be
    // repeated from its floor and roll.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      const int roll = NextRoll(seed);
      const Rarity want = Expected(roll + c.bonus + c.added, 95, 101.5f, 105.65f);
      EXPECT_EQ(gm->ChooseRarity(c.bonus, false), want) << "floor " << c.floor << " roll " << roll;
    }
  }
}

TEST_F(RunDirector, RollAtAThresholdTakesTheHigherRarity) {
  // Floor 1 adds nothing to the roll, so the sum is just the roll of 50 and the bonus.
  gm->floor_ = 1;
  uint32_t seed = 1;
  while (NextRoll(seed) != 50) ++seed;
  EXPECT_EQ(gm->ChooseRarity(45, false), Rarity::Uncommon);  // exactly 95
  // The call above used up the draw, so the generator is rewound to give 50 again; 50+44.9=94.9
  // stays just below 95.
  NextRoll(seed);
  EXPECT_EQ(gm->ChooseRarity(44.9f, false), Rarity::Common);
}

TEST_F(RunDirector, LuckGrowsLowersTheThresholdsAndResetsOnlyTheDrawnRarity) {
  game::Player* p = AddPlayer();
  gm->floor_ = 1;
  // One call first adds 1, 0.5 and 0.15, giving 5, 9.5 and 0.65. These come off the fixed
  // thresholds: 95-5=90, 101.5-9.5=92 and 105.65-0.65=105.
  p->uncommonLuck = 4;
  p->rareLuck = 9;
  p->legendaryLuck = 0.5f;
  // With these counters (after the increments) the thresholds are 90, 92 and 105.
  uint32_t seed = 1;
  while (NextRoll(seed) != 93) ++seed;
  // 93 reaches 92 but not 105, so the item is Rare. Without luck the same roll would be Common,
  // since it is below 95.
  EXPECT_EQ(gm->ChooseRarity(0, true), Rarity::Rare);
  // The uncommon counter keeps its increment although the roll also passed 90: the drawn rarity
  // alone goes back to zero.
  EXPECT_FLOAT_EQ(p->uncommonLuck, 5);
  EXPECT_FLOAT_EQ(p->rareLuck, 0);
  EXPECT_FLOAT_EQ(p->legendaryLuck, 0.65f);

  // A common roll resets nothing; the counters keep growing.
  while (NextRoll(seed) != 10) ++seed;
  EXPECT_EQ(gm->ChooseRarity(0, true), Rarity::Common);
  EXPECT_FLOAT_EQ(p->uncommonLuck, 6);
  EXPECT_FLOAT_EQ(p->rareLuck, 0.5f);
  EXPECT_FLOAT_EQ(p->legendaryLuck, 0.8f);

  // Without luck the counters are neither used nor changed.
  while (NextRoll(seed) != 93) ++seed;
  // The same roll of 93 with luck would now be at least Uncommon, as the counter of 6 would grow
  // to 7 and lower that threshold to 88.
  EXPECT_EQ(gm->ChooseRarity(0, false), Rarity::Common);
  EXPECT_FLOAT_EQ(p->uncommonLuck, 6);
}

// The multiplier is 1 plus the whole hundreds of the property's value: 99 gives 1, 100 and 150
// give 2, 250 gives 3.
TEST_F(RunDirector, IncreaseLuckMultipliesTheIncrementsInWholeHundreds) {
  game::Player* p = AddPlayer();
  auto* runs = engine::GameObject::Create("Runs")->AddComponent<game::RunTypeManager>();
  runs->runType = std::make_shared<game::RunType>();
  auto luck = std::make_shared<game::RunType::RunProperty>();
  luck->type = Kind::increaseLuck;
  runs->runProperties = {luck};
  gm->floor_ = 1;
  for (auto [value, m] : {std::pair{99, 1.0f}, {100, 2.0f}, {150, 2.0f}, {250, 3.0f}}) {
    // The manager holds the same shared property object, so changing its value here is enough to
    // change the rule for the next call.
    luck->value = value;
    // The counters start from zero in each round, so that after one call they hold the bare
    // increments.
    p->uncommonLuck = p->rareLuck = p->legendaryLuck = 0;
    // A roll of 0 is Common whatever these small counters do to the thresholds. That matters
    // because a higher rarity would reset its counter and hide the increment.
    uint32_t seed = 1;
    while (NextRoll(seed) != 0) ++seed;
    EXPECT_EQ(gm->ChooseRarity(0, true), Rarity::Common);
    EXPECT_FLOAT_EQ(p->uncommonLuck, m) << value;
    EXPECT_FLOAT_EQ(p->rareLuck, 0.5f * m) << value;
    EXPECT_FLOAT_EQ(p->legendaryLuck, 0.15f * m) << value;
  }
}

TEST_F(RunDirector, ClosestGridIsTheNearestTaggedCellInLocalSpace) {
  // With no cell at all the result is (0, 0), the same value as for a cell at the grid's origin,
  // so a caller can't tell the two apart by the result.
  EXPECT_EQ(gm->FindClosestGrid({0, 0, 0}), (engine::Vec2{0, 0}));  // no cells
  auto* grid = engine::GameObject::Create("Grid");
  // The grid is moved away from the world's origin so that a mix-up of world and local positions
  // changes the result.
  grid->transform()->SetPosition({10, 5, 0});
  auto cell = [&](float x, float y) {
    auto* c = engine::GameObject::Create("Cell", grid->transform());
    c->SetTag("GridSquare");
    c->transform()->SetLocalPosition({x, y, 0});
  };
  cell(0, 0);
  cell(1, 0);
  cell(2, 0);
  auto* other = engine::GameObject::Create("NotACell", grid->transform());
  // This object is the nearest of all to the first point asked for, but it has no tag, so it must
  // be passed over.
  other->transform()->SetLocalPosition({1, 1, 0});
  // The point is (1.2, 0.9) inside the grid. The untagged object at (1, 1) is about 0.22 away and
  // the cell at (1, 0) about 0.92, and the cell wins.
  EXPECT_EQ(gm->FindClosestGrid({11.2f, 5.9f, 0}), (engine::Vec2{1, 0}));
  // Inside the grid this is x=0.5, halfway between the cells at 0 and 1; the tie goes to the cell
  // found first. The depth of -3 does not change the choice.
  EXPECT_EQ(gm->FindClosestGrid({10.5f, 5, -3}), (engine::Vec2{0, 0}));  // first of two equals
  // Inside the grid this is x=1990, so even the cell at 2 is 1988 away. The result is then the
  // same (0, 0) as with no cells.
  EXPECT_EQ(gm->FindClosestGrid({2000, 5, 0}), (engine::Vec2{0, 0}));    // none within 999
}

// An item under the run's items parent, made on first use.
Item2* NewItem(const std::string& name, std::vector<Item2::ItemType> types) {
  // The parent is looked up by its tag, so all the items of one test share one parent whichever
  // call made it.
  engine::GameObject* parent = engine::World::FindWithTag("ItemParent");
  if (!parent) {
    parent = engine::GameObject::Create("Items");
    parent->SetTag("ItemParent");
  }
  auto* object = engine::GameObject::Create(name, parent->transform());
  // The collider starts off so that a test can see the manager switch it on.
  object->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
  auto* item = object->AddComponent<Item2>();
  item->itemType = std::move(types);
  return item;
}

TEST_F(RunDirector, SpecialOrganizationRecordsThePlacementAndMakesCursesUnskippable) {
  gm->promptText = engine::GameObject::Create("Prompt")->AddComponent<engine::Label>();
  Item2* sword = NewItem("Sword", {Item2::ItemType::Weapon});
  Item2* other = NewItem("Shield", {Item2::ItemType::Shield});
  // Just the sword is handed over, and it alone enters the list, yet the colliders of both items
  // under the parent are switched on.
  gm->EnterSpecialOrganization({sword->gameObject()}, {{0, 0}, {1, 0}}, true, false);
  EXPECT_EQ(gm->inventoryPhase, GameManager::InventoryPhase::specialReorganization);
  EXPECT_TRUE(gm->inSpecialReorg);
  EXPECT_TRUE(gm->skippableReorganization);
  EXPECT_EQ(gm->areasForSpecialReorganization, (std::vector<engine::Vec2>{{0, 0}, {1, 0}}));
  ASSERT_EQ(gm->itemsForSpecialReorganization.size(), 1u);
  EXPECT_EQ(gm->itemsForSpecialReorganization[0], sword->gameObject());
  EXPECT_TRUE(sword->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(other->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(gm->promptText->text, "");

  Item2* curse = NewItem("Curse", {Item2::ItemType::Curse});
  // The call asks for a skippable placement, as the first one did, but the curse overrides that
  // and the prompt asks for its placement.
  gm->EnterSpecialOrganization({curse->gameObject()}, {}, true, true);
  EXPECT_FALSE(gm->skippableReorganization);
  EXPECT_EQ(gm->promptText->text, "Place curse");
}

TEST_F(RunDirector, StartReorganizationOpensTheBackpack) {
  gm->promptText = engine::GameObject::Create("Prompt")->AddComponent<engine::Label>();
  gm->rotateButton = engine::GameObject::Create("Rotate");
  // The rotate button starts hidden and the end-turn button shown, the opposite of what the call
  // must leave.
  gm->rotateButton->SetActive(false);
  gm->endTurnButton = engine::GameObject::Create("EndTurn");
  Item2* bonus = NewItem("Bonus", {Item2::ItemType::Consumable});
  gm->reorgnizeItem = bonus->gameObject();
  gm->selectedItem = NewItem("Selected", {Item2::ItemType::Weapon});
  gm->StartReorganization();
  EXPECT_EQ(gm->inventoryPhase, GameManager::InventoryPhase::open);
  EXPECT_TRUE(gm->inSpecialReorg);
  // The manager lets go of both items without destroying the bonus item, whose collider is still
  // read below.
  EXPECT_FALSE(gm->reorgnizeItem);
  EXPECT_FALSE(gm->selectedItem);
  EXPECT_TRUE(bonus->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(gm->promptText->text, "Reorganise");
  EXPECT_TRUE(gm->rotateButton->activeSelf());
  EXPECT_FALSE(gm->endTurnButton->activeSelf());
}

// The rules are tested one after another on the same item. Each block ends with its rule satisfied
// or cleared, so a refusal in the next block can come only from the rule that block adds.
TEST_F(RunDirector, SpawnValidityRules) {
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  game::Player* p = AddPlayer();
  p->characterName = game::CharacterName::Tote;
  gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
  gm->dungeonLevel->zone = game::Zone::deepCave;
  Item2* item = NewItem("Item", {Item2::ItemType::Weapon});
  using CN = game::CharacterName;
  using Z = game::Zone;

  // Empty character and zone lists mean no restriction.
  EXPECT_TRUE(gm->ItemValidToSpawn(*item, false));
  item->validForCharacters = {CN::Purse};
  EXPECT_FALSE(gm->ItemValidToSpawn(*item, false));
  // One matching entry is enough, and Any matches whoever is played, here Tote.
  item->validForCharacters = {CN::Purse, CN::Any};
  EXPECT_TRUE(gm->ItemValidToSpawn(*item, false));
  item->validForCharacters = {CN::Tote};
  EXPECT_TRUE(gm->ItemValidToSpawn(*item, false));

  item->validForZones = {Z::dungeon};
  EXPECT_FALSE(gm->ItemValidToSpawn(*item, false));
  item->validForZones = {Z::dungeon, Z::deepCave};
  EXPECT_TRUE(gm->ItemValidToSpawn(*item, false));

  auto mark = std::make_shared<Item2::ItemStatusEffect>();
  mark->type = Item2::ItemStatusEffect::Type::cannotBeFoundInStores;
  item->activeItemStatusEffects = {mark};
  EXPECT_TRUE(gm->ItemValidToSpawn(*item, false));
  // The mark matters only when the second argument is true, which stands for a store; the same
  // item was accepted with false just above.
  EXPECT_FALSE(gm->ItemValidToSpawn(*item, true));
  item->activeItemStatusEffects.clear();

  settings->isDemo = true;
  // In the demo an item needs its own permission, which is off unless set.
  EXPECT_FALSE(gm->ItemValidToSpawn(*item, false));
  item->isAvailableInDemo = true;
  EXPECT_TRUE(gm->ItemValidToSpawn(*item, false));
}

// There is no player, level or settings object here, so the variant rules must be decided without
// them.
TEST_F(RunDirector, RunVariantRulesOfSpawnValidity) {
  auto* runs = engine::GameObject::Create("Runs")->AddComponent<game::RunTypeManager>();
  runs->runType = std::make_shared<game::RunType>();
  auto noWeapons = std::make_shared<game::RunType::RunProperty>();
  noWeapons->type = Kind::cannotFindItemOfType;
  // The sword matches through Weapon, the second type in both lists, so comparing the first
  // entries alone would let it through.
  noWeapons->itemTypes = {Item2::ItemType::Bow, Item2::ItemType::Weapon};
  auto lowRarity = std::make_shared<game::RunType::RunProperty>();
  lowRarity->type = Kind::allItemsCommonOrUncommon;
  runs->runProperties = {noWeapons, lowRarity};

  Item2* sword = NewItem("Sword", {Item2::ItemType::Shield, Item2::ItemType::Weapon});
  EXPECT_FALSE(gm->ItemValidToSpawn(*sword, false));
  Item2* ring = NewItem("Ring", {Item2::ItemType::Ring});
  ring->rarity = Rarity::Uncommon;
  EXPECT_TRUE(gm->ItemValidToSpawn(*ring, false));
  ring->rarity = Rarity::Rare;
  EXPECT_FALSE(gm->ItemValidToSpawn(*ring, false));
  // Relics are exempt from the rarity limit: a Legendary one still passes while the Rare ring is
  // refused.
  Item2* relic = NewItem("Relic", {Item2::ItemType::Relic});
  relic->rarity = Rarity::Legendary;
  EXPECT_TRUE(gm->ItemValidToSpawn(*relic, false));
}

TEST_F(RunDirector, EnemyDeathsOnBossFloorsCountQuests) {
  gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
  gm->floor_ = 9;
  // The floor number alone does not make a boss floor: on 9 nothing is counted until the level
  // itself says boss.
  gm->OnEnemyDie({0, 0, 0});  // a first floor
  EXPECT_EQ(quest->bosses, 0);
  gm->dungeonLevel->currentFloor = game::DungeonLevel::Floor::boss;
  gm->OnEnemyDie({0, 0, 0});
  gm->floor_ = 6;
  gm->OnEnemyDie({0, 0, 0});
  EXPECT_EQ(quest->bosses, 2);
  // Both boss deaths count as bosses, but just one of the two floors, 9 and 6, adds a level
  // success.
  EXPECT_EQ(quest->levelSuccesses, 1);
}

TEST_F(RunDirector, StopCombatCountsACombatAndLogs) {
  engine::Log::StartCapture();
  gm->OnStopCombat();
  const auto lines = engine::Log::StopCapture();
  EXPECT_EQ(quest->combats, 1);
  // Stops the test here if nothing was logged, because back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("-------------------> OnStopCombat : 0"), std::string::npos);
}

TEST_F(RunDirector, ObjectsHiddenInBattleReturnAfterIt) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  a->SetActive(false);
  b->SetActive(false);
  gm->objectsToRecover = {a, b};
  // A destroyed object stays in the list, as when something hidden is removed during the battle;
  // the call must step over it and still bring back A.
  engine::Destroy(b);
  gm->GetSpecialItemsAfterBattle();
  EXPECT_TRUE(a->activeSelf());
  // The list is emptied, so the objects of one battle are not switched on again after the next.
  EXPECT_TRUE(gm->objectsToRecover.empty());
}

}  // namespace
