// What each kind of special item does on its targets: poison doubled, status effects cleared, an
// attack counted from an area, cram pushes asked for, rewards added, a reorganisation or an energy
// charge started, and the carving-deck tricks that wait on a deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backpack/EnergyBall.h"
#include "items/Satchel.h"
#include "items/SpecialItemCaldeshBlade.h"
#include "items/SpecialItemCram.h"
#include "items/SpecialItemDoublePoison.h"
#include "items/SpecialItemRemoveStatusEffects.h"
#include "items/SpecialItemSpawn.h"
#include "items/SpecialItemTote.h"
#include "items/SpecialItemUnique.h"
#include "items/StatusEffect.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;

namespace {

using game::SpecialItem;
using game::StatusEffect;
using Kind = StatusEffect::Type;
using Target = Item2::Effect::Target;
using MathType = Item2::Effect::MathematicalType;

// A player and two living enemies with badge rows, and one item on a 3 x 1 grid that carries the
// special item under test.
struct Specials : CombatWorld {
  // Members are built in this order before the constructor body runs: the player, the two enemies,
  // then the holder, with the grid added last. The holder takes cell (0, 0), which leaves (1, 0)
  // and (2, 0) free for a test's own items.
  Status* hero = AddPlayer(50);
  Enemy* left = AddEnemy("Left", 1, 20);
  Enemy* right = AddEnemy("Right", 2, 20);
  Item2* holder = Collide(AddItem("Holder", {0, 0}));

  Specials() { AddGrid(3, 1); }

