#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/EventPrize.h"
#include "app/GoldEvent.h"
#include "app/PrizeController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"

namespace fs = std::filesystem;
using game::PrizeController;

namespace {

// An engine over a fresh data folder (the save file), a core that records the bus, and the
// prize service created.
struct PrizeFixture : ::testing::Test {
  fs::path dataDir =
      fs::temp_directory_path() / ("pd_prize_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::ServiceCore> core;
  PrizeController* prize = nullptr;
  std::vector<std::string> bus;
  std::vector<engine::EventSubscription> subscriptions;

  PrizeFixture() {
    fs::remove_all(dataDir);
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.dataDir = dataDir.string();
    e = std::make_unique<engine::Engine>(options);
    Launch();
  }
  ~PrizeFixture() override {
    subscriptions.clear();
    core.reset();
    e.reset();
    fs::remove_all(dataDir);
  }
  // A new launch over the same save file.
  void Launch() {
    subscriptions.clear();
    core.reset();
    core = std::make_unique<engine::ServiceCore>();
    const char* ch = engine::EventBus::kDefaultChannel;
    subscriptions.push_back(core->Events().Subscribe<game::EventPrize>(
        ch,
        [this](const game::EventPrize& p) { bus.push_back("prize " + std::to_string(p._prize)); }));
    subscriptions.push_back(
        core->Events().Subscribe<game::GoldEvent>(ch, [this](const game::GoldEvent& g) {
          bus.push_back("gold " + std::to_string(g.Factor) + " type " + std::to_string(g.Type));
        }));
    prize = core->Bind<game::IPrize>(std::make_unique<PrizeController>());
    prize->Awake();
  }
};

TEST_F(PrizeFixture, OnceKeysPayOnceAcrossLaunchesAndGainsAnnounceInOrder) {
  EXPECT_TRUE(prize->TryGainOncePrize("Daily1", 20, true));
  EXPECT_FALSE(prize->TryGainOncePrize("Daily1", 20, true));
  EXPECT_TRUE(prize->TryGainPackagePrize(5, true));
  EXPECT_TRUE(prize->TryGainDuplicatePrize(1, false));  // no trigger: nothing announced
  EXPECT_EQ(bus,
            (std::vector<std::string>{"prize 20", "gold 20 type 2", "prize 25", "gold 5 type 2"}));
  EXPECT_TRUE(prize->TryGainLevelPrize("PassLevel_3_Standard", 2));
  Launch();
  EXPECT_EQ(prize->GetPrizeAmount(), 26);
  EXPECT_EQ(prize->GetLevelPrizeAmount(), 2);
  EXPECT_FALSE(prize->TryGainOncePrize("Daily1", 20, true));
  EXPECT_FALSE(prize->TryGainLevelPrize("PassLevel_3_Standard", 2));
}

TEST_F(PrizeFixture, ExchangeNeedsThePriceAndHappensOnce) {
  prize->TryGainPackagePrize(29, false);
  EXPECT_FALSE(prize->TryExchange("tote1", 30, true));  // one token short: nothing changes
  EXPECT_EQ(prize->GetPrizeAmount(), 29);
  EXPECT_FALSE(prize->IsSkinUnlock("tote1"));
  prize->TryGainPackagePrize(1, false);
  EXPECT_TRUE(prize->TryExchange("tote1", 30, true));
  EXPECT_EQ(prize->GetPrizeAmount(), 0);
  EXPECT_EQ(bus.back(), "prize 0");
  prize->TryGainPackagePrize(30, false);
  EXPECT_FALSE(prize->TryExchange("tote1", 30, true));  // owned already
  EXPECT_EQ(prize->GetPrizeAmount(), 30);
  Launch();
  EXPECT_TRUE(prize->IsSkinUnlock("tote1"));
}

TEST_F(PrizeFixture, WithdrawingPaysThePendingTokensOnce) {
  prize->TryGainLevelPrize("PassLevel_1_Standard", 2);
  prize->TryGainLevelPrize("PassLevel_100_Standard", 1);
  EXPECT_EQ(prize->WithdrawLevel(2), 6);
  EXPECT_EQ(prize->GetPrizeAmount(), 6);
  EXPECT_EQ(prize->WithdrawLevel(2), 0);
  EXPECT_TRUE(bus.empty());  // level prizes never announce
  Launch();
  EXPECT_EQ(prize->GetPrizeAmount(), 6);
  EXPECT_EQ(prize->GetLevelPrizeAmount(), 0);
}

}  // namespace
