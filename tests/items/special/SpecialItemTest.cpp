// The special-item base (targets, one run of the behaviour per target, the set-up of its
// references, the reminder of a missing override) and the mana stone (filling, its amount label,
// what a run save keeps).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldLabel.h"
#include "items/SpecialItem.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "tests/support/ManaWorld.h"

namespace mana_test {
namespace {

using engine::Ref;
using game::SpecialItem;
using game::Status;
using Target = Item2::Effect::Target;

constexpr const char* kMissingOverride =
    "Debuggig for virtual class. Did you mean to override this with a special item script?";

/// Keeps the base behaviour.
class PlainSpecial : public SpecialItem {};

/// Records the statuses it acts on.
class RecordingSpecial : public SpecialItem {
 public:
  std::vector<Status*> used;
  void UseSpecialEffect(Status& target) override { used.push_back(&target); }
};

/// A player, a run director and three enemies (the middle one dead), each with a status.
class Targets : public ::testing::Test {
 protected:
  engine::Engine engine;
  game::GameManager* director = nullptr;
  Status* playerStatus = nullptr;
  std::vector<game::Enemy*> enemies;

  void SetUp() override {
    engine::Log::SetQuiet(true);
    director = GameObject::Create("Director")->AddComponent<game::GameManager>();
    auto* player = GameObject::Create("Player")->AddComponent<game::Player>();
    playerStatus = GameObject::Create("PlayerStatus")->AddComponent<Status>();
    player->stats = playerStatus;
    for (const char* name : {"Left", "Middle", "Right"}) {
      auto* enemy = GameObject::Create(name)->AddComponent<game::Enemy>();
      enemy->stats = GameObject::Create(std::string(name) + "Status")->AddComponent<Status>();
      enemies.push_back(enemy);
    }
    enemies[1]->dead = true;
  }
  void TearDown() override { engine::Log::SetQuiet(false); }

  RecordingSpecial* Special(Target target) {
    auto* special = GameObject::Create("Special")->AddComponent<RecordingSpecial>();
    special->target = target;
    return special;
  }
  static std::vector<Status*> Raw(const std::vector<Ref<Status>>& refs) {
    std::vector<Status*> out;
    for (const auto& r : refs) out.push_back(r.Get());
    return out;
  }
};

TEST_F(Targets, EachTargetKindNamesItsStatuses) {
  Status* left = enemies[0]->stats.Get();
  Status* middle = enemies[1]->stats.Get();
  Status* right = enemies[2]->stats.Get();
  struct Row {
    Target target;
    game::Enemy* targeted;
    std::vector<Status*> expected;
  };
  const Row rows[] = {
      {Target::unspecified, nullptr, {playerStatus}},
      {Target::player, enemies[0], {playerStatus}},
      {Target::enemy, enemies[2], {right}},
      {Target::enemy, enemies[1], {}},  // the targeted enemy is dead
      {Target::enemy, nullptr, {}},
      {Target::allEnemies, nullptr, {left, right}},
      {Target::everyone, enemies[0], {}},
      {Target::reactiveEnemy, enemies[0], {}},
  };
  (void)middle;
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.target));
    director->targetedEnemy = row.targeted;
    RecordingSpecial* special = Special(row.target);
    // The enemies the event affected are not consulted.
    auto affected = std::make_shared<std::vector<Ref<game::Enemy>>>();
    affected->push_back(enemies[1]);
    EXPECT_EQ(Raw(special->GetTargets(affected)), row.expected);
  }
}

engine::Routine RunAndMark(SpecialItem* special, bool* done) {
  co_await special->ApplySpecialEffect(nullptr);
  *done = true;
}

// The behaviour runs once per target in order, and the routine ends inside the call that starts
// it, so a resolution awaiting it goes on in the same frame.
TEST_F(Targets, ApplyingRunsTheBehaviourOncePerTargetWithoutWaiting) {
  RecordingSpecial* special = Special(Target::allEnemies);
  bool done = false;
  special->StartRoutine(RunAndMark(special, &done));
  EXPECT_TRUE(done);
  EXPECT_EQ(special->used,
            (std::vector<Status*>{enemies[0]->stats.Get(), enemies[2]->stats.Get()}));

  RecordingSpecial* none = Special(Target::enemy);
  done = false;
  none->StartRoutine(RunAndMark(none, &done));
  EXPECT_TRUE(done);
  EXPECT_TRUE(none->used.empty());
}

