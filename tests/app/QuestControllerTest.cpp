#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "app/ByteBuf.h"
#include "app/EventPassOneDay.h"
#include "app/EventRedPoint.h"
#include "app/QuestController.h"
#include "app/RedPointController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "framework/ExtraTime.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/FakeApp.h"
#include "tests/support/FakeTables.h"
#include "tests/support/TempDir.h"

using game::ExtraTime;
using game::QuestController;
using game::cfg::Game::QuestType;
namespace Game = game::cfg::Game;

namespace {

constexpr int64_t kMidnight = 1'798'588'800;  // 2026-12-30 00:00:00 UTC

// Small table files: every number below 128 takes one byte.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& Int(int v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& Str(const std::string& s) {
    Int(static_cast<int>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
};

struct QuestRow {
  int id, reward, target;
};

template <class T>
T Read(const char* name, const Bytes& bytes) {
  game::ByteBuf buf(name, bytes.b);
  return T::Read(buf);
}

// The quest service over its tables, the dot tree and a fake app, on a kept data folder, with the
// app clock set by hand (UTC). Launch() is a new start over the same save file.
struct QuestTest : ::testing::Test {
  testing_support::ZoneGuard zone;
  testing_support::TempDir dir{"pd_quest"};
  std::chrono::steady_clock::time_point real{};
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::ServiceCore> core;
  std::vector<engine::EventSubscription> subscriptions;
  std::vector<std::string> bus;
  testing_support::FakeApp* app = nullptr;
  game::RedPointController* dots = nullptr;
  QuestController* quest = nullptr;
  std::vector<QuestRow> quests = {{2, 20, 2}, {4, 30, 1}, {5, 50, 0}};
  int adTarget = 2, timeTarget = 90;

