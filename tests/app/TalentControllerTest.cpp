/*
 * Runs the talent service on a real save file, with the real dot tree and with fake tables and a
 * fake quest service. Cleared floors and collected talents decide which talents are locked,
 * unlocked or collected, the talent dot shows the number of unlocked ones, and collected rows add
 * to the stats. Launch replaces all services but keeps the engine and the data folder, so a second
 * Launch in a test shows what was really saved. Pointers to services are valid only until the next
 * Launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ByteBuf.h"
#include "app/IQuest.h"
#include "app/RedPointController.h"
#include "app/TalentController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "tests/support/FakeQuest.h"
#include "tests/support/FakeTables.h"

namespace fs = std::filesystem;
using engine::Log;
using game::TalentController;
using game::TalentStatus;
using game::cfg::Game::StatsType;
namespace Game = game::cfg::Game;

namespace {

// floor is the number of cleared floors the talent needs, and type picks the chain: 0 normal, 1
// legend. In the rows of kChains, unlockLevel is the id of the talent before it, or 0 for the
// first of a chain.
struct Row {
  int id, floor, type, stat;
  float value, pecent;
  int unlockLevel;
};

// Writes the rows in the field order the table reads. Integers and the row count must stay within
// 0 to 127, because larger values need a longer form that is not written here.
Game::DTTalent TalentTable(const std::vector<Row>& rows) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(rows.size())};
  auto putInt = [&](int v) { bytes.push_back(static_cast<uint8_t>(v)); };  // 0..127 in one byte
  auto putFloat = [&](float f) {
    const auto bits = std::bit_cast<uint32_t>(f);
    // Floats are stored with the lowest byte first.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  };
  for (const Row& r : rows) {
    for (int v : {r.id, r.floor, r.type, r.stat}) putInt(v);
    putFloat(r.value);
    putFloat(r.pecent);
    putInt(r.unlockLevel);
    putInt(10);  // diamonds
    putInt(0);   // an empty description
  }
  game::ByteBuf buf("game_dttalent", bytes);
  return Game::DTTalent::Read(buf);
}

using Quest = testing_support::FakeQuest;

// The normal chain 1 -> 2 -> 3 (3 needs 5 floors) and the legend chain 4 -> 5.
const std::vector<Row> kChains = {
    {1, 1, 0, int(StatsType::HP), 5, 0, 0},     {2, 2, 0, int(StatsType::Attack), 1, 0, 1},
    {3, 5, 0, int(StatsType::Attack), 2, 0, 2}, {4, 1, 1, int(StatsType::Attack), 0, 50, 0},
    {5, 3, 1, int(StatsType::Armor), 1, 0, 4},
};

// An engine over a fresh data folder (the save file), the dot tree and the talent service.
struct TalentFixture : ::testing::Test {
  // Process id and test name make the folder unique, so tests running side by side don't share a
  // save file.
  fs::path dataDir =
      fs::temp_directory_path() / ("pd_talent_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::ServiceCore> core;
  game::RedPointController* dots = nullptr;
  TalentController* talents = nullptr;
  Quest* quest = nullptr;

  TalentFixture() {
    // Clears what an earlier run that broke off may have left, so the test starts without saved
    // progress.
    fs::remove_all(dataDir);
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.dataDir = dataDir.string();
    e = std::make_unique<engine::Engine>(options);
    Log::SetQuiet(true);
    Log::StartCapture();
  }
  ~TalentFixture() override {
    // The services go before the engine they run on, and the folder is removed last, when both are
    // gone.
    core.reset();
    e.reset();
    Log::StopCapture();
    Log::SetQuiet(false);
    fs::remove_all(dataDir);
  }

  // A new launch over the same save file.
  void Launch(const std::vector<Row>& rows = kChains) {
    // The old services are destroyed before new ones are made, so two sets are not working on the
    // same save file.
    core.reset();
    core = std::make_unique<engine::ServiceCore>();
    auto tables = std::make_unique<testing_support::FakeTables>();
    tables->Add(TalentTable(rows));
    tables->Add([] {
      // One row of four paths, each a length and its characters; only the third is filled, with
      // the 6 letters of talent.
      std::vector<uint8_t> b{1, 0, 0, 6, 't', 'a', 'l', 'e', 'n', 't', 0};
      game::ByteBuf buf("game_dtredpoint", b);
      return Game::DTRedPoint::Read(buf);
    }());
    core->Bind<game::ITable>(std::move(tables));
    // The core owns the services; the raw pointers are kept so that the tests can reach them.
    quest = core->Bind<game::IQuest>(std::make_unique<Quest>());
    dots = core->Bind<game::IRedPoint>(std::make_unique<game::RedPointController>());
    talents = core->Bind<game::ITalent>(std::make_unique<TalentController>());
    // Injection comes after all the binds, so each service can find the others whatever the order
    // they were bound in.
    core->Inject(*dots);
    core->Inject(*talents);
    // The dot tree has to exist before the talent service starts, because starting sets the talent
    // dot from the saved progress.
    dots->Start().Result();
    talents->Awake();
    talents->Start().Result();
  }
  int Dot() { return dots->Find("talent")->PointNum(); }
  std::vector<TalentStatus> Statuses() {
    std::vector<TalentStatus> out;
    for (int id = 1; id <= 5; ++id) out.push_back(talents->CheckTalent(id));
    return out;
  }
  bool Logged(const std::string& text) {
    // Searches everything captured since the fixture was built, including earlier launches, so
    // look for a text specific enough to the step.
    const auto& lines = Log::Captured();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(TalentFixture, FloorsCountOncePerRunVariantAndOnlyOneToNine) {
  Launch();
  struct Step {
    int runType, floor, maxFloor;
  };
  for (const Step& s : std::vector<Step>{
           {0, 0, 0},
           {0, 10, 0},  // outside 1..9: ignored
           {0, 1, 1},
           {0, 9, 2},  // both ends count
           {0, 1, 2},  // a repeat counts once
           {3, 1, 3},  // the same floor of another run variant counts again
       }) {
    // The run type and the floor together form the key of a cleared floor, so (0, 1) and (3, 1)
    // are two entries.
    talents->FloorUnlock(s.runType, s.floor);
    // MaxFloor is the number of different floors counted, not the highest one: after floors 1 and
    // 9 it is 2.
    EXPECT_EQ(talents->MaxFloor(), s.maxFloor) << s.runType << " " << s.floor;
  }
  Launch();  // kept across launches: the floors and the floor keys
  EXPECT_EQ(talents->MaxFloor(), 3);
  // Already counted before the relaunch. If only the total had been saved and not the floor keys,
  // this would give 4.
  talents->FloorUnlock(3, 1);
  EXPECT_EQ(talents->MaxFloor(), 3);
  EXPECT_EQ(engine::SaveFile::Open().Get<int32_t>(TalentController::TALENT_POINT_KEY, 0), 3);
}

TEST_F(TalentFixture, StatusFollowsFloorsAndChainAndTheDotCountsUnlocked) {
  using enum TalentStatus;
  Launch();
  EXPECT_EQ(Statuses(), (std::vector<TalentStatus>{Locked, Locked, Locked, Locked, Locked}));
  EXPECT_EQ(Dot(), 0);

  talents->FloorUnlock(0, 1);  // one floor: the first of each chain
  EXPECT_EQ(Statuses(), (std::vector<TalentStatus>{Unlocked, Locked, Locked, Unlocked, Locked}));
  EXPECT_EQ(Dot(), 2);

  // Collecting talent 1 takes it off the dot, 2 - 1 = 1. Talent 2 now has its predecessor but
  // needs 2 floors, and only 1 is cleared.
  EXPECT_TRUE(talents->CollectTalent(1));
  EXPECT_EQ(quest->talents, 1);
  EXPECT_EQ(Statuses(), (std::vector<TalentStatus>{Collected, Locked, Locked, Unlocked, Locked}));
  EXPECT_EQ(Dot(), 1);

  // Five floors in all. Talent 3 has enough floors but waits for talent 2, and talent 5 waits for
  // talent 4, so the dot shows 2.
  for (int f = 2; f <= 5; ++f) talents->FloorUnlock(0, f);
  EXPECT_EQ(Dot(), 2);  // talent 2 and legend 4
  EXPECT_TRUE(talents->CollectTalent(2));
  EXPECT_TRUE(talents->CollectTalent(4));
  EXPECT_EQ(Statuses(),
            (std::vector<TalentStatus>{Collected, Collected, Unlocked, Collected, Unlocked}));
  Launch();
  // Nothing has been done since the launch, so the count for talents 3 and 5 was worked out from
  // the save file.
  EXPECT_EQ(Dot(), 2);
}

TEST_F(TalentFixture, RefusedCollectsChangeNothing) {
  Launch();
  EXPECT_FALSE(talents->CollectTalent(1));  // no floor cleared yet
  EXPECT_TRUE(Logged("1, 最大层数未达到解锁添加1"));
  // Enough floors for the whole normal chain, so the next refusal can only come from the
  // uncollected predecessor.
  for (int f = 1; f <= 5; ++f) talents->FloorUnlock(0, f);
  EXPECT_FALSE(talents->CollectTalent(2));  // talent 1 not collected
  EXPECT_TRUE(Logged("2, 前一等级天赋尚未领取"));
  EXPECT_FALSE(talents->CollectTalent(99));

  // These three must succeed, or the repeated collect below would prove nothing.
  ASSERT_TRUE(talents->CollectTalent(1));
  ASSERT_TRUE(talents->CollectTalent(2));
  ASSERT_TRUE(talents->CollectTalent(3));
  // Collecting 1 again would set the chain back to 1 and take 2 and 3 away.
  EXPECT_FALSE(talents->CollectTalent(1));
  // One number stands for the whole normal chain: the id of the last talent collected, with those
  // before it counted as collected too.
  EXPECT_EQ(talents->MaxNormalTalent(), 3);
  EXPECT_EQ(talents->CheckTalent(3), TalentStatus::Collected);
  // Three successful collects reached the quest service; the refused ones did not.
  EXPECT_EQ(quest->talents, 3);
  Launch();
  EXPECT_EQ(talents->MaxNormalTalent(), 3);
}

TEST_F(TalentFixture, BonusesSumCollectedRowsAndRoundOnceHalfToEven) {
  struct Case {
    float value, pecent, base;
    int extra, total;
  };
  // The extra is value plus pecent percent of the base, rounded. The total is rounded once from
  // the unrounded sum, not from the rounded extra: base 3 with 50 percent gives an extra of 1.5,
  // shown as 2, but a total of 4.5, which goes to 4 and not 3 + 2 = 5. Halves go to the even
  // neighbour, also below zero.
  for (const Case& c : std::vector<Case>{
           {0.5f, 0, 0, 0, 0},
           {1.5f, 0, 0, 2, 2},
           {2.5f, 0, 0, 2, 2},
           {-2.5f, 0, 0, -2, -2},
           {0, 50, 3, 2, 4},         // 1.5 of percent; 4.5 in all
           {0.3f, 0, 1.3f, 0, 2},    // a fractional base: 1.6 rounds to 2, not 1 + 0
           {0.25f, 0, 2.25f, 0, 2},  // 2.5 in all goes to the even 2
       }) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.base));
    Launch({{1, 0, 0, int(StatsType::HPRecovery), c.value, c.pecent, 0}});
    // Marks row 1 as collected directly, without the floor and chain checks of CollectTalent.
    talents->SetMaxNormalTalent(1);
    EXPECT_EQ(talents->GetExtraValue(StatsType::HPRecovery, c.base), c.extra);
    EXPECT_EQ(talents->GetTalentValue(StatsType::HPRecovery, c.base), c.total);
    // Set back to 0 because the next launch opens the same save file and has to start with nothing
    // collected.
    talents->SetMaxNormalTalent(0);
  }
  // Only collected rows of the asked kind count, from both chains.
  Launch();
  for (int f = 1; f <= 5; ++f) talents->FloorUnlock(0, f);
  // The talents with enough floors are unlocked but not collected, so the base comes back
  // unchanged.
  EXPECT_EQ(talents->GetTalentValue(StatsType::Attack, 10), 10);
  talents->CollectTalent(1);
  talents->CollectTalent(2);
  talents->CollectTalent(4);
  // Talent 2 of the normal chain gives 1 and talent 4 of the legend chain gives 50 percent of 10:
  // 1 + 5 = 6.
  EXPECT_EQ(talents->GetExtraValue(StatsType::Attack, 10), 6);  // 1 + 50% of 10
  // Talent 1 adds 5 to the base of 40.
  EXPECT_EQ(talents->GetTalentValue(StatsType::HP, 40), 45);
  EXPECT_EQ(talents->GetTalentValue(StatsType::Armor, 0), 0);  // legend 5 not collected
}

}  // namespace
