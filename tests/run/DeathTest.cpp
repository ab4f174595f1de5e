// The player's death: the free and the paid revive, a decline, a revive window gone without an
// answer, the final death with its slot rule, and the ways out of a run.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/MenuManager.h"
#include "run/UIADReviveStandIn.h"
#include "tests/run/RunEndWorld.h"
#include "tests/support/FakeApp.h"

using game::GameManager;
using game::UIADReviveStandIn;
using run_test::RunEndWorld;
using InventoryPhase = GameManager::InventoryPhase;

namespace {

// The revive window now open, if any.
UIADReviveStandIn* ReviveWindow(RunEndWorld& w) {
  return w.ui->GetUI<UIADReviveStandIn>("Prefabs/UI/UIADRevive");
}

// The player falls to 0 and the death check runs.
void Die(RunEndWorld& w) {
  w.status->health = 0;
  w.Step();
}

TEST(Death, AFreeThenAPaidReviveThenTheRunEnds) {
  RunEndWorld w;
  w.player->ADReviveTimes = 1;
  w.player->ReviveTimes = 1;
  // The view buttons follow the view on top only while the frame step runs to its end.
  auto* mapButton = engine::GameObject::Create("Map");
  mapButton->SetActive(false);
  w.gm->mapButton = mapButton;

  struct Offer {
    bool free;
    void (UIADReviveStandIn::*answer)();
  };
  for (const Offer offer : {Offer{true, &UIADReviveStandIn::FreeRevive},
                            Offer{false, &UIADReviveStandIn::PaidReviveGranted}}) {
    SCOPED_TRACE(offer.free ? "free" : "paid");
    mapButton->SetActive(false);
    Die(w);
    UIADReviveStandIn* window = ReviveWindow(w);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->freeForm, offer.free);
    EXPECT_TRUE(w.gm->_Reviving);
    w.Step(3);
    EXPECT_TRUE(GameManager::BlockItemClicked) << "no item acts under the revive window";
    EXPECT_FALSE(mapButton->activeSelf()) << "the frame step waits for the answer";
    EXPECT_FALSE(w.gm->dead);

    (window->*offer.answer)();
    EXPECT_FALSE(w.gm->_Reviving);
    EXPECT_EQ(w.status->health, 40);
    w.Step();
    EXPECT_FALSE(ReviveWindow(w)) << "the window closes after its answer";
    EXPECT_TRUE(mapButton->activeSelf());
    EXPECT_FALSE(w.gm->dead);
  }
  EXPECT_EQ(w.player->ADReviveTimes, 0);
  EXPECT_EQ(w.player->ReviveTimes, 0);

  Die(w);
  EXPECT_TRUE(w.gm->dead);
  EXPECT_EQ(w.gm->inventoryPhase, InventoryPhase::dead);
  EXPECT_FALSE(ReviveWindow(w));
}

TEST(Death, ADeclineEndsTheRunOnTheNextFrame) {
  RunEndWorld w;
  w.player->ADReviveTimes = 1;
  w.player->ReviveTimes = 2;
  Die(w);
  UIADReviveStandIn* window = ReviveWindow(w);
  ASSERT_TRUE(window);
  window->Decline();
  EXPECT_EQ(w.player->ADReviveTimes, 0);
  EXPECT_EQ(w.player->ReviveTimes, 0);
  EXPECT_FALSE(w.gm->dead);
  w.Step();
  EXPECT_TRUE(w.gm->dead);
  EXPECT_EQ(w.status->health, 0) << "a decline heals nothing";
}

TEST(Death, AReviveWindowGoneWithoutAnAnswerIsADecline) {
  struct Case {
    const char* what;
    bool windowManager;
    void (*remove)(RunEndWorld&, UIADReviveStandIn*);
  };
  for (const Case& c : {
           Case{"closed by the window manager", true,
                [](RunEndWorld&w, UIADReviveStandIn*window) {
                  w.ui->CloseUI(window->gameObject()->InstanceId());
                }},
           Case{"its object destroyed", true,
                [](RunEndWorld&, UIADReviveStandIn*window) {
                  engine::Destroy(window->gameObject());
                }},
           Case{"never opened: no window manager", false, nullptr},
       }) {
    SCOPED_TRACE(c.what);
    RunEndWorld w(c.windowManager);
    w.player->ReviveTimes = 1;
    engine::Log::SetQuiet(true);
    Die(w);
    if (c.remove) {
      UIADReviveStandIn* window = ReviveWindow(w);
      ASSERT_TRUE(window);
      c.remove(w, window);
    }
    ASSERT_TRUE(w.gm->_Reviving);
    w.Step();
    EXPECT_FALSE(w.gm->_Reviving);
    EXPECT_EQ(w.player->ReviveTimes, 0);
    EXPECT_FALSE(w.gm->dead);
    w.Step();
    EXPECT_TRUE(w.gm->dead) << "the run ends instead of freezing";
    engine::Log::SetQuiet(false);
  }
}

