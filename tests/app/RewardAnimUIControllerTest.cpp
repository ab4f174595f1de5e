// The reward fly-in: how many coins fly and what each reports, the pool they come from, and the
// stack of top windows.
#include "app/RewardAnimUIController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/InlineTemplate.h"

namespace {

using game::RewardAnimUIController;

// Gives each test an engine, a window and a controller that is ready to launch. The engine is
// declared first and so is destroyed last, after the controller that holds objects living in it.
class FlyIn : public ::testing::Test {
 protected:
  engine::Engine e;
  RewardAnimUIController anim;
  engine::RectTransform* window = nullptr;

  void SetUp() override {
    window = engine::RectTransform::Create("UIPopTip");
    window->SetSizeDelta({1080, 1920});
    // Launching needs both the coin parent and the template; with neither, no coin flies.
    anim.MakeCoinParent(window->gameObject());
    anim.SetCoinTemplate(testing_support::MakeTemplate(
        "coin",
        {
            {"name", "RewardAnim"},
            {"components",
             {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "RewardAnimComp"}}}},
        }));
  }

  // Landed coins stay in the pool switched off, so the pool size says nothing about flights;
  // active coins are counted instead.
  size_t Flying() const {
    size_t n = 0;
    for (const auto& coin : anim.coins()) n += coin && coin->activeSelf();
    return n;
  }

  // Long enough for 20 coins to spread, launch one by one and land.
  void Land() { e.Step(200); }
};

// The share is a whole-number division of units by coins: 45 / 20 = 2, and the remaining 5 are
// reported by no coin. The plain call flies 20 coins whatever the units, so 7 / 20 gives 0. By
// real number the coins are capped by the units, so 7 units fly 7 coins of 1.
TEST_F(FlyIn, CoinsFlownAndTheShareEachReports) {
  struct Case {
    const char* name;
    int32_t units;
    bool byRealNumber;
    std::vector<int32_t> reports;
  };
  const std::vector<Case> cases{
      {"7 units always fly 20 coins of 0", 7, false, std::vector<int32_t>(20, 0)},
      {"45 units fly 20 coins of 2 (40 in all)", 45, false, std::vector<int32_t>(20, 2)},
      {"7 units by real number fly 7 coins of 1", 7, true, std::vector<int32_t>(7, 1)},
      {"45 units by real number fly 20 coins of 2", 45, true, std::vector<int32_t>(20, 2)},
      {"0 units by real number fly nothing", 0, true, {}},
  };
  const engine::Vec3 target{300, 800, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> reports;
    auto record = [&](int32_t share) { reports.push_back(share); };
    if (c.byRealNumber)
      anim.PlayCircleAnimByRealNumber({0, 0, 0}, target, c.units, nullptr, record);
    else
      anim.PlayCircleAnim({0, 0, 0}, target, c.units, nullptr, record);
    EXPECT_TRUE(reports.empty()) << "coins report only when they land";
    Land();
    // Comparing the whole list checks the number of reports along with each share.
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(Flying(), 0u) << "every coin went back to the pool";
  }
  // The pool was made by the first call and reused by every later one.
  EXPECT_EQ(anim.coins().size(), 20u);
}

TEST_F(FlyIn, CoinsSpringFromTheStartAndLandOnTheTarget) {
  // The window stands on the start point, so a coin placed at the start has the anchored position
  // (0, 0) under the coin parent.
  window->transform()->SetPosition({540, 960, 0});
  anim.PlayCircleAnim({540, 960, 0}, {840, 1760, 0}, 20, nullptr, nullptr);
  ASSERT_EQ(Flying(), 1u) << "the first coin is out at once, the next after 50 ms";
  const engine::GameObject* first = anim.coins()[0].Get();
  EXPECT_EQ(first->transform()->parent(), anim.coinParent()->transform());
  EXPECT_EQ(first->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vec2{0, 0}));
  e.Step(5);
  const engine::Vec3 spread = first->transform()->localPosition();
  // Squared lengths are compared, which needs no square root: the limit is 200 * 200 = 40000.
  EXPECT_GT(spread.x * spread.x + spread.y * spread.y, 0) << "it springs out on the cloud";
  EXPECT_LE(spread.x * spread.x + spread.y * spread.y, 200.f * 200.f) << "within 200 units";

  Land();
  EXPECT_EQ(Flying(), 0u);
}

TEST_F(FlyIn, EachCoinLandsOnTheTarget) {
  window->transform()->SetPosition({540, 960, 0});
  const engine::Vec3 target{840, 1760, 0};
  // Each landing scans the whole pool, so the total is 20 only if each landing coin is on the
  // target and those that landed before it are already switched off. A coin left active there
  // would be counted again by later reports.
  int onTarget = 0;
  anim.PlayCircleAnim({540, 960, 0}, target, 20, nullptr, [&](int32_t) {
    // The landing coin is still out when it reports.
    for (const auto& coin : anim.coins()) {
      const engine::Vec3 at = coin->transform()->position();
      onTarget += coin->activeSelf() && std::abs(at.x - target.x) < 0.01f &&
                  std::abs(at.y - target.y) < 0.01f;
    }
  });
  Land();
  EXPECT_EQ(onTarget, 20);
}

