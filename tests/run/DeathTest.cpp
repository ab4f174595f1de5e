// The player's death: the free and the paid revive, a decline, a revive window gone without an
// answer, the final death with its slot rule, and the ways out of a run.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "app/CommonContentAd.h"
#include "app/UseDiamondButton.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/service/EventBus.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/MenuManager.h"
#include "run/UIADRevive.h"
#include "tests/run/RunEndWorld.h"
#include "tests/support/FakeAnalysis.h"
#include "tests/support/FakeApp.h"

using game::GameManager;
using game::UIADRevive;
using run_test::RunEndWorld;
using InventoryPhase = GameManager::InventoryPhase;

namespace {

// The revive window now open, if any.
UIADRevive* ReviveWindow(RunEndWorld& w) {
  return w.ui->GetUI<UIADRevive>("Prefabs/UI/UIADRevive");
}

// The ad service's word that the rewarded ad of the placement was watched.
void Watched(RunEndWorld& w, const std::string& place) {
  // The reward reaches the window over the event bus, and the placement name decides whose it is:
  // "Resurgence" answers the revive window, other names leave it waiting.
  w.core.Events().Publish(engine::EventBus::kDefaultChannel,
                          game::ADEvent(place, place, {}, game::ADStatus::GIVEN, std::nullopt));
}

// The player falls to 0 and the death check runs.
void Die(RunEndWorld& w) {
  // Setting the health alone does nothing yet, since the check is part of the frame step.
  // Afterwards either a revive window is open or the run has ended.
  w.status->health = 0;
  w.Step();
}

// ADReviveTimes counts the free revives and ReviveTimes the paid ones. The free ones go first, so
// with one of each the first death offers the free form, the second the paid form, and the third
// ends the run.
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
    void (*answer)(RunEndWorld&, UIADRevive*);
  };
  for (const Offer offer :
       {Offer{true, [](RunEndWorld&, UIADRevive*window) { window->m_BtnFree->onClick.Invoke(); }},
        Offer{false, [](RunEndWorld&w, UIADRevive*) {
                // Another placement's reward is not this window's.
                Watched(w, "Double_Reward");
                EXPECT_TRUE(w.gm->_Reviving);
                Watched(w, "Resurgence");
              }}}) {
    SCOPED_TRACE(offer.free ? "free" : "paid");
    // Hidden again before each death, so that finding it active later proves a frame step ran to
    // its end after the answer.
    mapButton->SetActive(false);
    Die(w);
    UIADRevive* window = ReviveWindow(w);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->freeForm, offer.free);
    EXPECT_TRUE(w.gm->_Reviving);
    w.Step(3);
    EXPECT_TRUE(GameManager::BlockItemClicked) << "no item acts under the revive window";
    EXPECT_FALSE(mapButton->activeSelf()) << "the frame step waits for the answer";
    EXPECT_FALSE(w.gm->dead);

    offer.answer(w, window);
    // The answer takes effect within the call: the waiting ends and the health is restored before
    // another frame. Closing the window and resuming the frame step take the step below.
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

// Declining gives up both kinds of revive at once, here 1 free and 2 paid, so no second offer
// follows. The click does not end the run itself; the next death check finds health 0 and no
// revives left.
TEST(Death, ADeclineEndsTheRunOnTheNextFrame) {
  RunEndWorld w;
  w.player->ADReviveTimes = 1;
  w.player->ReviveTimes = 2;
  Die(w);
  UIADRevive* window = ReviveWindow(w);
  ASSERT_TRUE(window && window->m_Content);
  w.Step();
  window->m_Content->BtnNo->onClick.Invoke();
  EXPECT_EQ(w.player->ADReviveTimes, 0);
  EXPECT_EQ(w.player->ReviveTimes, 0);
  EXPECT_FALSE(w.gm->dead);
  w.Step();
  EXPECT_TRUE(w.gm->dead);
  EXPECT_EQ(w.status->health, 0) << "a decline heals nothing";
}

