// The energy turn on small circuits, stepped frame by frame: charges travel, pay for and use
// the items they pass, and the emitters act on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backpack/CR8Manager.h"
#include "backpack/EnergyBall.h"
#include "backpack/EnergyEmitter.h"
#include "tests/support/CombatWorld.h"
#include "tests/support/PopUpLog.h"

namespace {

using combat_test::CombatWorld;
using combat_test::Phase;
using engine::Vec2;
using game::CR8Manager;
using game::EnergyBall;
using game::EnergyEmitter;
using game::Item2;
using Kind = EnergyEmitter::Type;
using Mark = Item2::ItemStatusEffect::Type;
using ItemType = Item2::ItemType;
using ActionTrigger = Item2::Trigger::ActionTrigger;

class EnergyCircuit : public ::testing::Test {
 public:
  std::unique_ptr<CombatWorld> world;
  CR8Manager* driver = nullptr;
  game::Status* playerStatus = nullptr;
  game::Player* player = nullptr;
  std::shared_ptr<engine::Template> charge;

  void SetUp() override {
    engine::Log::StartCapture();
    world.reset();
    world = std::make_unique<CombatWorld>();
    CombatWorld& w = *world;
    w.AddGrid(3, 3);
    playerStatus = w.AddPlayer(40);
    player = engine::World::FindObjectOfType<game::Player>();
    player->characterName = game::CharacterName::CR8;
    w.flow->player = player;
    // A living, targeted enemy keeps the battle on and lets the charges go.
    w.director->targetedEnemy = w.AddEnemy("Enemy", 5, 100);
    w.flow->applyForReal = true;
    w.flow->rebuildTotals = true;
    driver = w.director->gameObject()->AddComponent<CR8Manager>();
    std::vector<std::string> errors;
    charge = engine::Template::Create(
        "test/Charge.json",
        {{"name", "Charge"},
         {"components", {{{"type", "EnergyBall"}, {"fields", {{"speed", 5}}}}}}},
        errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    w.engine.Step(1);
    w.flow->battlePhase = Phase::playerTurn;
  }
  void TearDown() override { engine::Log::StopCapture(); }
  /// A fresh backpack for the next row of a table.
  void Rebuild() {
    TearDown();
    SetUp();
  }

  static void GiveMark(Item2* item, Mark type, int num = 1) {
    auto mark = std::make_shared<Item2::ItemStatusEffect>();
    mark->type = type;
    mark->num = num;
    mark->length = Item2::ItemStatusEffect::Length::permanent;
    item->activeItemStatusEffects.push_back(mark);
  }
  static void GiveCost(Item2* item, int energy) {
    auto cost = std::make_shared<Item2::Cost>();
    cost->baseValue = cost->currentValue = energy;
    item->costs.push_back(cost);
  }
  // An item used by charges: `energy` to pay, giving the player `ap` action points per use.
  Item2* Usable(const std::string& name, Vec2 at, int energy, float ap = 0) {
    Item2* item = CombatWorld::Collide(world->AddItem(name, at, {}, {ItemType::Weapon}));
    GiveCost(item, energy);
    auto base = std::make_shared<Item2::CombattEffect>();
    base->trigger =
        combat_test::MakeTrigger(ActionTrigger::onUse, {Item2::Area::self}, {ItemType::Any});
    base->effect = std::make_shared<Item2::Effect>();
    base->effect->type = Item2::Effect::Type::AP;
    base->effect->value = ap;
    base->effect->target = Item2::Effect::Target::player;
    item->combatEffects.push_back(base);
    return item;
  }
  // An emitter item of `kind` turned by `rotation`, free to pass.
  EnergyEmitter* Emitter(const std::string& name, Vec2 at, Kind kind, int value,
                         std::vector<Vec2> entrances, float rotation = 0) {
    Item2* item = CombatWorld::Collide(world->AddItem(name, at, {}, {ItemType::Component}));
    item->transform()->SetRotation(rotation);
    GiveCost(item, 0);
    auto* e = item->gameObject()->AddComponent<EnergyEmitter>();
    e->type = kind;
    e->value = value;
    e->acceptableEntraces = std::move(entrances);
    e->energyBallPrefab = charge;
    return e;
  }
  // The core at `at` sending charges of `energy` up (or turned by `rotation`).
  EnergyEmitter* Core(int energy, float rotation = 0, Vec2 at = {0, 0}) {
    EnergyEmitter* core = Emitter("Core", at, Kind::creator, energy, {}, rotation);
    core->MyItem()->itemType = {ItemType::Core};
    GiveMark(core->MyItem(), Mark::runsAutomaticallyOnCoreUse);
    return core;
  }
  int Uses(const std::string& name) const {
    const auto applied = world->flow->Applied();
    return static_cast<int>(std::count(applied.begin(), applied.end(), name));
  }
  // Runs the energy turn on the combat flow's object until it ends the player's turn.
  // The enemies' turn that a real one hands over to is not played here.
  bool RunTurn(bool test = false) {
    world->flow->StartRoutine(driver->StartTurn(test));
    const bool ended = world->StepUntil([this] { return !driver->isRunning; }, 30);
    world->flow->StopAllRoutines();
    return ended;
  }
  std::vector<EnergyBall*> Charges() const {
    return engine::World::FindObjectsOfType<EnergyBall>();
  }
};

// A charge is followed cell by cell: it leaves the core, pays, and the energy it ends with
// decides whether it dies.
TEST_F(EnergyCircuit, ChargePaysForWhatItUses) {
  struct Row {
    const char* name;
    int energy, cost;
    float ap;
    bool used;
    bool popUp;
  };
  const Row rows[] = {
      // 3 - 2 = 1, and the use's 4 points (2 of them paid again) bring it back to 3.
      {"pays and gains", 3, 2, 4, true, false},
      {"too dear", 3, 4, 0, false, true},
      {"spends all", 2, 2, 0, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rebuild();
    Core(r.energy);
    Usable("Item", {0, 1}, r.cost, r.ap);
    // Watch the charge's energy when it has left the item's cell.
    int energyAfter = -100;
    world->flow->StartRoutine(driver->StartTurn(false));
    ASSERT_TRUE(world->StepUntil(
        [&] {
          for (EnergyBall* c : Charges())
            if (c->spacesTraveled == 1 && !c->isDestroying) energyAfter = c->energyValue;
          return !driver->isRunning;
        },
        30));
    EXPECT_EQ(Uses("Item"), r.used ? 1 : 0);
    if (std::string(r.name) == "pays and gains") {
      EXPECT_EQ(energyAfter, 3);
    }
    const auto pops = poptest::PopUpsLogged();
    EXPECT_EQ(!pops.empty(), r.popUp);
    // The turn ended: the enemies' turn is under way and no charge is left.
    EXPECT_TRUE(driver->turnSpent);
    EXPECT_TRUE(Charges().empty());
  }
}

// core -> rotator -> filter -> item: the rotator turns the charge up, the filter adds 1 and lets
// it use weapons only, so of the shield and the sword in the next cell only the sword is paid.
TEST_F(EnergyCircuit, ChargeFollowsASmallCircuit) {
  Core(3, -90);                                                 // sends it right
  Emitter("Rotator", {1, 0}, Kind::rotator, 0, {{0, 1}}, -90);  // right -> up
  EnergyEmitter* filter = Emitter("Filter", {1, 1}, Kind::filter, 1, {{0, 1}});
  filter->filteredItemTypes = {ItemType::Weapon};
  Item2* shield = Usable("Shield", {1, 2}, 1);
  shield->itemType = {ItemType::Shield};
  Usable("Sword", {1, 2}, 2);
  int energyAtTop = -1;
  world->flow->StartRoutine(driver->StartTurn(false));
  ASSERT_TRUE(world->StepUntil(
      [&] {
        for (EnergyBall* c : Charges())
          if (c->spacesTraveled == 3 && !c->isDestroying) energyAtTop = c->energyValue;
        return !driver->isRunning;
      },
      30));
  EXPECT_EQ(Uses("Shield"), 0);
  EXPECT_EQ(Uses("Sword"), 1);
  EXPECT_EQ(energyAtTop, 2);  // 3 + 1 - 2
  // The turn went on to the enemies.
  EXPECT_EQ(world->flow->battlePhase, Phase::enemyTurn);
  EXPECT_TRUE(driver->turnSpent);
}

// Two items in one cell (an item and an emitter item) are both handled before the charge moves.
TEST_F(EnergyCircuit, TwoItemsInOneCellInProbeOrder) {
  Core(3);
  Usable("Under", {0, 1}, 1);
  Emitter("Over", {0, 1}, Kind::reverser, 0, {{0, 1}});
  Usable("Below", {0, 0}, 0);
  ASSERT_TRUE(RunTurn());
  // 3 - 1 at the first cell, then reversed back down onto the core's cell and its neighbour.
  EXPECT_EQ(Uses("Under"), 1);
  EXPECT_EQ(Uses("Below"), 1);
}

// Off the grid a charge dies, unless an item carries the reversing mark: then it comes back with
// one energy less until it has none.
TEST_F(EnergyCircuit, OffGridReverse) {
  Core(3, 0, {0, 1});
  Item2* far = Usable("Far", {0, 2}, 0);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(Uses("Far"), 1);

  Rebuild();
  Core(3, 0, {0, 1});
  far = Usable("Far", {0, 2}, 0);
  GiveMark(far, Mark::CR8ChargesReverseWhenOffGrid);
  ASSERT_TRUE(RunTurn());
  // Up past the top (3 -> 2), back down past the bottom (2 -> 1), up again (1 -> 0): gone.
  EXPECT_EQ(Uses("Far"), 3);
}

// Once the travel timer has reached 10, a charge dies at the first cell where it uses nothing.
TEST_F(EnergyCircuit, TimerEndsACharge) {
  Core(3);
  Emitter("Back", {0, 2}, Kind::reverser, 0, {{0, 1}});
  Emitter("Forth", {0, 0}, Kind::reverser, 0, {{0, -1}});
  float lastTimer = 0;
  world->flow->StartRoutine(driver->StartTurn(false));
  ASSERT_TRUE(world->StepUntil(
      [&] {
        for (EnergyBall* c : Charges()) lastTimer = c->timer;
        return !driver->isRunning;
      },
      60));
  // Each cell adds 5 / speed = 1 or a little more; the charge went by the 10 mark.
  EXPECT_GE(lastTimer, 10);
  EXPECT_LT(lastTimer, 13);
}

// A distance-scaled item deals the distance times its mark's value for the use, and reads its
// designer values again afterwards, also when the turn is stopped during the use.
TEST_F(EnergyCircuit, DistanceScaledValuesComeBack) {
  Core(3);
  Item2* scaled = Usable("Scaled", {0, 2}, 0);
  GiveMark(scaled, Mark::strengthBasedOnDistance, 2);
  auto own = std::make_shared<Item2::CombattEffect>(*scaled->combatEffects[0]);
  own->effect = std::make_shared<Item2::Effect>(*scaled->combatEffects[0]->effect);
  own->effect->value = 5;
  scaled->combatEffects.push_back(own);
  float seen = -1;
  world->flow->onApply = [&](const Item2::ActiveEffect& e) {
    if (e.effect && e.effect->effect->value != 5) seen = e.effect->effect->value;
  };
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(seen, 4);  // two cells travelled, times 2
  EXPECT_EQ(scaled->combatEffects[0]->effect->value, 0);
  EXPECT_EQ(own->effect->value, 5);

  // Stopped in the middle of the use: the combat flow stops its routines (a turn or combat end).
  Rebuild();
  Core(3);
  scaled = Usable("Scaled", {0, 2}, 0);
  GiveMark(scaled, Mark::strengthBasedOnDistance, 2);
  world->flow->waitFrames = 30;
  world->flow->onApply = [&](const Item2::ActiveEffect&) {
    EXPECT_EQ(scaled->combatEffects[0]->effect->value, 4);
  };
  world->flow->StartRoutine(driver->StartTurn(false));
  ASSERT_TRUE(world->StepUntil([&] { return !world->flow->Applied().empty(); }, 30));
  world->engine.Step(2);
  EXPECT_EQ(scaled->combatEffects[0]->effect->value, 4);
  world->flow->StopAllRoutines();
  world->engine.Step(1);
  EXPECT_EQ(scaled->combatEffects[0]->effect->value, 0);
}

// A test run plays the use animations only and keeps the ground items, then opens the backpack
// with the turn unchanged.
TEST_F(EnergyCircuit, TestRunUsesNothingAndKeepsGroundItems) {
  world->flow->battlePhase = Phase::outOfBattle;
  Core(1);
  Emitter("Grinder", {0, 1}, Kind::grinder, 2, {{0, 1}});
  Item2* ground = Usable("Ground", {0, 2}, 0);
  ASSERT_TRUE(RunTurn(true));
  EXPECT_EQ(Uses("Ground"), 0);
  EXPECT_FALSE(ground->destroyed);
  EXPECT_EQ(world->director->inventoryPhase, game::GameManager::InventoryPhase::open);
  EXPECT_EQ(world->flow->battlePhase, Phase::outOfBattle);

  // In a real run the grinder destroys what it grinds and gains its cells' energy.
  Rebuild();
  Core(1);
  Emitter("Grinder", {0, 1}, Kind::grinder, 2, {{0, 1}});
  ground = Usable("Ground", {0, 2}, 5);
  ASSERT_TRUE(RunTurn());
  EXPECT_TRUE(ground->destroyed);
}

// Splitters, repeaters and chargers make and end charges in the scene as their rules say.
TEST_F(EnergyCircuit, SplitterAndChargerInTheScene) {
  Core(3, 0, {1, 0});
  Emitter("Split", {1, 1}, Kind::splitter, 0, {{0, 1}});
  Usable("Left", {0, 1}, 0);
  Usable("Right", {2, 1}, 0);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(Uses("Left"), 1);
  EXPECT_EQ(Uses("Right"), 1);

  Rebuild();
  Core(4);
  EnergyEmitter* store = Emitter("Store", {0, 1}, Kind::charger, 0, {{0, 1}});
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(store->heldCharge, 4);
  // The next turn's charge is lost and one of 8 goes out toward the charger's top.
  Usable("Top", {0, 2}, 8);
  driver->SetupTurn();
  world->flow->battlePhase = Phase::playerTurn;
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(Uses("Top"), 1);
  EXPECT_EQ(store->heldCharge, -1);
}

// The driver refuses a second turn while one runs, and a real turn outside the player's turn.
TEST_F(EnergyCircuit, DriverRefusals) {
  Core(3);
  Usable("Item", {0, 1}, 0);
  world->flow->battlePhase = Phase::enemyTurn;
  world->flow->StartRoutine(driver->StartTurn(false));
  EXPECT_FALSE(driver->isRunning);
  EXPECT_FALSE(driver->turnSpent);
  world->flow->battlePhase = Phase::playerTurn;
  world->flow->StartRoutine(driver->StartTurn(false));
  EXPECT_TRUE(driver->isRunning);
  world->flow->StartRoutine(driver->StartTurn(false));
  ASSERT_TRUE(world->StepUntil([this] { return !driver->isRunning; }, 30));
  EXPECT_EQ(Uses("Item"), 1);
}

}  // namespace

namespace {

// A tap on the core starts the energy turn; a tap on an item a charge may start from sends its
// own charges out and is used itself.
TEST_F(EnergyCircuit, TapsStartTheCircuit) {
  EnergyEmitter* core = Core(3);
  Usable("Item", {0, 1}, 0);
  world->director->inventoryPhase = game::GameManager::InventoryPhase::locked;
  EXPECT_TRUE(core->MyItem()->ClickItem());
  EXPECT_TRUE(driver->isRunning);
  EXPECT_TRUE(driver->turnSpent);
  ASSERT_TRUE(world->StepUntil([this] { return !driver->isRunning; }, 30));
  world->flow->StopAllRoutines();
  EXPECT_EQ(Uses("Item"), 1);

  Rebuild();
  EnergyEmitter* direct = Emitter("Direct", {0, 0}, Kind::newCharge, 2, {});
  direct->playable = true;
  GiveMark(direct->MyItem(), Mark::canBeUsedByCR8Directly);
  Usable("Item", {0, 1}, 0);
  world->director->inventoryPhase = game::GameManager::InventoryPhase::locked;
  EXPECT_TRUE(direct->MyItem()->ClickItem());
  EXPECT_TRUE(driver->isRunning);
  EXPECT_FALSE(driver->turnSpent);
  ASSERT_TRUE(world->StepUntil([this] { return !driver->isRunning; }, 30));
  EXPECT_EQ(Uses("Item"), 1);
}

}  // namespace