TEST_F(Targets, TheBaseBehaviourOnlyAsksForAnOverride) {
  auto* special = GameObject::Create("Special")->AddComponent<PlainSpecial>();
  special->description = "sp1";
  EXPECT_EQ(special->GetDescription(), "sp1");
  const int health = playerStatus->health;
  engine::Log::StartCapture();
  special->UseSpecialEffect(*playerStatus);
  special->ShowHighlights();
  const auto lines = engine::Log::StopCapture();
  EXPECT_EQ(playerStatus->health, health);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(kMissingOverride), std::string::npos) << lines[0];
}

// A special item on a child of the item object takes the item and its handle from the parent,
// and the scene's managers by type.
TEST(SpecialItemSetUp, TakesItsItemFromTheNearestParentAndTheManagersByType) {
  ManaWorld w;
  auto* director = GameObject::Create("Director")->AddComponent<game::GameManager>();
  auto* player = GameObject::Create("Player")->AddComponent<game::Player>();
  Item2* sword = w.AddItem("Sword", {0, 0});
  GameObject* part = GameObject::Create("Part", sword->transform());
  auto* special = part->AddComponent<PlainSpecial>();
  w.engine.Step(1);
  EXPECT_EQ(special->item.Get(), sword);
  EXPECT_EQ(special->itemMovement.Get(), sword->itemMovement.Get());
  EXPECT_EQ(special->gameFlowManager.Get(), w.flow);
  EXPECT_EQ(special->gameManager.Get(), director);
  EXPECT_EQ(special->player.Get(), player);
}

/// A run director whose label template carries a world label on a child.
class Stone : public ::testing::Test {
 protected:
  ManaWorld w;
  game::GameManager* director = nullptr;

  void SetUp() override {
    director = GameObject::Create("Director")->AddComponent<game::GameManager>();
    director->textAmountPrefab = MakeTemplate(
        "test/Amount.json",
        {{"name", "Amount"},
         {"children", {{{"name", "Text"}, {"components", {{{"type", "WorldLabel"}}}}}}}});
  }
  ManaStone* MakeStone() {
    ManaStone* stone = w.AddStone("Stone", {2, 1}, 0, 3);
    auto* sprite = stone->gameObject()->AddComponent<engine::SpriteRenderer>();
    sprite->color = engine::Color(1, 0, 0, 0.5f);
    return stone;
  }
};

TEST_F(Stone, StartsFullAndShowsItsManaInFrontOfItself) {
  ManaStone* stone = MakeStone();
  w.engine.Step(1);
  EXPECT_EQ(stone->currentPower, 3);
  EXPECT_EQ(stone->spriteRenderer.Get(),
            stone->gameObject()->GetComponent<engine::SpriteRenderer>());
  // Not the base's references: the stone needs none of them.
  EXPECT_FALSE(stone->item);
  EXPECT_FALSE(stone->gameFlowManager);

  stone->currentPower = 2;
  stone->spriteRenderer->sortingOrder = 6;  // the item's start-up drew it at 14
  w.engine.Step(1);
  ASSERT_TRUE(stone->amountText);
  ASSERT_TRUE(stone->amountTextParent);
  EXPECT_EQ(stone->amountText->text, "2/3");
  EXPECT_EQ(stone->amountTextParent->transform()->parent(), stone->transform());
  EXPECT_TRUE(Same(stone->amountTextParent->transform()->position(), {2, 1, 4}));
  EXPECT_EQ(stone->amountText->sortingOrder, 7);
  EXPECT_EQ(stone->amountText->color, engine::Color(1, 1, 1, 0.5f));

  stone->maxPower = 5;
  w.engine.Step(1);
  EXPECT_EQ(stone->amountText->text, "2/5");
}