TEST_F(FlyIn, OverlappingAnimationsShareThePoolAndTakeNewCoinsOnlyWhenNoneIsFree) {
  anim.PlayCircleAnim({0, 0, 0}, {0, 800, 0}, 20, nullptr, nullptr);
  // No time passes between the two calls, so the 20 coins of the first are not free yet and 5 more
  // are made: 20 + 5 = 25.
  anim.PlayCircleAnimByRealNumber({0, 0, 0}, {0, 800, 0}, 5, nullptr, nullptr);
  Land();
  EXPECT_EQ(anim.coins().size(), 25u) << "the second call launched before any coin was free";
  // A copy of the list, kept to compare object by object after the third call. That call needs 20
  // coins and finds 25 free, so nothing may be added or replaced.
  const auto before = anim.coins();
  anim.PlayCircleAnim({0, 0, 0}, {0, 800, 0}, 100, nullptr, nullptr);
  Land();
  EXPECT_EQ(anim.coins().size(), 25u);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(anim.coins()[i].Get(), before[i].Get());
}

TEST_F(FlyIn, ALaterCallChangesTheShareOfCoinsStillInFlight) {
  std::vector<int32_t> first;
  anim.PlayCircleAnim({0, 0, 0}, {0, 800, 0}, 40, nullptr,
                      [&](int32_t share) { first.push_back(share); });
  // Some time passes so that the first animation is under way, but none of its coins has landed
  // when the second call comes.
  e.Step(3);
  // The first call set the share to 40 / 20 = 2; this one sets it to 100 / 20 = 5. It has no
  // callback, so the list above holds only reports from coins of the first call.
  anim.PlayCircleAnim({0, 0, 0}, {0, 800, 0}, 100, nullptr, nullptr);
  Land();
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(first.front(), 5) << "the shared share is the latest call's";
}

TEST_F(FlyIn, ACancelledTokenStopsTheLaunchesAndLeavesNoCoinOnTheScreen) {
  engine::CancellationTokenSource cancel;
  std::vector<int32_t> reports;
  anim.PlayCircleAnim(
      {0, 0, 0}, {0, 800, 0}, 40, nullptr, [&](int32_t share) { reports.push_back(share); },
      cancel.token());
  // Enough time for some launches but not for all 20. The checks below leave the exact number open
  // and ask only for more than none and fewer than 20.
  e.Step(4);
  cancel.Cancel();
  Land();
  EXPECT_GT(reports.size(), 0u) << "the coins already out still land";
  EXPECT_LT(reports.size(), 20u) << "no coin was launched after the cancel";
  EXPECT_EQ(Flying(), 0u);
}

TEST_F(FlyIn, WithoutTheTemplateOrTheParentNoCoinFlies) {
  // This controller gets neither a coin parent nor a template. Both ways of playing must then
  // return without a report and without filling the pool.
  RewardAnimUIController bare;
  int reports = 0;
  bare.PlayCircleAnim({0, 0, 0}, {0, 800, 0}, 40, nullptr, [&](int32_t) { ++reports; });
  bare.PlayAnimBySpr({0, 0, 0}, {0, 800, 0}, 40, nullptr, 100, [&](int32_t) { ++reports; });
  Land();
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(bare.coins().empty());
}

TEST_F(FlyIn, TheArcAnimationReportsTheWholeShareOfEachCoin) {
  struct Case {
    int32_t units;
    std::vector<int32_t> reports;
  };
  // Here the coin count follows the units up to 20: 7 units fly 7 coins of 1, and 45 units fly 20
  // coins of 45 / 20 = 2.
  for (const Case& c :
       {Case{7, std::vector<int32_t>(7, 1)}, Case{45, std::vector<int32_t>(20, 2)}}) {
    SCOPED_TRACE(c.units);
    std::vector<int32_t> reports;
    anim.PlayAnimBySpr({0, 0, 0}, {300, 800, 0}, c.units, nullptr, 150,
                       [&](int32_t share) { reports.push_back(share); });
    Land();
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(Flying(), 0u);
  }
}

TEST_F(FlyIn, ServiceGoneDestroysTheCoinParentWithItsCoins) {
  // Declared outside the inner block so that it outlives the controller; it tests false once the
  // object it refers to is destroyed.
  engine::Ref<engine::GameObject> parent;
  {
    RewardAnimUIController local;
    local.MakeCoinParent(window->gameObject());
    local.SetCoinTemplate(testing_support::MakeTemplate(
        "coin", {{"name", "RewardAnim"}, {"components", {{{"type", "RectTransform"}}}}}));
    local.PlayCircleAnim({0, 0, 0}, {0, 800, 0}, 20, nullptr, nullptr);
    parent = local.coinParent()->gameObject();
    // Leaves flights in progress when the block ends and the controller is destroyed.
    e.Step(3);
  }
  EXPECT_FALSE(parent) << "the parent goes with the service";
  // Time must go on after the controller is gone, because only then would a leftover flight touch
  // coins that no longer exist.
  e.Step(100);  // the flights in progress end quietly
}

// Removing a name pops it only when it is on top. With UIShop below UITalent, removing UIShop does
// nothing, and it comes back as the top once UITalent is popped.
TEST(RewardAnimTopUI, OnlyTheNameOnTopIsPopped) {
  RewardAnimUIController anim;
  EXPECT_EQ(anim.GetTopUI(), std::nullopt);
  anim.RemoveTopUI("UIShop");
  EXPECT_EQ(anim.GetTopUI(), std::nullopt) << "an empty stack stays empty";
  anim.SetTopUI("UIShop");
  anim.SetTopUI("UITalent");
  anim.RemoveTopUI("UIShop");
  EXPECT_EQ(anim.GetTopUI(), "UITalent") << "a name below the top is not popped";
  anim.RemoveTopUI("UITalent");
  EXPECT_EQ(anim.GetTopUI(), "UIShop");
}

}  // namespace