// The director must notice by itself that the window it waits for is missing. One frame turns that
// into a decline and clears the revives, and the frame after it ends the run.
TEST(Death, AReviveWindowGoneWithoutAnAnswerIsADecline) {
  struct Case {
    const char* what;
    bool windowManager;
    void (*remove)(RunEndWorld&, UIADRevive*);
  };
  for (const Case& c : {
           Case{"closed by the window manager", true,
                [](RunEndWorld&w, UIADRevive*window) {
                  w.ui->CloseUI(window->gameObject()->InstanceId());
                }},
           Case{"its object destroyed", true,
                [](RunEndWorld&, UIADRevive*window) { engine::Destroy(window->gameObject()); }},
           Case{"never opened: no window manager", false, nullptr},
       }) {
    SCOPED_TRACE(c.what);
    RunEndWorld w(c.windowManager);
    w.player->ReviveTimes = 1;
    engine::Log::SetQuiet(true);
    Die(w);
    // The last case has no window to remove, and its remove pointer is null.
    if (c.remove) {
      UIADRevive* window = ReviveWindow(w);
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

// The window needs an argument that states its form. A text "0" or a float 0 must not be converted
// into one, and without a form both the ad's success and the free click are ignored.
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
    // The window is opened directly here and not by the death check, so the waiting state is set
    // by hand.
    w.gm->_Reviving = true;
    engine::Log::SetQuiet(true);
    w.ui->OpenUI<UIADRevive>(c.args);
    UIADRevive* window = ReviveWindow(w);
    ASSERT_TRUE(window);
    window->OnAdSuccess();
    window->OnFreeClick();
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
    // Slot 4 belongs to this run and slot 0 stands for another. Both are written before the death,
    // so that a missing file can only mean it was deleted.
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
    // Declared before the engine, so the folder is destroyed after it and outlasts its last use.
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
    // The argument true includes buttons on inactive objects, such as those of a screen that is
    // not shown yet.
    for (engine::Button* b : engine::World::FindObjectsOfType<engine::Button>(true))
      if (b->gameObject()->name() == button) object = b->gameObject();
    ASSERT_TRUE(object);
    engine::Log::SetQuiet(true);
    // Invoking the button's own event checks the wiring stored in the shipped scene, not just the
    // director's methods.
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
    // One window must be open at this point, or finding none after leaving would prove nothing.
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

// A frame lasts 0.02 s, so the black ends at frame 100 and the fade at frame 150. The checks sit
// one frame to either side: 99 and 101, then 149 and 151.
TEST(Death, TheResumeCoverIsBlackForTwoSecondsThenFadesForOne) {
  RunEndWorld w;
  auto* cover = engine::GameObject::Create("FadeOut");
  cover->SetActive(false);
  auto* image = cover->AddComponent<engine::Image>();
  // Starts as transparent white, so that both the colour and the opacity have to be set by the
  // routine.
  image->color = {1, 1, 1, 0};
  auto* animator = cover->AddComponent<engine::Animator>();
  w.gm->fadeOut = cover;
  // The routine runs up to its first wait inside this call, which is why the cover is checked
  // before any step. The animator stays off during the black part, as enabling it starts the fade.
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

// Free costs one free revive and leaves the 2 paid ones. Ad and diamonds each cost one paid
// revive, and diamonds also take 30 of the 45 held. No clears everything and leaves the health at
// 0.
TEST(Death, EachAnswerOfTheReviveWindowRevivesAsItSays) {
  struct Case {
    const char* name;
    int free;  // the free revives the player holds
    void (*answer)(RunEndWorld&, UIADRevive*);
    int freeLeft, paidLeft, health;
    std::vector<std::string> diamondReports;
    std::vector<int32_t> diamondsAdded;
  };
  const Case cases[] = {
      {"free",
       1,
       [](RunEndWorld&, UIADRevive* w) { w->m_BtnFree->onClick.Invoke(); },
       0,
       2,
       40,
       {},
       {}},
      {"ad", 0, [](RunEndWorld& w, UIADRevive*) { Watched(w, "Resurgence"); }, 0, 1, 40, {}, {}},
      {"diamonds",
       0,
       [](RunEndWorld&, UIADRevive* w) { w->m_BtnDA->BtnDA->onClick.Invoke(); },
       0,
       1,
       40,
       {"30 45 2 Diamond_Revive"},
       {-30}},
      {"no",
       0,
       [](RunEndWorld&, UIADRevive* w) { w->m_Content->BtnNo->onClick.Invoke(); },
       0,
       0,
       0,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEndWorld w;
    auto* app = w.core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    // Both fakes are bound before the death, so they are in place when the window opens. They
    // record the calls made to them, and the table compares those records.
    auto* analysis =
        w.core.Bind<game::IAnalysis>(std::make_unique<testing_support::FakeAnalysis>());
    app->diamond = 45;
    w.player->ADReviveTimes = c.free;
    w.player->ReviveTimes = 2;
    Die(w);
    UIADRevive* window = ReviveWindow(w);
    ASSERT_TRUE(window && window->m_BtnFree && window->m_BtnDA && window->m_Content);
    w.Step();
    EXPECT_EQ(window->m_TxtTimes->text.find('2') != std::string::npos, true)
        << "the paid revives left: " << window->m_TxtTimes->text;
    c.answer(w, window);
    // In the ad case a second count would leave 0 paid revives instead of 1, and after a decline
    // it would bring the health back to 40.
    Watched(w, "Resurgence");  // a late second reward changes nothing
    w.Step();
    EXPECT_FALSE(ReviveWindow(w)) << "the window closes after its answer";
    EXPECT_EQ(w.player->ADReviveTimes, c.freeLeft);
    EXPECT_EQ(w.player->ReviveTimes, c.paidLeft);
    EXPECT_EQ(w.status->health, c.health);
    EXPECT_EQ(analysis->diamondEvents, c.diamondReports);
    EXPECT_EQ(app->diamonds, c.diamondsAdded);
  }
}

// The app service as far as leaving a run asks it: which procedures were asked for.
using MenuApp = testing_support::FakeApp;

// A run director made after the app service, so that it takes the service at its creation.
GameManager* DirectorWithApp(RunEndWorld& w, MenuApp*& app) {
  // This director is a second one beside the world's own w.gm, which was made before the service
  // was bound. Tests that look at the app's records must call the returned one.
  app = w.core.Bind<game::IApp>(std::make_unique<MenuApp>());
  auto* gm = engine::GameObject::Create("Director2")->AddComponent<GameManager>();
  w.Step();
  return gm;
}

// Both ways delete the run's slot and reset the same settings. They differ in the route: the menu
// is requested from the app as a procedure, while a retry loads the game scene itself and requests
// none.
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
    // Both flags start opposite to the values expected below, so that each check sees a real
    // change.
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

// The order matters: the time has to be booked before it is cleared, or it would be lost. The
// exact comparison also rules out a further recorded call, such as one for a best time.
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

// The call clears doUITutorial and asks for the menu at once, then waits over the frames for a
// title screen. When one appears it sets both tutorial flags, which is how the test recognises the
// start of the new run.
TEST(Death, ANewGameStartsFromTheMenuOnceAfterTheSceneChange) {
  RunEndWorld w;
  MenuApp* app = nullptr;
  GameManager* gm = DirectorWithApp(w, app);
  w.settings->doUITutorial = true;
  w.settings->doTutorial = false;
  engine::Log::SetQuiet(true);
  // Forget lets the task go on by itself, so the call returns while it is still waiting.
  gm->GotoNewGame().Forget();
  EXPECT_FALSE(w.settings->doUITutorial);
  EXPECT_EQ(app->procedures, std::vector<std::string>{"MainMenu"});
  w.Step(3);
  EXPECT_FALSE(w.settings->doTutorial) << "no title screen yet";

  // The procedure's scene change: the game scene goes, the title screen comes.
  engine::SceneManager::LoadEmptyScene("MainMenu");
  // The fake app merely notes the procedure, so the test changes the scene itself. The wait has to
  // survive the loss of the old scene and is ended by this menu component.
  engine::GameObject::Create("Title")->AddComponent<game::MenuManager>();
  w.Step();
  EXPECT_TRUE(w.settings->doTutorial);
  EXPECT_TRUE(w.settings->doUITutorial);

  // Cleared by hand while the title screen is still there: a wait that kept running would set it
  // again within the five frames.
  w.settings->doTutorial = false;
  w.Step(5);
  EXPECT_FALSE(w.settings->doTutorial) << "the new run is started once";
  engine::Log::SetQuiet(false);
}

}  // namespace