TEST_F(Stone, TheLabelHidesWithTheSpriteAndStaysUpright) {
  ManaStone* stone = MakeStone();
  w.engine.Step(2);
  ASSERT_TRUE(stone->amountTextParent);
  Ref<GameObject> label = stone->amountTextParent;

  stone->spriteRenderer->SetEnabled(false);
  w.engine.Step(1);
  EXPECT_FALSE(label->activeSelf());

  stone->spriteRenderer->SetEnabled(true);
  stone->transform()->SetRotation(90);
  w.engine.Step(1);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_FLOAT_EQ(stone->amountText->transform()->rotation(), 0);
  // Still the same label: a hidden one is not made again.
  EXPECT_EQ(stone->amountTextParent.Get(), label.Get());
}

// A lost label (after a load the label object comes back but the text reference does not) is
// replaced, and the old object goes.
TEST_F(Stone, AMissingLabelReplacesTheOldObject) {
  ManaStone* stone = MakeStone();
  w.engine.Step(2);
  Ref<GameObject> old = stone->amountTextParent;
  stone->amountText = nullptr;
  w.engine.Step(1);
  EXPECT_TRUE(old.IsNull());
  ASSERT_TRUE(stone->amountText);
  EXPECT_EQ(stone->amountText->text, "3/3");
}

TEST(StoneWithoutDirector, ShowsNoLabelAndStillFills) {
  ManaWorld w;
  ManaStone* stone = w.AddStone("Stone", {0, 0}, 0, 4);
  w.engine.Step(3);
  EXPECT_EQ(stone->currentPower, 4);
  EXPECT_FALSE(stone->amountText);
  EXPECT_FALSE(stone->amountTextParent);
}

// From a template: the designer's capacity, filled at the first frame; the stone never acts.
TEST(StoneFromTemplate, TakesItsCapacityAndDoesNothingWhenUsed) {
  ManaWorld w;
  ASSERT_TRUE(engine::TypeRegistry::Find("ManaStone"));
  auto source =
      MakeTemplate("test/Stone.json", {{"name", "Stone"},
                                       {"components",
                                        {{{"type", "ManaStone"},
                                          {"fields",
                                           {{"maxPower", 5},
                                            {"description", "ms1"},
                                            {"target", "enemy"},
                                            {"trigger", {{"trigger", "onTurnStart"}}}}}}}}});
  ASSERT_TRUE(source);
  GameObject* g = engine::Instantiate(*source);
  auto* stone = g->GetComponent<ManaStone>();
  ASSERT_TRUE(stone);
  EXPECT_EQ(stone->trigger->trigger, Item2::Trigger::ActionTrigger::onTurnStart);
  EXPECT_EQ(stone->target, Target::enemy);
  EXPECT_EQ(stone->GetDescription(), "ms1");
  w.engine.Step(1);
  EXPECT_EQ(stone->currentPower, 5);

  auto* status = GameObject::Create("Status")->AddComponent<Status>();
  engine::Log::StartCapture();
  stone->UseSpecialEffect(*status);
  EXPECT_TRUE(engine::Log::StopCapture().empty());
  EXPECT_EQ(stone->currentPower, 5);
}

// A run save keeps the trigger, target, description, capacity, mana held and label object.
TEST(StoneSave, KeepsExactlyItsPersistedFields) {
  ManaWorld w;
  ManaStone* stone = w.AddStone("Stone", {0, 0}, 2, 4);
  engine::JsonWriteOptions options;
  options.skipFlags = engine::kNoSave;
  engine::JsonFieldWriter writer(options);
  stone->Describe(writer);
  EXPECT_TRUE(writer.errors().empty());
  std::set<std::string> keys;
  for (auto it = writer.result().begin(); it != writer.result().end(); ++it) keys.insert(it.key());
  EXPECT_EQ(keys, (std::set<std::string>{"enabled", "trigger", "target", "description", "maxPower",
                                         "currentPower", "amountTextParent"}));
  EXPECT_EQ(writer.result()["currentPower"], 2);
  EXPECT_EQ(writer.result()["maxPower"], 4);
}

}  // namespace
}  // namespace mana_test
