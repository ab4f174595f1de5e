// The walk to the treasure that wins the run: one walk per treasure, the end by run variant, and
// the variant's prize granted once.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/IPrize.h"
#include "app/ITalent.h"
#include "app/PlayerNotices.h"
#include "combat/GameFlowManager.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/uikit/ScriptHost.h"
#include "progression/RunType.h"
#include "run/InteractiveDungeonItem.h"
#include "run/UIADGameEnd.h"
#include "tests/run/RunEndWorld.h"
#include "tests/run/ShippedScene.h"
#include "tests/support/FakeApp.h"

using game::InteractiveDungeonItem;
using run_test::RunEndWorld;

namespace {

// Grants each key's tokens the first time it is asked for, across runs.
class OncePrize : public game::IPrize {
 public:
  // The set belongs to the test and is held by reference, so it must outlive the prize. Through it
  // a second Treasure in the same test sees the keys granted to the first.
  explicit OncePrize(std::set<std::string>& granted) : granted_(granted) {}
  bool IsSkinUnlock(const std::string&) override { return false; }
  int GetPrizeAmount() override { return 0; }
  bool TryGainLevelPrize(const std::string& key, int amount) override {
    // insert gives false in second for a key already in the set. The first PassLevel_100_Forgetful
    // adds its amount to tokens; a repeat with the same set returns here and adds nothing.
    if (!granted_.insert(key).second) return false;
    tokens += amount;
    return true;
  }
  int tokens = 0;

 private:
  std::set<std::string>& granted_;
};

// Keeps each unlock as a pair of run type id and floor, repeats included, so the length of the
// list tells one win from two.
class FloorTalent : public game::ITalent {
 public:
  int GetTalentValue(game::cfg::Game::StatsType, float base) override {
    return static_cast<int>(base);
  }
  void FloorUnlock(int runTypeId, int floor) override { unlocked.emplace_back(runTypeId, floor); }
  std::vector<std::pair<int, int>> unlocked;
};

// A run variant: a content file's, or one made with only its menu id.
std::shared_ptr<game::RunType> Variant(const char* file, int id) {
  // With a file the id argument is not used: the variant carries the id from its content. A test
  // that passes 3 beside Forgetful.json and expects 3 therefore checks the file too.
  if (file) return engine::AssetDatabase::Load<game::RunType>(std::string("runtypes/") + file);
  auto variant = std::make_shared<game::RunType>();
  variant->ID = id;
  return variant;
}

// A run director's scene with the treasure at x = 10 in the last room, a combat flow and the
// services the win asks.
struct Treasure {
  // Declared first because members are built in this order, and prize, talent and app are bound
  // into w.core in the initialiser list. The core is handed the services by unique_ptr; the
  // pointers kept here do not own them.
  RunEndWorld w;
  OncePrize* prize;
  FloorTalent* talent;
  testing_support::FakeApp* app;
  game::GameFlowManager* flow;
  InteractiveDungeonItem* treasure;
  std::shared_ptr<engine::Sprite> chest = std::make_shared<engine::Sprite>();

  Treasure(std::set<std::string>& granted, const char* variantFile, int variantId, float playerX)
      : prize(w.core.Bind<game::IPrize>(std::make_unique<OncePrize>(granted))),
        talent(w.core.Bind<game::ITalent>(std::make_unique<FloorTalent>())),
        app(w.core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>())) {
    w.settings->runType = Variant(variantFile, variantId);
    w.gm->floor_ = 12;
    flow = engine::GameObject::Create("Flow")->AddComponent<game::GameFlowManager>();
    flow->actionFinished = true;
    auto* hand = engine::GameObject::Create("Hand", w.player->transform());
    w.player->itemToInteractWith = hand->AddComponent<engine::SpriteRenderer>();
    w.player->transform()->SetPosition({playerX, -1, 0});
    auto* room = engine::GameObject::Create("Room");
    auto* object = engine::GameObject::Create("Treasure", room->transform());
    object->transform()->SetPosition({10, 0, 0});
    treasure = object->AddComponent<InteractiveDungeonItem>();
    treasure->winItem = object->AddComponent<engine::SpriteRenderer>();
    treasure->text = engine::GameObject::Create("Label", object->transform());
    treasure->itemAndCharacters.push_back({w.player->characterName, chest});
    treasure->theEndEventPrefab =
        engine::AssetDatabase::Load<engine::Template>("templates/events/TheEnd.json");
    // The fields are filled in after AddComponent, so a frame runs once they are all set. The
    // tests read the chosen sprite and the room's depth straight after it.
    w.Step();
  }

