// The sign-in calendar and the daily quests from their shipped templates: which week and day the
// calendar shows, what a claim pays, and the quest entries' progress, status and reveal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DRDaily.h"
#include "app/DRQuest.h"
#include "app/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/save/SaveFile.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/support/InlineTable.h"
#include "tests/windows/ServiceWindows.h"
#include "windows/ItemDaily.h"
#include "windows/QuestItem.h"
#include "windows/UIDaily.h"
#include "windows/UIDailyQuest.h"

namespace {

using game::ItemDaily;
using game::UIDaily;
using shoptest::kDay;
using shoptest::kMidnight;
using shoptest::ServiceWindows;

// Null counts as not shown, so a reference the template left unbound fails an expectation instead
// of crashing the test. The flag read is the object's own.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
bool Shown(const engine::GameObject* g) { return g && g->activeSelf(); }

// A file that can't be opened gives an empty string here, not an error.
std::string ShippedSource(const std::string& name) {
  std::ifstream in(std::string(PD_SOURCE_DIR) + "/content/tables/" + name + ".tsv");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped daily rows without those whose id is listed.
std::string DailyRowsWithout(const std::vector<int>& missing) {
  // getline strips each newline, so the kept lines get theirs back, the last one included.
  std::istringstream in(ShippedSource("sdk_dtdaily"));
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    bool drop = false;
    // The tab after the id keeps the match exact: id 2 drops the line starting "2" and a tab, but
    // not the one starting "20". Searching back from position 0 tests the start of the line only.
    for (int id : missing) drop |= line.rfind(std::to_string(id) + "\t", 0) == 0;
    if (!drop) kept += line + "\n";
  }
  return kept;
}

// A test that needs an earlier claim calls Claimed() first and StartWithRows() second, because the
// saved state has to be on disk when the launch reads it.
struct Daily : ServiceWindows {
  // Ten in the morning of the day that begins at kMidnight. That leaves room for a claim earlier
  // on the same day, at kMidnight + 60, while now - kDay falls on the day before.
  const int64_t now = kMidnight + 10 * 3600;

  /// The sign-in state before the launch: the last claimed day, claimed at `when`.
  void Claimed(int32_t day, int64_t when) {
    engine::SaveFile file = engine::SaveFile::Open();
    file.Set<int64_t>(game::DailyController::DAILY_TIME_STAMP, when);
    file.Set<int32_t>(game::DailyController::DAILY_NO, day);
    file.Commit();
  }
  void StartWithRows(const std::string& rows) {
    // The rows are registered before Start(), so the launch already finds the table.
    tables->Add(testing_support::TableFromText<game::cfg::Sdk::DTDaily>("sdk_dtdaily", rows));
    Start();
  }
  // One entry per child of the content, in child order, so an index is a position in the week. A
  // child without an ItemDaily gives a null entry, which the calendar test rules out before it
  // reads a cell.
  std::vector<ItemDaily*> Cells(UIDaily* window) {
    std::vector<ItemDaily*> cells;
    engine::Transform* t = window->m_Content->transform();
    for (size_t i = 0; i < t->childCount(); ++i)
      cells.push_back(t->GetChild(i)->gameObject()->GetComponent<ItemDaily>());
    return cells;
  }
};

TEST(DailyDays, ConvertToConfigIdUsesTheFirstWeekOnceThenTheSecondWeekAgain) {
  struct Case {
    int day, row;
  };
  // Days 1 to 14 use the row of the same number, and later days go round rows 8 to 14. Day 30 is
  // 22 days past day 8; 22 is three weeks and one day, so it lands one row after 8, on row 9.
  for (Case c : {Case{1, 1}, Case{7, 7}, Case{8, 8}, Case{14, 14}, Case{15, 8}, Case{21, 14},
                 Case{22, 8}, Case{30, 9}}) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(UIDaily::ConvertToConfigID(c.day), c.row);
  }
}