TEST(Death, AReviveWindowOpenedWithoutItsFormRevivesNeitherWay) {
  struct Case {
    const char* what;
    engine::MessageArgs args;
  };
  for (const Case& c : {Case{"no argument", {}}, Case{"a text", {std::any(std::string("0"))}},
                        Case{"a float", {std::any(0.0f)}}}) {
    SCOPED_TRACE(c.what);
    RunEndWorld w;
    w.status->health = 0;
    w.gm->_Reviving = true;
    engine::Log::SetQuiet(true);
    w.ui->OpenUI(std::string("UIADRevive"), std::make_unique<UIADReviveStandIn>(), c.args);
    UIADReviveStandIn* window = ReviveWindow(w);
    ASSERT_TRUE(window);
    window->PaidReviveGranted();
    window->FreeRevive();
    engine::Log::SetQuiet(false);
    EXPECT_FALSE(window->answered);
    EXPECT_TRUE(w.gm->_Reviving);
    EXPECT_EQ(w.status->health, 0) << "the message was taken as a form";
  }
}

TEST(Death, TheFinalDeathDeletesTheSlotOnlyOfAnIronManRun) {
  for (const bool ironMan : {true, false}) {
    SCOPED_TRACE(ironMan ? "iron man" : "normal");
    RunEndWorld w;
    w.player->ReviveTimes = 0;
    w.settings->ironMan = ironMan;
    w.settings->saveNumber = 4;
    RunEndWorld::WriteSlot(4);
    RunEndWorld::WriteSlot(0);
    Die(w);
    ASSERT_TRUE(w.gm->dead);
    // The run record's mark follows the deletion and must not bring a file of one key back.
    EXPECT_EQ(RunEndWorld::SlotExists(4), !ironMan);
    EXPECT_TRUE(RunEndWorld::SlotExists(0)) << "another run's slot";
  }
}

TEST(Death, TheLostRunsButtonsLeaveTheRun) {
  for (const char* button : {"Retry Button", "Main Menu Button"}) {
    SCOPED_TRACE(button);
    run_test::TestDataDir data;
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.dataDir = data.str();
    engine::Engine e(options);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(1);
    game::Singleton::Instance()->saveNumber = 5;
    RunEndWorld::WriteSlot(5);
    engine::GameObject* object = nullptr;
    for (engine::Button* b : engine::World::FindObjectsOfType<engine::Button>(true))
      if (b->gameObject()->name() == button) object = b->gameObject();
    ASSERT_TRUE(object);
    engine::Log::SetQuiet(true);
    object->GetComponent<engine::Button>()->onClick.Invoke();
    engine::Log::SetQuiet(false);
    EXPECT_FALSE(RunEndWorld::SlotExists(5));
  }
}

// The window manager outlives the game scene: the run-end window must go with the run it ended,
// or "The run is over" lies over the new run (or the title screen).
TEST(Death, TheRunEndWindowGoesWithTheRunItEnded) {
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "retry" : "main menu");
    RunEndWorld w;
    w.player->ReviveTimes = 0;
    Die(w);
    ASSERT_TRUE(w.gm->dead);
    ASSERT_EQ(w.ui->FindUI("Prefabs/UI/UIADGameEnd").size(), 1u);
    engine::Log::SetQuiet(true);
    if (retry)
      w.gm->Retry();
    else
      w.gm->GotoMainMenu();
    w.Step(2);
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(w.ui->FindUI("Prefabs/UI/UIADGameEnd").empty());
    if (retry) {
      EXPECT_EQ(engine::SceneManager::ActiveScene().name, "Game") << "the new run is up";
    }
  }
}