  void Tap() {
    engine::PointerEventData e;
    treasure->OnPointerClick(e);
  }
  // Steps until the figure uses the treasure (the treasure hides then).
  bool StepUntilUsed() {
    // Looks before it steps, so a treasure already used costs no frame. After 400 frames without a
    // use it returns false, and the caller's assertion fails instead of the test running for ever.
    for (int frame = 0; frame < 400; ++frame) {
      if (!treasure->winItem->enabled()) return true;
      w.Step();
    }
    return false;
  }
};

TEST(WinWalk, TheFigureRunsUpUsesTheTreasureAndTheRunIsWon) {
  std::set<std::string> granted;
  Treasure t(granted, "Forgetful.json", 3, 0);
  EXPECT_EQ(t.treasure->winItem->sprite, t.chest) << "the character's treasure";
  EXPECT_EQ(t.treasure->transform()->parent()->localPosition().z, 2);
  t.Tap();
  EXPECT_TRUE(t.treasure->isOpen);
  EXPECT_TRUE(t.w.gm->travelling);
  EXPECT_EQ(t.w.record->parameterObject.runOutcome, "won");
  // The unlock comes with the tap, before the walk has moved; 12 is the floor that the Treasure
  // set-up gives the run director.
  EXPECT_EQ(t.talent->unlocked, (std::vector<std::pair<int, int>>{{3, 12}}));
  t.w.Step(20);
  const float halfway = t.w.player->transform()->position().x;
  // At 0.02 s a frame, 20 frames are 0.4 s, and 0.4 x 4.2 puts the figure at 1.68 from its start
  // at x = 0.
  EXPECT_GT(halfway, 1.f);
  EXPECT_LT(halfway, 2.f) << "4.2 units a second";
  t.Tap();
  EXPECT_EQ(t.talent->unlocked.size(), 1u) << "a second tap during the walk does nothing";

  // The flag is already up while the figure walks. The use has to clear it, or the walk would take
  // the use as finished the moment it began.
  t.flow->actionFinished = true;
  ASSERT_TRUE(t.StepUntilUsed());
  const engine::Vec3 stop = t.w.player->transform()->position();
  // The figure stops between x = 8.54 and 9.65, short of the treasure at 10. It moves along x
  // alone: y stays -1 though the treasure is at 0.
  EXPECT_GE(stop.x, 10 - 1.46f);
  EXPECT_LE(stop.x, 10 - 0.35f);
  EXPECT_EQ(stop.y, -1);
  EXPECT_EQ(t.w.player->itemToInteractWith->sprite, t.chest);
  EXPECT_FALSE(t.flow->actionFinished);

  // The use animation's end lets the walk finish.
  t.w.Step(5);
  // With the flag still down the end must wait. Five frames are far inside the cap on that wait,
  // so a window here would mean the flag was ignored.
  EXPECT_TRUE(t.w.ui->FindUI("Prefabs/UI/UIADGameEnd").empty());
  t.flow->actionFinished = true;
  t.w.Step();
  EXPECT_EQ(t.prize->tokens, 2);
  EXPECT_EQ(granted, std::set<std::string>{"PassLevel_100_Forgetful"});
  const std::vector<uint64_t> windows = t.w.ui->FindUI("Prefabs/UI/UIADGameEnd");
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_TRUE(t.w.gm->travelling) << "the walk leaves the run director travelling";
}