TEST_F(Daily, TheCalendarShowsTheWeekOfToday) {
  struct Case {
    const char* name;
    int32_t lastDay;  // 0: never claimed
    int64_t claimedAt;
    int32_t today;
    // Day numbers keep counting while rows repeat: in the week of day 15 the cells carry days 15
    // to 21 but rows 8 to 14.
    int32_t firstCell;  // the day number and the row of the first cell
    int32_t firstRow;
    // Counted from zero, so it is today less firstCell: day 7 in the week from day 1 is cell 6.
    size_t todayCell;
    int claimedCells;
    bool canClaim;
  };
  // After a claim on an earlier day, today is the day after the last claimed one. After a claim on
  // the same day it stays that day, its own cell counts as claimed too, and both claim buttons are
  // dead.
  const std::vector<Case> cases = {
      {"the first day", 0, 0, 1, 1, 1, 0, 0, true},
      {"day 6 claimed yesterday", 6, now - kDay, 7, 1, 1, 6, 6, true},
      {"day 7 claimed yesterday", 7, now - kDay, 8, 8, 8, 0, 0, true},
      {"day 14 claimed yesterday", 14, now - kDay, 15, 15, 8, 0, 0, true},
      {"day 3 claimed this morning", 3, kMidnight + 60, 3, 1, 1, 2, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For day 0 nothing is written, so the launch meets a save without the two sign-in keys.
    if (c.lastDay > 0) Claimed(c.lastDay, c.claimedAt);
    StartWithRows(ShippedSource("sdk_dtdaily"));
    auto* window = Open<UIDaily>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->tableDayID(), c.today);
    const std::vector<ItemDaily*> cells = Cells(window);
    ASSERT_EQ(cells.size(), 7u);
    int claimed = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(i);
      // The row is dereferenced below, so an unfilled cell has to stop the test here.
      ASSERT_TRUE(cells[i] && cells[i]->row());
      EXPECT_EQ(cells[i]->DayNo, c.firstCell + static_cast<int32_t>(i));
      EXPECT_EQ(cells[i]->row()->Id(), c.firstRow + static_cast<int32_t>(i));
      EXPECT_EQ(Shown(cells[i]->todayFrame.Get()), i == c.todayCell);
      claimed += Shown(cells[i]->_gain.Get()) ? 1 : 0;
    }
    EXPECT_EQ(claimed, c.claimedCells);
    EXPECT_EQ(window->curItem(), cells[c.todayCell]);
    // The label counts within the week: the first cell reads "Day 1" even when its DayNo is 8 or
    // 15.
    EXPECT_EQ(cells[0]->_txtName->text, "Day 1");
    EXPECT_EQ(window->m_BtnClaim->interactable, c.canClaim);
    EXPECT_EQ(window->m_TripleRewardButton->interactable, c.canClaim);
    // All cases share one fixture. Relaunching and deleting the save keeps a case from starting
    // with the claim of the one before it.
    Relaunch();
    engine::SaveFile::Delete({});
  }
}

TEST_F(Daily, AClaimPaysTheDaysDiamondsPlainOrDoubledByTheAdAndAnswersTrue) {
  // Day 1 was claimed yesterday, so today is day 2, whose cell has index 1.
  Claimed(1, now - kDay);
  StartWithRows(ShippedSource("sdk_dtdaily"));
  engine::Task<bool> answer = UIDaily::OpenSync();
  // The window opens over the next frames; the task stays pending until the window is answered.
  e->Step(3);
  auto* window = ui->GetUI<UIDaily>();
  ASSERT_TRUE(window);
  EXPECT_EQ(Cells(window)[1]->TxtInfo(), "x80");
  app->adTicket = 1;
  window->m_TripleRewardButton->onClick.Invoke();
  ASSERT_EQ(ad->rewards.size(), 1u);
  EXPECT_EQ(ad->rewards[0].placeId, "Sign_Double");
  EXPECT_TRUE(app->diamonds.empty()) << "nothing before the ad is watched";
  // An ad that is closed without its reward must leave the claim open, so the reward can still
  // arrive afterwards.
  Ad("Sign_Double", game::ADStatus::CLOSE);
  EXPECT_TRUE(app->diamonds.empty());
  // The reward is reported twice on purpose. The second report must not pay again, so the list
  // holds a single 160.
  Ad("Sign_Double");
  Ad("Sign_Double");
  EXPECT_EQ(app->diamonds, std::vector<int32_t>{160}) << "twice the 80 diamonds, once";
  EXPECT_EQ(analysis->diamondEvents, std::vector<std::string>{"160 0 1 daily_sign"});
  EXPECT_EQ(daily->DailyNo(), 2);
  EXPECT_FALSE(daily->TodayCanCollect());
  e->Step(2);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
  EXPECT_FALSE(IsOpen<UIDaily>());
}

