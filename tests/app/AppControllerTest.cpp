/*
 * Runs the app service on a real engine and a fresh data folder, and checks what it stores, what
 * it announces on the bus and what it logs. AppFixture builds the services around it and can
 * replace them over the same folder, which stands for the next launch. RunStartFixture adds run
 * settings and a window manager that write their calls to the log, so one captured list shows the
 * order of a run's start. Stored values are read from the save file or the preferences, apart from
 * the service's own getters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppController.h"
#include "app/EventDiamond.h"
#include "app/EventPassOneDay.h"
#include "app/EventTick.h"
#include "app/GoldEvent.h"
#include "app/IAnalysis.h"
#include "app/IGuide.h"
#include "app/IHardModeCheck.h"
#include "app/IPrize.h"
#include "app/IQuest.h"
#include "app/IRunSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "framework/IUI.h"
#include "tests/support/FakeQuest.h"
#include "tests/support/NullAnalysis.h"

namespace fs = std::filesystem;
using engine::Log;
using game::AppController;
using game::RunTypeMenu;
using Lines = std::vector<std::string>;

namespace {

using Quest = testing_support::FakeQuest;

struct Analysis final : testing_support::NullAnalysis {
  std::vector<int> starts;
  // Written to the log so that the tutorial event takes its place among the other lines of a run's
  // start.
  void TutorialEvent(const std::string& placeID) override { Log::Info("tutorial " + placeID); }
  // Keeps the counts passed in, so a test can tell both how often it was called and with what.
  void ApplicationStart(int count) override { starts.push_back(count); }
};

// Bound because the app service is injected with it; the answers are fixed.
struct Prize final : game::IPrize {
  bool IsSkinUnlock(const std::string&) override { return true; }
  int GetPrizeAmount() override { return 0; }
};

// The menu scene's unlock check, answering as told.
class UnlockCheck final : public engine::Component, public game::IHardModeCheck {
 public:
  // True stands for an unlock window having been shown, which must keep the talent guide from
  // following.
  bool showsWindow = false;
  engine::Task<bool> CheckShowTip() override { co_return showsWindow; }
};

// The title screen's side of the talent guide: counts the asks.
class TitleGuide final : public engine::Component, public game::ITitleGuide {
 public:
  // Compared with the log line, so a guide that is announced but not asked for is noticed.
  int asked = 0;
  engine::Task<void> ShowTalentGuide() override {
    ++asked;
    co_return;
  }
};

// An engine over a fresh data folder with a core holding the services the app service uses, a
// recorder of the bus, and the app service created, injected and awake.
struct AppFixture : ::testing::Test {
  // One folder per test: the engine's preference store is kept per folder name.
  fs::path dataDir =
      fs::temp_directory_path() / ("pd_app_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Held by pointer so that the destructor can end them in a chosen order and NewCore can replace
  // the core alone.
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::ServiceCore> core;
  // These three point into services owned by core, so they are valid until the next NewCore, which
  // sets them again.
  Quest* quest = nullptr;
  Analysis* analysis = nullptr;
  AppController* app = nullptr;
  Lines bus;
  std::vector<engine::EventSubscription> subscriptions;

  AppFixture() {
    // Clears what an earlier run may have left under the same name, so the first launch finds
    // nothing stored.
    fs::remove_all(dataDir);
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.dataDir = dataDir.string();
    e = std::make_unique<engine::Engine>(options);
    Log::SetQuiet(true);
    // Capturing starts before the services are built, so their start-up lines are included; tests
    // that compare the log start a new capture first.
    Log::StartCapture();
    NewCore();
  }
  ~AppFixture() override {
    // Subscriptions end before the core that owns their bus, and the core before the engine its
    // services use. The folder goes last, once nothing is left that could write to it.
    subscriptions.clear();
    core.reset();
    e.reset();
    Log::StopCapture();
    Log::SetQuiet(false);
    fs::remove_all(dataDir);
  }

  // A new core and app service over the same data folder: what the next launch reads.
  void NewCore() {
    // The old core is gone before the new one is built, so the new service can take its values
    // from the stores and not from its predecessor. The engine stays, and with it the game time.
    subscriptions.clear();
    core.reset();
    core = std::make_unique<engine::ServiceCore>();
    quest = core->Bind<game::IQuest>(std::make_unique<Quest>());
    analysis = core->Bind<game::IAnalysis>(std::make_unique<Analysis>());
    core->Bind<game::IPrize>(std::make_unique<Prize>());
    app = core->Bind<game::IApp>(std::make_unique<AppController>());
    // The services it needs are bound above; those bound later need another Inject, as BindWindows
    // does.
    core->Inject(*app);
    engine::EventBus& events = core->Events();
    const char* ch = engine::EventBus::kDefaultChannel;
    subscriptions.push_back(events.Subscribe<game::GoldEvent>(ch, [this](const game::GoldEvent& g) {
      // Amount first, then the kind of currency: the tests expect 0 for diamonds and 1 for ad
      // tickets.
      bus.push_back("GoldEvent " + std::to_string(g.Factor) + " " + std::to_string(g.Type));
    }));
    subscriptions.push_back(
        events.Subscribe<game::EventDiamond>(ch, [this](const game::EventDiamond& d) {
          bus.push_back("EventDiamond " + std::to_string(d._diamond));
        }));
    subscriptions.push_back(events.Subscribe<game::EventTick>(ch, [this](const game::EventTick& t) {
      bus.push_back("EventTick " + std::to_string(t._tick));
    }));
    // Last, so that anything the service announces while waking is heard by the recorder. Tests
    // that compare the bus therefore clear it first.
    app->Awake();
  }
  template <class T>
  static T Stored(const std::string& key, T fallback) {
    // Goes past the service to the save file, so a match shows that the value was stored and not
    // merely kept in memory.
    return engine::SaveFile::Open().Get<T>(key, fallback);
  }
};

TEST_F(AppFixture, CurrencyChangesAreStoredAndAnnouncedBalanceFirst) {
  // Starting balances of 100 and 2, so that a total such as 7 cannot be confused with the amount
  // added, 5.
  app->AddDiamond(100);
  app->AddADTicket(2);
  bus.clear();

  app->AddADTicket(5);
  EXPECT_EQ(bus, (Lines{"EventTick 7", "GoldEvent 5 1"}));
  EXPECT_EQ(Stored<int32_t>("ADTicket", 0), 7);

  bus.clear();
  app->AddDiamond(-30);
  EXPECT_EQ(bus, (Lines{"EventDiamond 70", "GoldEvent -30 0"})) << "spending is a negative gain";
  EXPECT_EQ(Stored<int32_t>("DIAMOND", 0), 70);

  bus.clear();
  // Sets 20 of the 70 aside, which announces 50 at once. Adding 5 then announces 55, while Diamond
  // still counts the whole 75.
  app->SetTempDiamond(20);
  app->AddDiamond(5);
  EXPECT_EQ(bus, (Lines{"EventDiamond 50", "EventDiamond 55", "GoldEvent 5 0"}))
      << "the announced balance leaves the set-aside diamonds out";
  EXPECT_EQ(app->Diamond(), 75);
}

TEST_F(AppFixture, AnAdTicketIsUsedOnlyWhenOneIsHeld) {
  app->AddADTicket(1);
  bus.clear();
  EXPECT_TRUE(app->UseADTicket());
  // Using a ticket announces the new balance alone; unlike AddADTicket it sends no GoldEvent.
  EXPECT_EQ(bus, (Lines{"EventTick 0"}));
  EXPECT_FALSE(app->UseADTicket());
  EXPECT_EQ(bus, (Lines{"EventTick 0"})) << "nothing is sent for a ticket not held";
  EXPECT_EQ(app->ADTicket(), 0);
  // The fallback of -1 tells a stored 0 from a value that was never written.
  EXPECT_EQ(Stored<int32_t>("ADTicket", -1), 0);
}

TEST_F(AppFixture, TheNextLaunchReadsBackEveryStoredValue) {
  app->AddDiamond(40);
  app->AddADTicket(3);
  app->UseAdToAddDiamond();
  app->TalentHandGuide(2);
  app->SetRunTypeRecord(RunTypeMenu::HardMode1, 900);
  // About one second of game time, so that there is play time to book.
  e->Step(50);
  app->SaveLifeTime(true);
  const float played = app->GamingLifeTime();
  ASSERT_GT(played, 0.9f);

  NewCore();
  EXPECT_EQ(app->Diamond(), 40);
  EXPECT_EQ(app->ADTicket(), 3);
  EXPECT_EQ(app->ADDiamondTimes(), 1);
  EXPECT_EQ(app->TalentHandGuideProg(), 2);
  EXPECT_EQ(app->GetRunTypeRecord(RunTypeMenu::HardMode1), 900);
  // Compared exactly: the float must come back from the store unchanged.
  EXPECT_EQ(app->GamingLifeTime(), played);
}

TEST_F(AppFixture, PlayTimeBooksTheGameTimeSinceTheLastBooking) {
  // 110 frames of 0.02 seconds make 2.2 seconds.
  e->Step(110);
  const float first = static_cast<float>(engine::Time::time());  // since launch
  ASSERT_NEAR(first, 2.2f, 0.05f);
  app->SaveLifeTime(true);
  EXPECT_FLOAT_EQ(app->GamingLifeTime(), first);
  EXPECT_FLOAT_EQ(engine::Preferences::Shared().GetFloat("lifetime"), first);

  e->Step(75);  // one and a half seconds more: booked for the quests only
  app->SaveLifeTime(false);
  EXPECT_FLOAT_EQ(app->GamingLifeTime(), first);
  // The quests get both bookings, 2.2 seconds as 2 and 1.5 as 1, while the lifetime took the first
  // one alone.
  EXPECT_EQ(quest->seconds, (std::vector<int>{2, 1})) << "whole seconds, truncated";

  app->ClearLifeTime();
  EXPECT_EQ(app->GamingLifeTime(), 0.0f);
  // The key must hold 0; had it been removed, the fallback of -1 would come back.
  EXPECT_EQ(engine::Preferences::Shared().GetFloat("lifetime", -1), 0.0f);
  e->Step(50);
  app->SaveLifeTime(true);
  EXPECT_NEAR(app->GamingLifeTime(), 1.0f, 0.001f) << "counted from the clearing";
}

TEST_F(AppFixture, ARunVariantKeepsItsShortestTime) {
  struct Offer {
    int64_t time;
    int64_t record;
  };
  // The rows build on one another, so their order matters: 900 is taken although the record reads
  // 0, which means none yet; 1200 is slower and changes nothing; 600 is faster and replaces 900.
  for (const Offer& o : std::vector<Offer>{{900, 900}, {1200, 900}, {600, 600}}) {
    app->SetRunTypeRecord(RunTypeMenu::HardMode1, o.time);
    EXPECT_EQ(app->GetRunTypeRecord(RunTypeMenu::HardMode1), o.record) << o.time;
  }
  EXPECT_EQ(app->GetRunTypeRecord(RunTypeMenu::Standard), 0) << "another variant has none";
}

TEST_F(AppFixture, ADayPassClearsTheAdsWatchedForDiamondsInMemoryAndStore) {
  app->UseAdToAddDiamond();
  app->UseAdToAddDiamond();
  // The count of ads watched for diamonds is stored under this key.
  EXPECT_EQ(Stored<int32_t>("Evolution", 0), 2);
  // The service must be listening on the bus by itself; no method of it is called for the day
  // change.
  core->Events().Publish(engine::EventBus::kDefaultChannel, game::EventPassOneDay{});
  EXPECT_EQ(app->ADDiamondTimes(), 0);
  EXPECT_EQ(Stored<int32_t>("Evolution", -1), 0);
}

TEST_F(AppFixture, TheFirstLaunchIsCountedOnce) {
  EXPECT_TRUE(app->FirstEnterGame());
  app->SetFirstEnterStatus();
  EXPECT_FALSE(app->FirstEnterGame());
  // The count goes from nothing to 1, is stored, and the same 1 is passed to the analytics
  // service.
  EXPECT_EQ(Stored<int32_t>("APP_OPEN_COUNT", 0), 1);
  EXPECT_EQ(analysis->starts, (std::vector<int>{1}));
}

TEST_F(AppFixture, TheSecondCharacterIsFirstUsedUntilAnythingIsStored) {
  EXPECT_TRUE(app->FristUseRole2());
  app->SetFristUseRole2(true);  // any value stored means "used"
  EXPECT_FALSE(app->FristUseRole2());
  // The fallback is true, so the false found here was really stored. Passing true wrote false, and
  // the getter above still answers "used".
  EXPECT_FALSE(Stored<bool>("FRIST_USED_ROLE2", true));
}

// The return prompts end with the title screen's talent guide unless the menu scene's unlock
// check showed a window; a menu scene without the check shows none and goes on.
TEST_F(AppFixture, TheReturnPromptsGoOnWhenTheMenuSceneHasNoUnlockCheck) {
  const std::string talentGuide = "Return prompts: the title screen's talent guide";
  struct Case {
    const char* scene;
    bool hasCheck;
    bool showsWindow;
    size_t talentGuides;
  };
  for (const Case& c : std::vector<Case>{{"no unlock check", false, false, 1},
                                         {"nothing unlocked", true, false, 1},
                                         {"an unlock window shown", true, true, 0}}) {
    SCOPED_TRACE(c.scene);
    // Each case gets its own menu object, so the check and the guide come from this case and not
    // the one before.
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    if (c.hasCheck) menu->AddComponent<UnlockCheck>()->showsWindow = c.showsWindow;
    auto* title = menu->AddComponent<TitleGuide>();
    // A new capture per case, or the guide lines of earlier cases would be counted again.
    Log::StartCapture();
    app->CheckReturnPrompts();
    e->Step(1);
    const Lines lines = Log::Captured();
    EXPECT_EQ(static_cast<size_t>(std::count(lines.begin(), lines.end(), talentGuide)),
              c.talentGuides);
    EXPECT_EQ(size_t(title->asked), c.talentGuides);
    // rfind with position 0 looks at the start of the line alone, so this rejects error lines
    // without minding the word elsewhere. A missing check must not be reported as an error.
    for (const std::string& l : lines) EXPECT_NE(l.rfind("error: ", 0), 0u) << l;
    engine::Destroy(menu);
    // Gives the engine a frame to carry out the destroy before the next case creates its menu.
    e->Step(1);
  }
}

// The run settings and click-block list as the run layer keeps them; each call is logged, so that
// the log shows the start of a run in order.
struct RunSettings final : game::IRunSettings {
  bool isDemo = false;
  // Empty until a start gives a variant. It then stays, so a second start on the same settings
  // finds one and gives none.
  std::shared_ptr<game::RunType> runType;
  void SetSkipTutorialWelcome(bool skip) override {
    Log::Info("skip welcome " + std::to_string(skip));
  }
  bool HasRunType() const override { return runType != nullptr; }
  void GiveRunType(std::shared_ptr<game::RunType> type) override {
    // Any variant that is not null is logged as the default, since the tests pass just one.
    Log::Info(std::string("give ") + (type ? "the default" : "nothing"));
    runType = std::move(type);
  }
  bool IsDemo() const override { return isDemo; }
  bool DoUITutorial() const override { return false; }
  void ClearClickBlocks() override {
    // Logs the stored count at this very moment. A 1 here on the first start shows that the run
    // was counted and saved before the blocks were cleared.
    Log::Info("clear blocks, runs counted " +
              std::to_string(engine::Preferences::Shared().GetInt("FIGHT_TIEMS_KEY", 0)));
  }
  void BeginNewRun(int32_t characterNumber, int32_t costumeNumber) override {
    Log::Info("new run " + std::to_string(characterNumber) + " " + std::to_string(costumeNumber));
  }
  int32_t ChosenCharacter() const override { return 1; }
  int32_t RunTypeId() const override { return 0; }
};

// The window manager as far as the start of a run goes: messages sent by window name are logged.
struct Windows final : game::IUI {
  // Of the members below, SendMessage by window name is the one that logs. The rest satisfy the
  // interface with empty answers, so other window calls would leave no trace in the log.
  engine::Camera* UICamera() override { return nullptr; }
  uint64_t OpenWindow(engine::UIOpenParams, engine::MessageArgs) override { return 0; }
  engine::Task<uint64_t> OpenWindowAsync(engine::UIOpenParams, engine::MessageArgs) override {
    co_return 0;
  }
  bool IsExistUI(const std::string&, bool) override { return false; }
  bool IsExistUI() override { return false; }
  bool IsExistUI(int) override { return false; }
  bool IsExistWaitUI(const std::string&) override { return false; }
  bool IsExistWaitUI() override { return false; }
  void SendMessage(uint64_t, const std::string&, const engine::MessageArgs&) override {}
  void SendMessage(const std::string& name, const std::string& msgName,
                   const engine::MessageArgs&) override {
    Log::Info("message " + msgName + " to " + name);
  }
  void EnqueueUI(game::OpenParam) override {}
  uint64_t DequeueUI() override { return 0; }
  engine::Task<uint64_t> DequeueUIAsync() override { co_return 0; }
  bool WaitInQueue() override { return false; }
  bool WaitInQueue(const std::string&) override { return false; }
  uint64_t PushUI(game::OpenParam) override { return 0; }
  engine::Task<uint64_t> PushUIAsync(game::OpenParam) override { co_return 0; }
  void PopUI() override {}
  engine::Task<void> PopUIAsync() override { co_return; }
  bool WaitInStack() override { return false; }
  bool WaitInStack(const std::string&) override { return false; }
  engine::ScriptBehaviour* GetBehaviour(uint64_t) override { return nullptr; }
  std::vector<uint64_t> FindUI(const std::string&) override { return {}; }
  void ShowUI(uint64_t, const engine::MessageArgs&) override {}
  void ShowUI(const std::string&, const engine::MessageArgs&) override {}
  void HideUI(uint64_t, const engine::MessageArgs&) override {}
  void HideUI(const std::string&, const engine::MessageArgs&) override {}
  void CloseUI(uint64_t) override {}
  void CloseUI(const std::string&) override {}
  int AddModelUI(const std::string&) override { return 0; }
  int RemoveModelUI(const std::string&) override { return 0; }
};

// The app layer never looks inside a run variant, so any distinct address stands for one.
int variantToken = 0;
// Shares ownership with an empty pointer but points at variantToken: it tests as not null, owns
// nothing and deletes nothing. The address is never read as a RunType, so it may be copied and
// compared but not dereferenced.
const std::shared_ptr<game::RunType> kDefaultVariant(
    std::shared_ptr<int>(), reinterpret_cast<game::RunType*>(&variantToken));

struct RunStartFixture : AppFixture {
  RunSettings settings;
  RunStartFixture() {
    BindWindows();
    // Registered as a function returning the address of the member. A test may therefore assign
    // new contents to settings, and the service sees them without a new registration.
    game::IRunSettings::Register([this] { return &settings; });
  }
  void BindWindows() {
    core->Bind<game::IUI>(std::make_unique<Windows>());
    // The app service was already injected by NewCore, before the window manager existed;
    // injecting again lets it find the one just bound.
    core->Inject(*app);
  }
  void Relaunch() {
    // NewCore alone would leave the new core without a window manager, and the Close message would
    // be missing from the log.
    NewCore();
    BindWindows();
  }
  // What one start logged, from a fresh capture.
  Lines Start(int32_t character, int32_t costume, bool skipWelcome) {
    Log::StartCapture();
    app->ToStartGame(kDefaultVariant, character, costume, skipWelcome);
    return Log::Captured();
  }
};

// With no procedure owner (the app service's start has not run) the change is logged, which
// shows the procedure asked for.
const std::string kToGame = "error: AppController: no procedure owner yet, so no change to Game";

TEST_F(RunStartFixture, AStartCountsClearsGivesTheChoicesClosesTheMenuAndGoesToTheGame) {
  // The order is the point here: the run is counted before the blocks are cleared, the variant is
  // given before the run begins, and the menu is told to close before the change to the game.
  EXPECT_EQ(Start(2, 1, true),
            (Lines{"skip welcome 1", "clear blocks, runs counted 1", "tutorial GO_Adventure",
                   "give the default", "new run 2 1", "message Close to UIMainMenu", kToGame}));
  EXPECT_EQ(app->FightTimes(), 1);

  // A chosen variant stays; StartGame never skips the welcome.
  Log::StartCapture();
  // Passes no variant, and needs none: the settings still hold the one from the first start, so
  // the log has no "give" line. The count rises to 2.
  app->StartGame(nullptr, 0, 0);
  EXPECT_EQ(Log::Captured(),
            (Lines{"skip welcome 0", "clear blocks, runs counted 2", "tutorial GO_Adventure",
                   "new run 0 0", "message Close to UIMainMenu", kToGame}));
  Relaunch();
  EXPECT_EQ(app->FightTimes(), 2) << "the count is stored";
}

// A demo build starts only with the first character and costume; otherwise it counts the start,
// gives the variant and stops before anything of the run is set.
TEST_F(RunStartFixture, ADemoStartsOnlyWithTheFirstCharacterAndCostume) {
  // Ends with the pop-up warning in place of the new run, the Close message and the change of
  // procedure. Its first four lines are the same as those of a start that goes through.
  const Lines demoStop{"skip welcome 0", "clear blocks, runs counted 1", "tutorial GO_Adventure",
                       "give the default",
                       "warning: the title screen's demo pop-ups: not available yet"};
  const Lines started{"skip welcome 0",
                      "clear blocks, runs counted 1",
                      "tutorial GO_Adventure",
                      "give the default",
                      "new run 0 0",
                      "message Close to UIMainMenu",
                      kToGame};
  struct Case {
    int32_t character;
    int32_t costume;
    const Lines& log;
  };
  // The first two cases have one number off each, so either one is enough to stop the start. The
  // logs are held by reference and must outlive the loop.
  for (const Case& c : {Case{1, 0, demoStop}, Case{0, 3, demoStop}, Case{0, 0, started}}) {
    SCOPED_TRACE(std::to_string(c.character) + " " + std::to_string(c.costume));
    // Reset before the relaunch, because the new service reads its count from the preferences;
    // otherwise the second case would log 2 runs counted.
    engine::Preferences::Shared().SetInt("FIGHT_TIEMS_KEY", 0);
    Relaunch();
    // Also drops the variant given in the case before, without which "give the default" would not
    // be logged again.
    settings = RunSettings{};
    settings.isDemo = true;
    Log::StartCapture();
    app->ToStartGame(kDefaultVariant, c.character, c.costume, false);
    EXPECT_EQ(Log::Captured(), c.log);
    // A start that the demo stops is counted like one that goes through.
    EXPECT_EQ(app->FightTimes(), 1);
  }
}

// Uses the plain fixture, which registers no run settings. The refusal must come before anything
// else: one log line, and no run counted in memory or in the preferences.
TEST_F(AppFixture, WithoutRunSettingsNothingStarts) {
  Log::StartCapture();
  app->StartGame(nullptr, 0, 0);
  EXPECT_EQ(Log::Captured(), Lines{"error: AppController: no run settings, so no run starts"});
  EXPECT_EQ(app->FightTimes(), 0);
  EXPECT_EQ(engine::Preferences::Shared().GetInt("FIGHT_TIEMS_KEY", 0), 0);
}

}  // namespace
