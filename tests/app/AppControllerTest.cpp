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
#include "app/IHardModeCheck.h"
#include "app/IPrize.h"
#include "app/IQuest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"

namespace fs = std::filesystem;
using engine::Log;
using game::AppController;
using game::RunTypeMenu;
using Lines = std::vector<std::string>;

namespace {

struct Quest final : game::IQuest {
  std::vector<int> seconds;
  void AddQuestCombat() override {}
  void AddQuestBoss() override {}
  void AddQuestLevelSuccess() override {}
  void AddGameTime(int s) override { seconds.push_back(s); }
};

struct Analysis final : game::IAnalysis {
  std::vector<int> starts;
  void TutorialEvent(const std::string&) override {}
  void ApplicationStart(int count) override { starts.push_back(count); }
};

struct Prize final : game::IPrize {
  bool IsSkinUnlock(const std::string&) override { return true; }
  int GetPrizeAmount() override { return 0; }
};

// The menu scene's unlock check, answering as told.
class UnlockCheck final : public engine::Component, public game::IHardModeCheck {
 public:
  bool showsWindow = false;
  engine::Task<bool> CheckShowTip() override { co_return showsWindow; }
};

// An engine over a fresh data folder with a core holding the services the app service uses, a
// recorder of the bus, and the app service created, injected and awake.
struct AppFixture : ::testing::Test {
  // One folder per test: the engine's preference store is kept per folder name.
  fs::path dataDir =
      fs::temp_directory_path() / ("pd_app_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::ServiceCore> core;
  Quest* quest = nullptr;
  Analysis* analysis = nullptr;
  AppController* app = nullptr;
  Lines bus;
  std::vector<engine::EventSubscription> subscriptions;

  AppFixture() {
    fs::remove_all(dataDir);
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.dataDir = dataDir.string();
    e = std::make_unique<engine::Engine>(options);
    Log::SetQuiet(true);
    Log::StartCapture();
    NewCore();
  }
  ~AppFixture() override {
    subscriptions.clear();
    core.reset();
    e.reset();
    Log::StopCapture();
    Log::SetQuiet(false);
    fs::remove_all(dataDir);
  }

  // A new core and app service over the same data folder: what the next launch reads.
  void NewCore() {
    subscriptions.clear();
    core.reset();
    core = std::make_unique<engine::ServiceCore>();
    quest = core->Bind<game::IQuest>(std::make_unique<Quest>());
    analysis = core->Bind<game::IAnalysis>(std::make_unique<Analysis>());
    core->Bind<game::IPrize>(std::make_unique<Prize>());
    app = core->Bind<game::IApp>(std::make_unique<AppController>());
    core->Inject(*app);
    engine::EventBus& events = core->Events();
    const char* ch = engine::EventBus::kDefaultChannel;
    subscriptions.push_back(events.Subscribe<game::GoldEvent>(ch, [this](const game::GoldEvent& g) {
      bus.push_back("GoldEvent " + std::to_string(g.Factor) + " " + std::to_string(g.Type));
    }));
    subscriptions.push_back(
        events.Subscribe<game::EventDiamond>(ch, [this](const game::EventDiamond& d) {
          bus.push_back("EventDiamond " + std::to_string(d._diamond));
        }));
    subscriptions.push_back(events.Subscribe<game::EventTick>(ch, [this](const game::EventTick& t) {
      bus.push_back("EventTick " + std::to_string(t._tick));
    }));
    app->Awake();
  }
  template <class T>
  static T Stored(const std::string& key, T fallback) {
    return engine::SaveFile::Open().Get<T>(key, fallback);
  }
};

TEST_F(AppFixture, CurrencyChangesAreStoredAndAnnouncedBalanceFirst) {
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
  EXPECT_EQ(bus, (Lines{"EventTick 0"}));
  EXPECT_FALSE(app->UseADTicket());
  EXPECT_EQ(bus, (Lines{"EventTick 0"})) << "nothing is sent for a ticket not held";
  EXPECT_EQ(app->ADTicket(), 0);
  EXPECT_EQ(Stored<int32_t>("ADTicket", -1), 0);
}

TEST_F(AppFixture, TheNextLaunchReadsBackEveryStoredValue) {
  app->AddDiamond(40);
  app->AddADTicket(3);
  app->UseAdToAddDiamond();
  app->TalentHandGuide(2);
  app->SetRunTypeRecord(RunTypeMenu::HardMode1, 900);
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
  EXPECT_EQ(app->GamingLifeTime(), played);
}

TEST_F(AppFixture, PlayTimeBooksTheGameTimeSinceTheLastBooking) {
  e->Step(110);
  const float first = static_cast<float>(engine::Time::time());  // since launch
  ASSERT_NEAR(first, 2.2f, 0.05f);
  app->SaveLifeTime(true);
  EXPECT_FLOAT_EQ(app->GamingLifeTime(), first);
  EXPECT_FLOAT_EQ(engine::Preferences::Shared().GetFloat("lifetime"), first);

  e->Step(75);  // one and a half seconds more: booked for the quests only
  app->SaveLifeTime(false);
  EXPECT_FLOAT_EQ(app->GamingLifeTime(), first);
  EXPECT_EQ(quest->seconds, (std::vector<int>{2, 1})) << "whole seconds, truncated";

  app->ClearLifeTime();
  EXPECT_EQ(app->GamingLifeTime(), 0.0f);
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
  for (const Offer& o : std::vector<Offer>{{900, 900}, {1200, 900}, {600, 600}}) {
    app->SetRunTypeRecord(RunTypeMenu::HardMode1, o.time);
    EXPECT_EQ(app->GetRunTypeRecord(RunTypeMenu::HardMode1), o.record) << o.time;
  }
  EXPECT_EQ(app->GetRunTypeRecord(RunTypeMenu::Standard), 0) << "another variant has none";
}

TEST_F(AppFixture, ADayPassClearsTheAdsWatchedForDiamondsInMemoryAndStore) {
  app->UseAdToAddDiamond();
  app->UseAdToAddDiamond();
  EXPECT_EQ(Stored<int32_t>("Evolution", 0), 2);
  core->Events().Publish(engine::EventBus::kDefaultChannel, game::EventPassOneDay{});
  EXPECT_EQ(app->ADDiamondTimes(), 0);
  EXPECT_EQ(Stored<int32_t>("Evolution", -1), 0);
}

TEST_F(AppFixture, TheFirstLaunchIsCountedOnce) {
  EXPECT_TRUE(app->FirstEnterGame());
  app->SetFirstEnterStatus();
  EXPECT_FALSE(app->FirstEnterGame());
  EXPECT_EQ(Stored<int32_t>("APP_OPEN_COUNT", 0), 1);
  EXPECT_EQ(analysis->starts, (std::vector<int>{1}));
}

TEST_F(AppFixture, TheSecondCharacterIsFirstUsedUntilAnythingIsStored) {
  EXPECT_TRUE(app->FristUseRole2());
  app->SetFristUseRole2(true);  // any value stored means "used"
  EXPECT_FALSE(app->FristUseRole2());
  EXPECT_FALSE(Stored<bool>("FRIST_USED_ROLE2", true));
}

// The return prompts end with the title screen's talent guide unless the menu scene's unlock
// check showed a window; a menu scene without the check shows none and goes on.
TEST_F(AppFixture, TheReturnPromptsGoOnWhenTheMenuSceneHasNoUnlockCheck) {
  const std::string talentGuide = "warning: the title screen's talent guide: not available yet";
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
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    if (c.hasCheck) menu->AddComponent<UnlockCheck>()->showsWindow = c.showsWindow;
    Log::StartCapture();
    app->CheckReturnPrompts();
    e->Step(1);
    const Lines lines = Log::Captured();
    EXPECT_EQ(static_cast<size_t>(std::count(lines.begin(), lines.end(), talentGuide)),
              c.talentGuides);
    for (const std::string& l : lines) EXPECT_NE(l.rfind("error: ", 0), 0u) << l;
    engine::Destroy(menu);
    e->Step(1);
  }
}

}  // namespace