  // Puts the special item on the holder's object, so the effect runs as that of a placed item. A
  // test sets the remaining fields on the returned pointer before it calls Run.
  template <class T>
  T* Give(Target target = Target::player) {
    auto* special = holder->gameObject()->AddComponent<T>();
    special->target = target;
    return special;
  }
  void Run(SpecialItem* special) {
    engine.Step(1);  // the special item's first frame takes its item
    // The enemy list handed over is empty, so an effect has to find its targets through its own
    // target field. No frame is stepped afterwards: what a test checks after Run must already be
    // done when the routine first pauses or ends.
    special->StartRoutine(
        special->ApplySpecialEffect(std::make_shared<std::vector<engine::Ref<Enemy>>>()));
  }
};

TEST(SpecialKinds, StatusKindsChangeOnlyWhatTheySay) {
  struct Row {
    const char* what;
    bool clear;  // RemoveStatusEffects, else DoublePoison
    // Stacks put on the player before the effect runs.
    std::vector<std::pair<Kind, int>> before;
    std::vector<std::pair<Kind, int>> after;  // game::kUnset: no stack
  };
  // In the first row poison goes from 5 to 10 while fire stays at 2, so only poison is doubled.
  // The second row makes sure that doubling nothing creates no poison stack. In the last row
  // poison, freeze, fire and rage go, while dodge and toughHide keep their values.
  const Row rows[] = {
      {"poison doubled",
       false,
       {{Kind::poison, 5}, {Kind::fire, 2}},
       {{Kind::poison, 10}, {Kind::fire, 2}}},
      {"no poison to double",
       false,
       {{Kind::fire, 2}},
       {{Kind::poison, game::kUnset}, {Kind::fire, 2}}},
      {"nine kinds cleared",
       true,
       {{Kind::poison, 3},
        {Kind::freeze, 1},
        {Kind::fire, 4},
        {Kind::rage, 2},
        {Kind::dodge, 2},
        {Kind::toughHide, 1}},
       {{Kind::poison, game::kUnset},
        {Kind::freeze, game::kUnset},
        {Kind::fire, game::kUnset},
        {Kind::rage, game::kUnset},
        {Kind::dodge, 2},
        {Kind::toughHide, 1}}},
  };
  for (const Row& row : rows) {
    // A fresh world for each row, so that stacks from one row can't add to those of the next.
    Specials s;
    for (auto [kind, value] : row.before)
      s.hero->AddStatusEffect(kind, static_cast<float>(value), MathType::summative);
    // The two branches give unrelated pointer types, so one is cast to the base class and the
    // other converts to match.
    SpecialItem* special =
        row.clear ? static_cast<SpecialItem*>(s.Give<game::SpecialItemRemoveStatusEffects>())
                  : s.Give<game::SpecialItemDoublePoison>();
    s.Run(special);
    // For a kind without a stack any reading of 0 or less passes; the other kinds must match
    // exactly.
    for (auto [kind, value] : row.after) {
      const int now = s.hero->GetStatusEffectValue(kind);
      if (value == game::kUnset)
        EXPECT_LE(now, 0) << row.what << " kind " << static_cast<int>(kind);
      else
        EXPECT_EQ(now, value) << row.what << " kind " << static_cast<int>(kind);
    }
  }
}

// Two weapons share the board with the blade; one item outside the grid does not count.
TEST(SpecialKinds, TheBladeAttacksEveryTargetForTheItemsInItsArea) {
  // Three items stand on the grid, the holder included, yet the expected count is 2: the blade's
  // own item adds nothing. Each enemy therefore goes from 20 to 18.
  Specials s;
  CombatWorld::Collide(s.AddItem("A", {1, 0}));
  CombatWorld::Collide(s.AddItem("B", {2, 0}));
  // This is a weapon too, so its type gives no reason to leave it out; only its place does.
  s.AddItem("Outside", {5, 5}, {}, {ItemType::Weapon}, false);
  auto* blade = s.Give<game::SpecialItemCaldeshBlade>(Target::allEnemies);
  blade->area = Area::board;
  blade->description = "Deals /x, /x in all";
  s.Run(blade);
  EXPECT_EQ(s.left->stats->health, 18);
  EXPECT_EQ(s.right->stats->health, 18);
  // Both /x marks are replaced, and with the same count that was dealt as damage.
  EXPECT_EQ(blade->GetDescription(), "Deals 2, 2 in all");
  EXPECT_EQ(s.hero->health, 50);
}

// A satchel that only writes down the pushes it is asked for.
struct RecordingSatchel : game::Satchel {
  struct Request {
    engine::Ref<Item2> item;
    Area area;
    Item2::AreaDistance areaDistance;
    Area directionalOverride;
    bool highlight;
  };
  std::vector<Request> requests;
  // Records the request and moves nothing, so every target is met with the same board. Both
  // overrides write to one list, in call order, and the flag tells a push from a highlight.
  void Cram(Item2* item, Area area, AreaDistance distance, Area direction) override {
    requests.push_back({item, area, distance, direction, false});
  }
  void CramHightlight(Item2* item, Area area, AreaDistance distance, Area direction) override {
    requests.push_back({item, area, distance, direction, true});
  }
};

TEST(SpecialKinds, CramPushesAreAskedOfTheSatchelOncePerTarget) {
  using Type = game::SpecialItemCram::Type;
  struct Push {
    Area area;
    Item2::AreaDistance distance;
    Area direction;
  };
  struct Row {
    const char* what;
    Type type;
    bool overrideDirection;
    std::vector<Push> pushes;
  };
  const auto all = Item2::AreaDistance::all, near = Item2::AreaDistance::adjacent;
  // A piston asks for one push per entry of cram->areas, in that order. Its self push goes right
  // in both rows; overrideDirection changes only the left push, from self to right. The bouncer
  // does not follow that list: it asks for its four sides, each with the adjacent distance.
  const Row rows[] = {
      {"piston, own direction",
       Type::piston,
       false,
       {{Area::self, all, Area::right}, {Area::left, all, Area::self}}},
      {"piston, overridden",
       Type::piston,
       true,
       {{Area::self, all, Area::right}, {Area::left, all, Area::right}}},
      {"bouncer",
       Type::bouncer,
       false,
       {{Area::top, near, Area::self},
        {Area::left, near, Area::self},
        {Area::right, near, Area::self},
        {Area::bottom, near, Area::self}}},
  };
  for (const Row& row : rows) {
    for (bool highlight : {false, true}) {
      Specials s;
      // Nothing hands this satchel to the cram item, which has to find it in the world by itself.
      // It must therefore exist before the effect or the highlight runs.
      auto* satchel = engine::GameObject::Create("Satchel")->AddComponent<RecordingSatchel>();
      auto* cram = s.Give<game::SpecialItemCram>(Target::allEnemies);
      cram->type = row.type;
      cram->areas = {Area::self, Area::left};
      cram->directionalOverride = Area::right;
      cram->overrideDirection = row.overrideDirection;
      if (highlight) {
        // ShowHighlights is called directly, without Run, so the first frame that Run would step
        // has to be stepped here.
        s.engine.Step(1);
        cram->ShowHighlights();
      } else {
        s.Run(cram);
      }
      // Highlights once; pushes once for each of the two living enemies.
      const size_t times = highlight ? 1 : 2;
      // A piston gives 2 x 2 = 4 requests when run and 2 when highlighted; the bouncer gives 8 and
      // 4. A wrong count ends the test before the entries are compared.
      ASSERT_EQ(satchel->requests.size(), row.pushes.size() * times) << row.what;
      for (size_t i = 0; i < satchel->requests.size(); ++i) {
        const auto& got = satchel->requests[i];
        // Requests come in whole rounds, one per enemy, so the index wraps: request 2 of a piston
        // is compared with push 0 again.
        const Push& want = row.pushes[i % row.pushes.size()];
        EXPECT_EQ(got.item.Get(), s.holder) << row.what;
        EXPECT_EQ(got.area, want.area) << row.what << " " << i;
        EXPECT_EQ(got.areaDistance, want.distance) << row.what << " " << i;
        EXPECT_EQ(got.directionalOverride, want.direction) << row.what << " " << i;
        EXPECT_EQ(got.highlight, highlight) << row.what;
      }
    }
  }
}

TEST(SpecialKinds, SpawnAddsItsTemplatesAndThePoolsCopyOfItself) {
  CombatWorld w;
  // Template errors become test failures that show the message, instead of surfacing later as a
  // missing reward.
  auto make = [](const std::string& path, const std::string& name) {
    std::vector<std::string> errors;
    auto t = engine::Template::Create(path, {{"name", name}, {"components", {{{"type", "Item2"}}}}},
                                      errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return t;
  };
  auto own = make("items/Sword.json", "Sword");
  auto pooled = make("pool/Sword.json", "Sword Variant");
  auto axe = make("pool/Axe.json", "Axe");
  auto gem = make("items/Gem.json", "Gem");
  engine::GameObject* sword = engine::Instantiate(*own);
  auto* spawn = sword->AddComponent<game::SpecialItemSpawn>();
  // The sword lists its own template as a reward. The pool's sword, which has another path and
  // name, is expected in its place, while the gem has no counterpart in the pool and is added as
  // it is. The axe must not be picked.
  spawn->rewardItems = {own, gem};
  w.AddPlayer(10);
  w.engine.Step(1);
  w.director->itemsToSpawn = {axe, pooled};  // after the director's first frame builds its pools
  spawn->StartRoutine(spawn->ApplySpecialEffect(nullptr));
  // Shared pointers compare by address, so this asks for the pool's very template and not for an
  // equal one, and for the order of rewardItems to be kept.
  EXPECT_EQ(w.director->rewardItems, (std::vector<std::shared_ptr<engine::Template>>{pooled, gem}));
}

TEST(SpecialKinds, UniqueStartsAReorganisationOrMakesAChargeInFrontOfTheItem) {
  using Type = game::SpecialItemUnique::Type;
  {
    Specials s;
    s.Give<game::SpecialItemUnique>()->type = Type::reOrganize;
    s.Run(s.holder->gameObject()->GetComponent<game::SpecialItemUnique>());
    EXPECT_TRUE(s.director->inSpecialReorg);
  }
  for (bool withTemplate : {false, true}) {
    Specials s;
    // The holder gets a parent so that a new charge can be found as its sibling: one child means
    // nothing was made, two mean the charge was.
    engine::GameObject* bag = engine::GameObject::Create("Bag");
    s.holder->transform()->SetParent(bag->transform());
    s.holder->transform()->SetPosition({1, 0, 0});
    auto* unique = s.Give<game::SpecialItemUnique>();
    unique->type = Type::createCR8charge;
    std::vector<std::string> errors;
    // Half to even turns 4.5 into 4, where rounding half away from zero would give 5.
    unique->value = 4.5f;
    if (withTemplate)
      unique->prefabs = {engine::Template::Create(
          "test/Charge.json", {{"name", "Charge"}, {"components", {{{"type", "EnergyBall"}}}}},
          errors)};
    engine::Log::StartCapture();
    s.Run(unique);
    engine::Log::StopCapture();
    const auto children = bag->transform()->children();
    // Has to stop the test on a mismatch, because children[1] is read below.
    ASSERT_EQ(children.size(), withTemplate ? 2u : 1u);
    if (!withTemplate) continue;
    const engine::Vec3 at = children[1]->position();
    EXPECT_EQ(children[1]->gameObject()->name(), "Charge(Clone)");
    EXPECT_EQ(children[1]->gameObject()->GetComponent<game::EnergyBall>()->energyValue, 4)
        << "the value rounded half to even";
    EXPECT_FLOAT_EQ(at.x, 1);
    // The holder stands at z 0, so the charge keeps its x and lies 0.01 in front of it.
    EXPECT_FLOAT_EQ(at.z, -0.01f);
  }
}

TEST(SpecialKinds, DeckTricksWithoutADeckChangeNothing) {
  Specials s;
  auto* tote = s.Give<game::SpecialItemTote>();
  tote->type = game::SpecialItemTote::Type::getGoldForEachSpaceDestroyed;
  tote->value = 2.5f;
  // Gold is compared with its amount before the run, so the test does not depend on what a new
  // director starts with.
  const int gold = s.director->GetCurrentGold();
  s.Run(tote);
  EXPECT_EQ(s.director->GetCurrentGold(), gold);
}

}  // namespace