TEST(WinWalk, TheVariantChoosesTheEndAndItsPrizeComesOnce) {
  struct Case {
    const char* file;
    int id;
    bool endWindow;
  };
  for (const Case c : {Case{"Standard.json", 0, false}, Case{"Forgetful.json", 3, true},
                       Case{nullptr, 6, false}}) {
    SCOPED_TRACE(c.id);
    // Made once per variant, outside the run loop. Each run gets a new world and a new OncePrize
    // with tokens at 0, so this set alone carries the first win over to the second.
    std::set<std::string> granted;
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run == 0 ? "first win" : "second win");
      // A figure already at the treasure goes straight to the use.
      Treasure t(granted, c.file, c.id, 9);
      std::vector<std::string> tips;
      game::PlayerNotices::SetTipShower([&tips](int32_t kind, const std::string& info) {
        tips.push_back(std::to_string(kind) + " " + info);
      });
      t.Tap();
      // The use clears the flag as it begins, so this frame comes before the flag is raised. In
      // the other order the use could wipe it and wait until its cap.
      t.w.Step();
      t.flow->actionFinished = true;  // the use animation ends
      t.w.Step(2);
      // The shower holds a reference to tips, which ends with this pass of the loop, so it is
      // taken out first.
      game::PlayerNotices::SetTipShower(nullptr);
      EXPECT_EQ(t.w.player->transform()->position().x, 9);
      EXPECT_FALSE(t.treasure->winItem->enabled()) << "used";
      EXPECT_EQ(t.prize->tokens, run == 0 ? 2 : 0);
      EXPECT_EQ(tips, run == 0 ? std::vector<std::string>{"2 x2"} : std::vector<std::string>{})
          << "the prize-token tip shows once";

      const std::vector<uint64_t> windows = t.w.ui->FindUI("Prefabs/UI/UIADGameEnd");
      ASSERT_EQ(windows.size(), c.endWindow ? 1u : 0u);
      if (c.endWindow) {
        auto* end = t.w.ui->GetUI<game::UIADGameEnd>(windows.front());
        ASSERT_TRUE(end);
        EXPECT_EQ(end->id(), 2) << "the win form";
      } else {
        const std::vector<uint64_t> events = t.w.ui->FindUI("Prefabs/UI/UIEvent");
        ASSERT_EQ(events.size(), 1u) << "the closing event goes under the event window";
        auto* closing = engine::World::FindObjectOfType<game::RandomEventMaster>();
        ASSERT_TRUE(closing) << "the shipped closing event is shown";
        // The event must hang under the window just found, matched by instance id; its mere
        // presence in the world is not enough.
        EXPECT_EQ(closing->transform()->parent()->gameObject()->InstanceId(), events.front());
      }
    }
  }
}

// The flag stays down after the use starts. At 0.02 s a frame, 300 frames are 6 s, longer than the
// cap, and the walk must then raise the flag itself so that the combat flow is not left waiting.
TEST(WinWalk, AUseAnimationThatNeverEndsStillEndsTheRun) {
  std::set<std::string> granted;
  Treasure t(granted, "Forgetful.json", 3, 9);
  engine::Log::SetQuiet(true);
  t.Tap();
  ASSERT_TRUE(t.StepUntilUsed());
  // Nothing reports the end of the use; the walk gives up after its cap of a few seconds.
  t.w.Step(300);
  engine::Log::SetQuiet(false);
  EXPECT_EQ(t.w.ui->FindUI("Prefabs/UI/UIADGameEnd").size(), 1u) << "the run never ended";
  EXPECT_TRUE(t.flow->actionFinished);
}

// The play-time calls are compared as a whole list, so their order counts: the clear must follow
// the record, which needs the time. A life time of 61.7 s is recorded for variant 3 as 61, with
// the fraction cut off.
TEST(WinWalk, AWonRunKeepsItsTimeAsTheVariantsBestAndClearsThePlayTime) {
  struct Case {
    const char* file;
    int id;
    std::vector<std::string> playTime;
  };
  for (const Case& c : {Case{"Forgetful.json", 3, {"book game", "record 3 61", "clear"}},
                        // The closing event ends a standard run; its outcome books the time.
                        Case{"Standard.json", 0, {}}}) {
    SCOPED_TRACE(c.id);
    std::set<std::string> granted;
    Treasure t(granted, c.file, c.id, 9);
    t.app->lifeTime = 61.7f;
    engine::Log::SetQuiet(true);
    t.Tap();
    t.w.Step();
    t.flow->actionFinished = true;
    t.w.Step(2);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(t.app->playTime, c.playTime);
  }
}

}  // namespace