TEST(Death, TheResumeCoverIsBlackForTwoSecondsThenFadesForOne) {
  RunEndWorld w;
  auto* cover = engine::GameObject::Create("FadeOut");
  cover->SetActive(false);
  auto* image = cover->AddComponent<engine::Image>();
  image->color = {1, 1, 1, 0};
  auto* animator = cover->AddComponent<engine::Animator>();
  w.gm->fadeOut = cover;
  w.gm->StartRoutine(w.gm->ShowFadeOut());
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_EQ(image->color, engine::Color(0, 0, 0, 1));
  EXPECT_FALSE(animator->enabled());
  w.Step(99);
  EXPECT_FALSE(animator->enabled()) << "1.98 s";
  w.Step(2);
  EXPECT_TRUE(animator->enabled()) << "2.02 s";
  w.Step(48);
  EXPECT_TRUE(cover->activeSelf()) << "2.98 s";
  w.Step(2);
  EXPECT_FALSE(cover->activeSelf()) << "3.02 s";
}

// The app service as far as leaving a run asks it: which procedures were asked for.
using MenuApp = testing_support::FakeApp;

// A run director made after the app service, so that it takes the service at its creation.
GameManager* DirectorWithApp(RunEndWorld& w, MenuApp*& app) {
  app = w.core.Bind<game::IApp>(std::make_unique<MenuApp>());
  auto* gm = engine::GameObject::Create("Director2")->AddComponent<GameManager>();
  w.Step();
  return gm;
}

TEST(Death, LeavingARunDeletesTheSlotOfThatRunOnly) {
  struct Case {
    const char* way;
    bool toMenu;
  };
  for (const Case c : {Case{"retry", false}, Case{"main menu", true}}) {
    SCOPED_TRACE(c.way);
    RunEndWorld w;
    MenuApp* app = nullptr;
    GameManager* gm = DirectorWithApp(w, app);
    w.settings->saveNumber = 3;
    w.settings->loadSave = true;
    w.settings->completedTutorial = false;
    RunEndWorld::WriteSlot(3);
    RunEndWorld::WriteSlot(0);
    engine::Log::SetQuiet(true);
    if (c.toMenu)
      gm->GotoMainMenu();
    else
      gm->Retry();
    engine::Log::SetQuiet(false);
    EXPECT_FALSE(RunEndWorld::SlotExists(3)) << "the run being left";
    EXPECT_TRUE(RunEndWorld::SlotExists(0));
    EXPECT_FALSE(w.settings->loadSave);
    EXPECT_TRUE(w.settings->completedTutorial);
    EXPECT_EQ(app->procedures,
              c.toMenu ? std::vector<std::string>{"MainMenu"} : std::vector<std::string>{});
    if (!c.toMenu) {
      EXPECT_EQ(engine::SceneManager::ActiveScene().name, "Game") << "loaded straight by name";
    }
  }
}

TEST(Death, TheFinalDeathBooksThePlayTimeAndClearsItWithoutARecord) {
  RunEndWorld w;
  MenuApp* app = w.core.Bind<game::IApp>(std::make_unique<MenuApp>());
  app->lifeTime = 30;
  w.player->ADReviveTimes = 0;
  w.player->ReviveTimes = 0;
  Die(w);
  EXPECT_EQ(app->playTime, (std::vector<std::string>{"book game", "clear"}))
      << "a lost run is no best time, and the next run must start its time at 0";
}

TEST(Death, ANewGameStartsFromTheMenuOnceAfterTheSceneChange) {
  RunEndWorld w;
  MenuApp* app = nullptr;
  GameManager* gm = DirectorWithApp(w, app);
  w.settings->doUITutorial = true;
  w.settings->doTutorial = false;
  engine::Log::SetQuiet(true);
  gm->GotoNewGame().Forget();
  EXPECT_FALSE(w.settings->doUITutorial);
  EXPECT_EQ(app->procedures, std::vector<std::string>{"MainMenu"});
  w.Step(3);
  EXPECT_FALSE(w.settings->doTutorial) << "no title screen yet";

  // The procedure's scene change: the game scene goes, the title screen comes.
  engine::SceneManager::LoadEmptyScene("MainMenu");
  engine::GameObject::Create("Title")->AddComponent<game::MenuManager>();
  w.Step();
  EXPECT_TRUE(w.settings->doTutorial);
  EXPECT_TRUE(w.settings->doUITutorial);

  w.settings->doTutorial = false;
  w.Step(5);
  EXPECT_FALSE(w.settings->doTutorial) << "the new run is started once";
  engine::Log::SetQuiet(false);
}

}  // namespace