TEST_F(Daily, APrizeDayAlreadyPaidGivesNothingButCountsAsClaimed) {
  Claimed(2, now - kDay);
  StartWithRows(ShippedSource("sdk_dtdaily"));
  // Pays day 3's prize key ahead of the window. Claiming day 3 then finds the key used: the amount
  // stays at the 10 paid here and no diamonds are added, yet the day moves on to 3.
  ASSERT_TRUE(prize->TryGainOncePrize("Daily3", 10, false));
  auto* window = Open<UIDaily>();
  ASSERT_TRUE(window);
  window->m_BtnClaim->onClick.Invoke();
  EXPECT_EQ(prize->GetPrizeAmount(), 10) << "the key Daily3 pays once";
  EXPECT_TRUE(app->diamonds.empty());
  EXPECT_EQ(daily->DailyNo(), 3);
}

TEST_F(Daily, ClosingAnswersTrueWithoutAClaim) {
  StartWithRows(ShippedSource("sdk_dtdaily"));
  engine::Task<bool> answer = UIDaily::OpenSync();
  e->Step(3);
  ASSERT_TRUE(ui->GetUI<UIDaily>());
  ui->GetUI<UIDaily>()->m_BtnClose->onClick.Invoke();
  e->Step(2);
  ASSERT_TRUE(answer.IsCompleted());
  // The answer is true here as it is after a claim, so a caller can't tell from it whether
  // anything was collected. The day number of 0 shows that nothing was.
  EXPECT_TRUE(answer.Result());
  EXPECT_EQ(daily->DailyNo(), 0);
}

TEST_F(Daily, ACellWhoseRowIsMissingIsSkippedAndTodayStillClaims) {
  Claimed(3, now - kDay);
  // Row 2 belongs to a day already past and row 4 to today, since day 3 was claimed yesterday.
  // Their cells have indices 1 and 3.
  StartWithRows(DailyRowsWithout({2, 4}));
  auto* window = Open<UIDaily>();
  ASSERT_TRUE(window);
  const std::vector<ItemDaily*> cells = Cells(window);
  EXPECT_FALSE(cells[1]->row()) << "left as the template has it";
  EXPECT_TRUE(cells[2]->row());
  EXPECT_FALSE(cells[3]->row()) << "today's row is missing";
  // Without a row, today's cell never becomes the current item, so the claim below has to work
  // with a null curItem.
  EXPECT_EQ(window->curItem(), nullptr);
  window->m_BtnClaim->onClick.Invoke();
  EXPECT_EQ(daily->DailyNo(), 4) << "the day counts, with nothing to pay";
  EXPECT_TRUE(app->diamonds.empty());
}

// ---- Daily quests ----

struct Quests : ServiceWindows {
  // Puts the header with column names and types in front, so a test writes only its data lines:
  // four fields separated by tabs, each line ended by a newline.
  static std::vector<game::cfg::Game::DRQuest> Rows(const std::string& rows) {
    return testing_support::TableFromText<game::cfg::Game::DTQuest>(
               "game_dtquest", "Id:int\tDescription:string\tReward:int\tTarget:int\n" + rows)
        .DataList();
  }
  std::vector<game::QuestItem*> Entries(game::UIDailyQuest* window) {
    std::vector<game::QuestItem*> out;
    for (const auto& item : window->items()) out.push_back(item.Get());
    return out;
  }
};

