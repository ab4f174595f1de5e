// Battles lost headless: enemies wear the player down over their turns, the run director's death
// check ends the run once no effect resolution runs, and nothing of the fight goes on after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/service/ServiceCore.h"
#include "engine/uikit/ScriptHost.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "run/UIADGameEnd.h"
#include "tests/support/CombatWorld.h"

using namespace combat_test;
using Phase = GameFlowManager::BattlePhase;
using InventoryPhase = game::GameManager::InventoryPhase;

namespace {

// A player of 10 health whose backpack notes the two events a death is made of: the killing
// blow ("Will", on onDie) and every hit ("Plate", on onTakeDamage).
template <class World = CombatWorld>
struct Defeat : World {
  using World::World;
  // These battles end in the final death: no revive is left.
  Status* hero = WithoutRevives(this->AddPlayer(10));
  Item2* will = this->AddItem("Will", {0, 0}, {ActionTrigger::onDie});
  Item2* plate = this->AddItem("Plate", {1, 0}, {ActionTrigger::onTakeDamage});

  static Status* WithoutRevives(Status* status) {
    status->parent->template GetComponent<game::Player>()->ReviveTimes = 0;
    return status;
  }

  int Raised(const std::string& item) const {
    const auto applied = this->flow->Applied();
    return static_cast<int>(std::count(applied.begin(), applied.end(), item));
  }

  void StartFight() {
    this->engine.Step(1);
    this->flow->StartCombat();
    ASSERT_TRUE(this->StepUntil([&] { return this->flow->battlePhase == Phase::playerTurn; }));
  }

  /// Ends the player's turn and plays on until the player may act again or the run is lost.
  bool EndTurnAndPlay() {
    this->flow->EndTurn();
    return this->StepUntil(
        [&] { return this->flow->battlePhase == Phase::playerTurn || this->director->dead; }, 20);
  }
};

TEST(Defeat, EnemyTurnsWearThePlayerDownUntilTheDeathCheckEndsTheRun) {
  Defeat<> d;
  d.AddEnemy("Brute", 1, 50, {Enemy::Attack::Type::attack}, 4);
  d.StartFight();

  // Two turns leave the player standing; the third hit is the killing blow.
  std::vector<int> health;
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(d.EndTurnAndPlay()) << "turn " << turn + 1;
    health.push_back(d.hero->health);
    if (turn < 2) {
      EXPECT_FALSE(d.director->dead) << "alive after turn " << turn + 1;
    }
  }
  EXPECT_EQ(health, (std::vector<int>{6, 2, 0}));
  EXPECT_TRUE(d.director->dead);
  EXPECT_EQ(d.director->inventoryPhase, InventoryPhase::dead);
  EXPECT_EQ(d.Raised("Will"), 1) << "onDie once, for the killing blow";
  EXPECT_EQ(d.Raised("Plate"), 3);

  // The turn start that followed the killing turn never hands the turn over.
  d.engine.Step(150);
  EXPECT_EQ(d.flow->battlePhase, Phase::enemyTurn);
  EXPECT_FALSE(d.flow->actionPerformed || d.flow->actionFinished);

  // A further enemy turn (nothing on screen offers one) stops at once: the brute doesn't strike
  // and no turn is counted.
  const int turns = d.flow->turnNumber;
  d.flow->EndTurn();
  d.engine.Step(250);
  EXPECT_EQ(d.Raised("Plate"), 3);
  EXPECT_EQ(d.Raised("Will"), 1);
  EXPECT_EQ(d.flow->turnNumber, turns);
  EXPECT_EQ(d.flow->battlePhase, Phase::enemyTurn);
  EXPECT_TRUE(d.director->dead);
}

