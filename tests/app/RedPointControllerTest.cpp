/*
 * Drives the dot-count tree through its public calls, on a tree built from a table of four key
 * paths. A dotted path such as menu.talent makes a child under a parent, so counts set on leaves
 * can be followed up to the root. Badge listeners write their calls into one shared list, and the
 * tests compare that list whole, which fixes the order and the number of the calls as well as the
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ByteBuf.h"
#include "app/RedPointController.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "tests/support/FakeTables.h"

using engine::Log;
using game::IRedPointComp;
using game::RedPointNode;
namespace Game = game::cfg::Game;

namespace {

// The one-row red-point table of these four paths (Daily, MainQuest, Talent, DailyQuest).
Game::DTRedPoint Paths(const std::vector<std::string>& four) {
  // The leading 1 is the row count. Each path then follows as a length byte and its characters, so
  // "daily" becomes 5, d, a, i, l, y. A single length byte holds up to 127 characters.
  std::vector<uint8_t> bytes{1};
  for (const std::string& s : four) {
    bytes.push_back(static_cast<uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  game::ByteBuf buf("game_dtredpoint", bytes);
  return Game::DTRedPoint::Read(buf);
}

// Records each call as "node=count"; may act on the tree from inside its callback.
struct Badge : IRedPointComp {
  std::vector<std::string>* calls;
  std::string name;
  std::function<void()> during;
  Badge(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
  // The call is recorded before the hook runs, because the hook may remove or destroy this badge.
  void OnNumModifyAction(RedPointNode& node) override {
    calls->push_back(name + ":" + node.NodeName() + "=" + std::to_string(node.PointNum()));
    if (during) during();
  }
};

struct DotTree : ::testing::Test {
  engine::ServiceCore core;
  game::RedPointController dots;
  std::vector<std::string> calls;

  void SetUp() override {
    // The table has to be bound before dots is injected and started, since Start builds the tree
    // from it.
    auto tables = std::make_unique<testing_support::FakeTables>();
    tables->Add(Paths({"daily", "main_quest", "menu.talent", "daily_quest"}));
    core.Bind<game::ITable>(std::move(tables));
    core.Inject(dots);
    engine::Task<void> start = dots.Start();
    ASSERT_TRUE(start.IsCompleted());
    start.Result();
  }
  // Find returns null for a key that is not in the tree, so pass existing keys here.
  int Count(const std::string& key) { return dots.Find(key)->PointNum(); }
  int Root() { return dots.Find("main_quest")->Parent()->PointNum(); }
};

TEST_F(DotTree, LeafCountsAddUpToTheirParentAndANegativeChangeStopsAtZero) {
  // Two leaves directly under the root: 2 + 1 = 3, and clearing the first leaves 1.
  dots.SetRedPointNum("daily_quest", 2);
  dots.SetRedPointNum("main_quest", 1);
  EXPECT_EQ(Root(), 3);
  dots.SetRedPointNum("daily_quest", 0);
  EXPECT_EQ(Root(), 1);

  dots.SetRedPointNum("menu.talent", 2);
  EXPECT_EQ(Count("menu"), 2);
  // 2 - 5 stops at 0. The parent must drop by the 2 that were really there, not by 5, to end at 0
  // too.
  dots.ModifyRedPointNum("menu.talent", -5);
  EXPECT_EQ(Count("menu.talent"), 0);
  EXPECT_EQ(Count("menu"), 0);
  EXPECT_EQ(dots.Find("talent"), nullptr);  // keys are walked from the root
}

TEST_F(DotTree, ANodeWithChildrenRefusesToBeSet) {
  dots.SetRedPointNum("menu.talent", 1);
  Log::SetQuiet(true);
  Log::StartCapture();
  // menu already shows 1 from its child. Accepting 7 would break the rule that a parent equals the
  // sum of its children.
  dots.SetRedPointNum("menu", 7);
  std::vector<std::string> lines = Log::StopCapture();
  Log::SetQuiet(false);
  // The message says that only nodes on the lowest level can be set.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "error: 只可以设置最下一层节点"), lines.end());
  EXPECT_EQ(Count("menu"), 1);
  EXPECT_EQ(Count("menu.talent"), 1);
}

TEST_F(DotTree, ListenersAreCalledAtOnceOnRegisterAndOnEveryChange) {
  Badge a(&calls, "a"), root(&calls, "r");
  dots.RegisterRedPoint("daily", &a);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:daily=0"}));
  dots.SetRedPointNum("daily", 0);     // unchanged: the leaf still tells, the root does not
  dots.RegisterRedPoint("daily", &a);  // already listening: not added twice
  // Drops what the two calls above reported. A listener added twice would show up below as two
  // entries for one change.
  calls.clear();
  dots.SetRedPointNum("daily", 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:daily=4"}));

  calls.clear();
  dots.RemoveRedPoint("daily", &a);
  dots.SetRedPointNum("daily", 1);
  EXPECT_TRUE(calls.empty());

  // Unknown keys change nothing and call nobody.
  dots.RegisterRedPoint("nope", &root);
  // The existing parent daily must not take the 3 meant for its unknown child; the count of 1
  // below shows it.
  dots.SetRedPointNum("daily.nope", 3);
  dots.ModifyRedPointNum("", 3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Count("daily"), 1);
}

TEST_F(DotTree, AListenerMayChangeTheListDuringItsOwnCallback) {
  Badge first(&calls, "1"), second(&calls, "2"), late(&calls, "late");
  auto doomed = std::make_unique<Badge>(&calls, "doomed");
  // All three register before their hooks are set, because registering calls the listener at once
  // and would run the hook too early.
  dots.RegisterRedPoint("daily", &first);
  dots.RegisterRedPoint("daily", doomed.get());
  dots.RegisterRedPoint("daily", &second);
  // The first removes itself and registers another; the doomed one removes and destroys itself.
  first.during = [&] {
    dots.RemoveRedPoint("daily", &first);
    dots.RegisterRedPoint("daily", &late);
  };
  doomed->during = [&] {
    dots.RemoveRedPoint("daily", doomed.get());
    doomed.reset();
  };
  calls.clear();
  dots.SetRedPointNum("daily", 1);
  // late is told by its own registration, inside the callback of first, so it comes second. The
  // running round does not call it again, and the removals do not make the round skip second.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"1:daily=1", "late:daily=1", "doomed:daily=1", "2:daily=1"}));
  calls.clear();
  dots.SetRedPointNum("daily", 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"2:daily=2", "late:daily=2"}));
}

}  // namespace