TEST_F(Quests, EntriesShowTheirProgressCappedAtTheTargetAndTheirStatus) {
  Start();
  // The fourth quest covers two edges: a target of 0, and a description that is not a text key and
  // holds braces other than {0}.
  quest->quests = Rows(
      "1\tquest_combat\t20\t5\n"
      "2\tquest_boss\t30\t3\n"
      "3\tquest_talent\t40\t1\n"
      "4\t{1} of {0} {x}\t50\t0\n");
  quest->values = {{1, 9}, {2, 1}, {3, 1}, {4, 0}};
  // Status 0 shows a dead claim button, 1 a live one, and 2 hides the button and shows the
  // collected mark.
  quest->statuses = {{1, 1}, {2, 0}, {3, 2}, {4, 1}};
  auto* window = Open<game::UIDailyQuest>();
  ASSERT_TRUE(window);
  const std::vector<game::QuestItem*> entries = Entries(window);
  // Four quests still give five entries; the window keeps the spare one, and the loop below
  // compares only the four in use.
  ASSERT_EQ(entries.size(), 5u);
  struct Row {
    float bar;
    const char* progress;
    const char* reward;
    const char* description;
    bool claimShown, claimLive, collected;
  };
  // Quest 1 has 9 of 5, which is capped to "5/5" and a full bar. A target of 0 also gives a full
  // bar rather than a division by zero. Only {0} is replaced by the target; {1} and {x} stay as
  // written.
  const std::vector<Row> expected = {
      {1.0f, "5/5", "x20", "Fight 5 battles", true, true, false},
      {1.0f / 3, "1/3", "x30", "Defeat 3 boss enemy", true, false, false},
      {1.0f, "1/1", "x40", "Learn 1 talent", false, false, true},
      {1.0f, "0/0", "x50", "{1} of 0 {x}", true, true, false},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const Row& r = expected[i];
    game::QuestItem* entry = entries[i];
    EXPECT_FLOAT_EQ(entry->questSlider->value(), r.bar);
    EXPECT_EQ(entry->textProg->text, r.progress);
    EXPECT_EQ(entry->diamondText->text, r.reward);
    EXPECT_EQ(entry->descriptionText->text, r.description);
    EXPECT_EQ(Shown(entry->claimButton.Get()), r.claimShown);
    if (r.claimShown) {
      EXPECT_EQ(entry->claimButton->interactable, r.claimLive);
    }
    EXPECT_EQ(Shown(entry->collected.Get()), r.collected);
  }

  // No step follows the click: the entry has to change its own look in the same call.
  entries[0]->claimButton->onClick.Invoke();
  EXPECT_EQ(quest->collectedIds, std::vector<int32_t>{1});
  EXPECT_FALSE(Shown(entries[0]->claimButton.Get())) << "collected at once";
  EXPECT_TRUE(Shown(entries[0]->collected.Get()));
}

TEST_F(Quests, EntriesRevealOneAfterTheOtherAndTheSurplusStaysHidden) {
  Start();
  quest->quests = Rows("1\tquest_combat\t20\t5\n2\tquest_boss\t30\t1\n");
  auto* window = Open<game::UIDailyQuest>();
  ASSERT_TRUE(window);
  const std::vector<game::QuestItem*> entries = Entries(window);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_TRUE(Shown(entries[0]));
  EXPECT_FALSE(Shown(entries[1])) << "0.07 s after the first";
  EXPECT_LT(entries[0]->transform()->localScale().y, 1.0f) << "it grows from no height";
  // Enough frames for both reveals to finish, so the used entries must stand at exactly full
  // height while the other three are still hidden.
  e->Step(30);
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(entries[i]), i < 2);
    if (i < 2) {
      EXPECT_FLOAT_EQ(entries[i]->transform()->localScale().y, 1.0f);
    }
  }
}

}  // namespace