TEST(Defeat, TheVerdictWaitsForTheEffectsOfTheKillingBlow) {
  // The effects set off by the blow (each taking 20 frames here) may still save the player; only
  // what is left when they end decides the run.
  struct Case {
    const char* what;
    int healing;  // health the onDie effect gives back
    bool lost;
  };
  for (const Case c :
       {Case{"nothing saves the player", 0, true}, Case{"the onDie effect heals", 4, false}}) {
    SCOPED_TRACE(c.what);
    Defeat<> d;
    d.engine.Step(1);
    d.flow->waitFrames = 20;
    // The blow's onTakeDamage resolves after its onDie, once the blow has landed.
    d.flow->onApply = [&](const Item2::ActiveEffect& e) {
      if (e.item == engine::Ref<Item2>(d.plate) && c.healing > 0)
        d.hero->ChangeHealth(c.healing, nullptr);
    };
    d.hero->ChangeHealth(-12, nullptr);
    ASSERT_TRUE(d.flow->isCheckingEffects);
    int framesWhileResolving = 0;
    while (d.flow->isCheckingEffects && framesWhileResolving < 200) {
      d.engine.Step(1);
      ++framesWhileResolving;
      if (d.flow->isCheckingEffects) {
        EXPECT_FALSE(d.director->dead) << "frame " << framesWhileResolving;
      }
    }
    ASSERT_FALSE(d.flow->isCheckingEffects);
    EXPECT_GE(framesWhileResolving, 20);
    d.engine.Step(2);
    EXPECT_EQ(d.director->dead, c.lost);
    EXPECT_EQ(d.director->inventoryPhase == InventoryPhase::dead, c.lost);
    EXPECT_EQ(d.hero->health, c.healing);
  }
}

TEST(Defeat, WithoutAWindowManagerTheRunEndsDirectlyWithOneLogLine) {
  Defeat<> d;
  auto* rotate = engine::GameObject::Create("Rotate");
  auto* endTurn = engine::GameObject::Create("EndTurn");
  d.director->rotateButton = rotate;
  d.director->endTurnButton = endTurn;
  d.engine.Step(1);
  engine::Log::StartCapture();
  d.hero->SetHealth(0);
  d.engine.Step(3);
  // The run director's own lines: without services the play time's booking logs its own.
  std::vector<std::string> lines;
  for (const std::string& line : engine::Log::StopCapture())
    if (line.rfind("GameManager:", 0) == 0) lines.push_back(line);
  EXPECT_TRUE(d.director->dead);
  EXPECT_EQ(d.director->inventoryPhase, InventoryPhase::dead);
  EXPECT_FALSE(rotate->activeSelf());
  EXPECT_FALSE(endTurn->activeSelf());
  ASSERT_EQ(lines.size(), 1u) << "the run ends once: " << testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("no window manager"), std::string::npos) << lines[0];
}

// A battle in a scene whose window manager runs over the combat fixtures, which hold a run-end
// window.
struct WithWindows : CombatWorld {
  engine::ServiceCore core;
  game::IUI* ui = nullptr;

  WithWindows() : CombatWorld(FixtureContent("combat")) {
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core.Run();
    engine.Step(1);
    EXPECT_TRUE(run.IsCompleted());
    ui = core.Get<game::IUI>();
  }
};

// Keeps the messages its window is sent.
TEST(Defeat, WithAWindowManagerTheRunEndsBehindTheFailureFormOfTheRunEndWindow) {
  Defeat<WithWindows> d;
  ASSERT_TRUE(d.ui);
  d.AddEnemy("Brute", 1, 50, {Enemy::Attack::Type::attack}, 6);
  d.StartFight();
  ASSERT_TRUE(d.EndTurnAndPlay());
  ASSERT_FALSE(d.director->dead);
  EXPECT_FALSE(d.ui->IsExistUI("Prefabs/UI/UIADGameEnd"));
  ASSERT_TRUE(d.EndTurnAndPlay());
  ASSERT_TRUE(d.director->dead);
  d.engine.Step(30);

  const std::vector<uint64_t> windows = d.ui->FindUI("Prefabs/UI/UIADGameEnd");
  ASSERT_EQ(windows.size(), 1u) << "opened once";
  auto* window = d.ui->GetUI<game::UIADGameEnd>(windows[0]);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->id(), 0) << "the failure form";
  EXPECT_EQ(d.director->inventoryPhase, InventoryPhase::dead);
  EXPECT_EQ(d.Raised("Will"), 1);
}

}  // namespace