  QuestTest() {
    testing_support::SetZone("UTC");
    ExtraTime::SetRealtimeSource([this] { return real; });
    engine::EngineOptions options;
    options.dataDir = dir.str();
    e = std::make_unique<engine::Engine>(options);
    engine::Log::SetQuiet(true);
    At(kMidnight + 3600);
  }
  ~QuestTest() override {
    subscriptions.clear();
    core.reset();
    e.reset();
    engine::Log::SetQuiet(false);
    ExtraTime::SetRealtimeSource(nullptr);
  }
  void At(int64_t utc) { ExtraTime::SyncNetworkTime(true, utc); }
  void Launch() {
    subscriptions.clear();
    core.reset();
    core = std::make_unique<engine::ServiceCore>();
    const char* ch = engine::EventBus::kDefaultChannel;
    subscriptions.push_back(core->Events().Subscribe<game::EventPassOneDay>(
        ch, [this](const game::EventPassOneDay&) { bus.push_back("day"); }));
    subscriptions.push_back(core->Events().Subscribe<game::EventRedPoint>(
        ch, [this](const game::EventRedPoint&) { bus.push_back("dot"); }));
    auto tables = std::make_unique<testing_support::FakeTables>();
    Bytes q;
    q.Int(static_cast<int>(quests.size()));
    for (const QuestRow& r : quests) q.Int(r.id).Str("quest").Int(r.reward).Int(r.target);
    tables->Add(Read<Game::DTQuest>("game_dtquest", q));
    Bytes t;
    t.Int(2).Int(1).Int(0).Int(adTarget).Int(1).Int(2).Int(1).Int(timeTarget).Int(2);
    tables->Add(Read<Game::DTDailyTicket>("game_dtdailyticket", t));
    Bytes dotPaths;
    dotPaths.Int(1).Str("daily").Str("main_quest").Str("talent").Str("daily_quest");
    tables->Add(Read<Game::DTRedPoint>("game_dtredpoint", dotPaths));
    core->Bind<game::ITable>(std::move(tables));
    app = core->Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    dots = core->Bind<game::IRedPoint>(std::make_unique<game::RedPointController>());
    quest = core->Bind<game::IQuest>(std::make_unique<QuestController>());
    core->Inject(*dots);
    core->Inject(*quest);
    dots->Start().Result();
    quest->Awake();
    quest->Start().Result();
  }
  int Dot(const char* key) { return dots->Find(key)->PointNum(); }
  void Ad(game::ADStatus status) {
    core->Events().Publish(engine::EventBus::kDefaultChannel,
                           game::ADEvent("reward", "reward", {}, status, std::nullopt));
  }
};

TEST_F(QuestTest, TheFirstStartResetsTheDayAndAQuestWithoutTargetIsDoneAtOnce) {
  Launch();
  EXPECT_EQ(bus, (std::vector<std::string>{"day", "dot"})) << "the new day, then the dots";
  EXPECT_EQ(quest->GetQuestStatus(5), 1) << "a target of 0";
  EXPECT_EQ(Dot("daily_quest"), 1);
  EXPECT_EQ(quest->GetAllQuest().size(), 3u);

  bus.clear();
  Launch();
  EXPECT_TRUE(bus.empty()) << "the same day: no reset";
}

TEST_F(QuestTest, AQuestPaysItsDiamondsOnlyWhenFinishedAndNotYetCollected) {
  Launch();
  struct Step {
    int combats;  // battles fought before the collect
    int status;   // before the collect
    std::vector<int32_t> paid;
  };
  const Step steps[] = {{1, 0, {}}, {1, 1, {20}}, {0, 2, {20}}, {3, 2, {20}}};
  for (const Step& s : steps) {
    for (int i = 0; i < s.combats; ++i) quest->AddQuestCombat();
    EXPECT_EQ(quest->GetQuestStatus(2), s.status);
    quest->CollectQuest(2);
    EXPECT_EQ(app->diamonds, s.paid);
  }
  EXPECT_EQ(quest->GetQuestValue(2), 5) << "counting goes on past the target";
  quest->AddQuestBoss();
  EXPECT_EQ(Dot("daily_quest"), 2) << "quests 4 and 5";
  quest->CollectQuest(5);
  EXPECT_EQ(app->diamonds, (std::vector<int32_t>{20, 50}));
  EXPECT_EQ(Dot("daily_quest"), 1);
  EXPECT_EQ(quest->GetQuestStatus(99), 0) << "a quest the table lacks";
}

TEST_F(QuestTest, TheAdTaskIsMarkedOnceAndAClaimedTaskNeverAgainThatDay) {
  Launch();
  bus.clear();
  Ad(game::ADStatus::CLOSE);
  Ad(game::ADStatus::GIVEN);
  EXPECT_EQ(quest->GetQuestProg(QuestType::AD), 1) << "a closed ad counts nothing";
  EXPECT_TRUE(bus.empty());
  Ad(game::ADStatus::GIVEN);
  Ad(game::ADStatus::GIVEN);
  EXPECT_EQ(bus, (std::vector<std::string>{"dot"})) << "one dot event, at the target";
  EXPECT_EQ(quest->GetQuestProg(QuestType::AD), 3);
  EXPECT_EQ(quest->CompleteTasksCount(), 1);
  EXPECT_EQ(Dot("main_quest"), 1);

  quest->Claim(QuestType::AD);
  EXPECT_TRUE(quest->IsClaim(QuestType::AD));
  EXPECT_EQ(Dot("main_quest"), 0);
  bus.clear();
  Ad(game::ADStatus::GIVEN);
  Launch();
  EXPECT_EQ(quest->CompleteTasksCount(), 0) << "claimed: not finished again, also after a start";
  EXPECT_TRUE(bus.empty());

  quest->AddGameTime(-5);
  quest->AddGameTime(89);
  EXPECT_EQ(quest->CompleteTasksCount(), 0);
  quest->AddGameTime(1);
  EXPECT_EQ(quest->GetQuestProg(QuestType::GameTime), 90);
  EXPECT_EQ(quest->CompleteTasksCount(), 1);
  Launch();
  EXPECT_EQ(quest->CompleteTasksCount(), 1) << "rebuilt from the stored progress";
}

TEST_F(QuestTest, EverythingStartsAgainAtLocalMidnight) {
  Launch();
  quest->AddQuestCombat();
  quest->AddQuestCombat();
  quest->CollectQuest(2);
  Ad(game::ADStatus::GIVEN);
  Ad(game::ADStatus::GIVEN);
  quest->Claim(QuestType::AD);

  At(kMidnight + 86400 - 1);
  bus.clear();
  quest->NextDay();
  EXPECT_TRUE(bus.empty()) << "23:59:59 is still the same day";
  EXPECT_EQ(quest->GetQuestStatus(2), 2);

  At(kMidnight + 86400);
  quest->NextDay();
  EXPECT_EQ(bus, (std::vector<std::string>{"day", "dot"}));
  EXPECT_EQ(quest->GetQuestStatus(2), 0);
  EXPECT_EQ(quest->GetQuestValue(2), 0);
  EXPECT_FALSE(quest->IsClaim(QuestType::AD));
  EXPECT_EQ(quest->GetQuestProg(QuestType::AD), 0);
  EXPECT_EQ(Dot("daily_quest"), 1) << "only the quest without target";
}

}  // namespace
