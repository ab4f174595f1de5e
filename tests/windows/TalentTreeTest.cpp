// The talent tree from the shipped template and talent table: its rows, the nodes' states, the
// information panel's side, claims, the guide step and the interstitial after closings.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/IAD.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IGuide.h"
#include "app/ITable.h"
#include "app/ITalent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEffect.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "tests/support/FakeAD.h"
#include "tests/support/FakeAnalysis.h"
#include "tests/support/FakeApp.h"
#include "tests/support/FakeTables.h"
#include "tests/support/FakeTalent.h"
#include "tools/tables/TableCompiler.h"
#include "windows/LegendTalentItem.h"
#include "windows/PanelTalentInfo.h"
#include "windows/RowItem.h"
#include "windows/TalentItem.h"
#include "windows/UITalent.h"

namespace {

using game::TalentStatus;
namespace Game = game::cfg::Game;

// PD_SOURCE_DIR comes from the build, so the engine reads templates from the source tree's own
// content folder and an edit there reaches these tests directly.
engine::EngineOptions ShippedContent() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  return o;
}

// The shipped talent table, compiled as the build compiles it.
Game::DTTalent ShippedTalents() {
  // The TSV is compiled in memory on each call and read back through the same binary reader as a
  // finished table file, so the expected ids and prices below have to be kept in step with that
  // TSV.
  std::ifstream in(std::string(PD_SOURCE_DIR) + "/content/tables/game_dttalent.tsv");
  std::stringstream text;
  text << in.rdbuf();
  game::ByteBuf buf = game::ByteBuf::OfTableFile(
      "game_dttalent", tools::CompileTable("game_dttalent.tsv", text.str()));
  return Game::DTTalent::Read(buf);
}

// Records the guide steps the window asks for.
class FakeGuide final : public game::IGuide {
 public:
  // The step reported to the window as the one on screen. The tests expect a request for step 102
  // while this is 101, and none while it keeps its default of 0.
  int32_t shownStep = 0;
  // One entry per call, in call order, so a test can check both what was asked for and what came
  // last. The canvas, guide type and offset are not recorded.
  std::vector<std::string> calls;
  // The transform of the latest show call. Hiding a guide leaves it as it was.
  engine::RectTransform* target = nullptr;
  int32_t TutorialGuideID() override { return shownStep; }
  void TalentGuide(int32_t id, engine::Canvas*, engine::RectTransform* t, game::GuideType,
                   const std::string& message, engine::Vec3) override {
    calls.push_back("show " + std::to_string(id) + " " + message);
    target = t;
  }
  void HideGuide(int32_t id) override { calls.push_back("hide " + std::to_string(id)); }
};

struct Tree : ::testing::Test {
  // Declared before the service core, so it is destroyed after it and the services never outlive
  // the engine they run on.
  engine::Engine e{ShippedContent()};
  engine::ServiceCore core;
  // This pointer and the ones below do not own what they point to. The core takes each fake as a
  // unique_ptr and Bind hands back the concrete type, which lets tests set and read the fake's
  // fields.
  game::IUI* ui = nullptr;
  testing_support::FakeApp* app = nullptr;
  testing_support::FakeTalent* talent = nullptr;
  testing_support::FakeAnalysis* analysis = nullptr;
  testing_support::FakeAD* ad = nullptr;
  FakeGuide* guide = nullptr;
  game::UITalent* window = nullptr;

  // Providers, fakes and the compiled table are all registered before Run, so they are in place
  // when the services start. The single step gives the start-up task its frame, and its result is
  // taken before the window manager is fetched.
  Tree() {
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    app = core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    talent = core.Bind<game::ITalent>(std::make_unique<testing_support::FakeTalent>());
    analysis = core.Bind<game::IAnalysis>(std::make_unique<testing_support::FakeAnalysis>());
    ad = core.Bind<game::IAD>(std::make_unique<testing_support::FakeAD>());
    guide = core.Bind<game::IGuide>(std::make_unique<FakeGuide>());
    auto tables = std::make_unique<testing_support::FakeTables>();
    tables->Add(ShippedTalents());
    core.Bind<game::ITable>(std::move(tables));
    engine::Task<void> run = core.Run();
    e.Step(1);
    run.Result();
    ui = core.Get<game::IUI>();
    // The closing count is static and outlives each fixture. Without this reset, the test of the
    // third and sixth closings would depend on which tests ran earlier in the same process.
    game::UITalent::CloseTalentTimes = 0;
  }
  // May be called repeatedly in one test, each time replacing the window pointer. A failed ASSERT
  // returns from this helper only, and the two frames are stepped before callers look for rows.
  void Open() {
    window = ui->GetUI<game::UITalent>(ui->OpenUI<game::UITalent>());
    ASSERT_NE(window, nullptr);
    e.Step(2);
  }
  // Takes a row index counted from 0, so row 0 holds talent 1. The result is null when the list
  // has no item on show for that index.
  game::RowItem* Row(int index) {
    engine::RectTransform* item = window->m_ScrollView->ShownItem(index);
    return item ? item->gameObject()->GetComponent<game::RowItem>() : nullptr;
  }
  game::PanelTalentInfo* Panel() { return window->m_PanelTalentInfo.Get(); }
  // Invokes the click event directly, so neither the node's screen position nor its button's
  // interactable flag is put to the test here.
  void Tap(game::TalentItem* node) { node->_talentButton->onClick.Invoke(); }
  static bool Grey(const engine::Component* c) {
    return engine::UIEffect::GreysOut(c->gameObject());
  }
};

// Row n holds normal talent n + 1, and a legend talent joins it when n + 1 divides by six: row 5
// gets 1001 and row 11 gets 1002. The list itself is given MAX_ROW_COUNT items, so index 12 is
// valid for the list but has no data behind it.
TEST_F(Tree, OneRowPerNormalTalentWithALegendTalentOnEverySixthRow) {
  Open();
  ASSERT_EQ(window->rows().size(), 12u);
  struct Expected {
    int row, normal, legend;
  };
  for (const Expected& x :
       {Expected{0, 1, 0}, {4, 5, 0}, {5, 6, 1001}, {6, 7, 0}, {11, 12, 1002}}) {
    const game::RowData& d = window->rows()[size_t(x.row)];
    EXPECT_EQ(d.Normal->Id(), x.normal) << x.row;
    // A row without a legend talent has a null Legend. It is mapped to 0 here so that both kinds
    // of row compare as plain ids.
    EXPECT_EQ(d.Legend ? d.Legend->Id() : 0, x.legend) << x.row;
  }
  EXPECT_EQ(window->m_ScrollView->itemCount(), game::UITalent::MAX_ROW_COUNT);
  game::RowItem* first = Row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "RowItem0");
  EXPECT_EQ(first->floorText->text, "1");
  EXPECT_TRUE(window->m_ScrollView->ShownItem(12) == nullptr) << "rows past the table show nothing";
}

TEST_F(Tree, EachNodeShowsItsTalentsStatus) {
  // Talent 3 is left out of the map on purpose of comparison: row 2 then shows the look of a
  // talent that is neither collected nor unlocked.
  talent->statuses = {{1, TalentStatus::Collected}, {2, TalentStatus::Unlocked}};
  talent->maxNormal = 1;
  Open();
  struct Expected {
    int row;
    bool unlockIcon, grey, lineShown, labelGrey;
  };
  // Collected drops the grey and the line. Unlocked adds the icon yet stays grey until it is
  // claimed, so the icon alone separates rows 1 and 2.
  for (const Expected& x : {Expected{0, false, false, false, false},
                            {1, true, true, true, true},
                            {2, false, true, true, true}}) {
    SCOPED_TRACE(x.row);
    game::RowItem* row = Row(x.row);
    ASSERT_NE(row, nullptr);
    game::TalentItem* node = row->normalTalent.Get();
    EXPECT_EQ(node->unlockIcon->activeSelf(), x.unlockIcon);
    EXPECT_EQ(Grey(node->frame.Get()), x.grey);
    EXPECT_EQ(Grey(node->talentImage.Get()), x.grey);
    EXPECT_EQ(node->line->gameObject()->activeSelf(), x.lineShown);
    EXPECT_EQ(Grey(row->floorTrans.Get()), x.labelGrey);
    EXPECT_FALSE(row->currentImage->activeSelf());
    EXPECT_FALSE(row->unlockedImage->activeSelf());
  }
  // A legend node shows its body on its row; other rows show the legend column's line from row 6.
  EXPECT_TRUE(Row(5)->legendTalent->container->activeSelf());
  EXPECT_FALSE(Row(4)->legendTalent->container->activeSelf());
  EXPECT_FALSE(Row(4)->legendTalent->legendLine->gameObject()->activeSelf());
  EXPECT_TRUE(Row(6)->legendTalent->legendLine->gameObject()->activeSelf());
}

TEST_F(Tree, ThePanelGoesBelowATalentInTheUpperHalfAndAboveOneInTheLowerHalf) {
  Open();
  struct Case {
    int row;
    bool upper;
    float shift;
  };
  // Height grows upwards, so -220 puts the panel below the node and 350 puts it above.
  for (const Case& c : {Case{0, true, -220}, Case{6, false, 350}}) {
    SCOPED_TRACE(c.row);
    game::TalentItem* node = Row(c.row)->normalTalent.Get();
    const float nodeY = node->transform()->position().y;
    // Guards the test's own premise. If the layout moved row 0 or row 6 across the 960 line, the
    // expected arrow and shift would belong to the other case.
    ASSERT_EQ(nodeY > 960, c.upper);
    Tap(node);
    game::PanelTalentInfo* panel = Panel();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->ArrowUp->activeSelf(), c.upper);
    EXPECT_EQ(panel->ArrowDown->activeSelf(), !c.upper);
    EXPECT_FLOAT_EQ(panel->transform()->position().y, nodeY + c.shift);
    EXPECT_EQ(panel->talent()->Id(), c.row + 1);
    panel->ClosePanel();
  }
}

TEST_F(Tree, AClaimPaysOnlyForATalentThatIsCollected) {
  struct Case {
    const char* name;
    int diamonds;
    TalentStatus status;
    bool refuse;
    // Amounts in the order they reach the app: a charge is negative and a refund positive. The
    // list of collected ids also holds a request that the service then refused.
    std::vector<int32_t> paid;
    std::vector<int> collected;
    bool panelOpen;
  };
  // Talent 2 costs 20 diamonds.
  const Case cases[] = {
      {"the exact price", 20, TalentStatus::Unlocked, false, {-20}, {2}, false},
      {"one short: the shop instead", 19, TalentStatus::Unlocked, false, {}, {}, true},
      {"not claimable yet", 500, TalentStatus::Locked, false, {}, {}, true},
      {"refused by the service: paid back", 20, TalentStatus::Unlocked, true, {-20, 20}, {2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four cases share one fixture, so the recorded calls are emptied each time or an earlier
    // case's payment would count in the next.
    app->diamond = c.diamonds;
    app->diamonds.clear();
    analysis->diamondEvents.clear();
    talent->collected.clear();
    talent->statuses = {{1, TalentStatus::Collected}, {2, c.status}};
    talent->refuse = c.refuse;
    Open();
    Tap(Row(1)->normalTalent.Get());
    EXPECT_EQ(Panel()->_btnCliam->gameObject()->activeSelf(), c.status == TalentStatus::Unlocked);
    // Called directly because the button is hidden for a locked talent. The third case thereby
    // shows that the claim checks the status itself, even with 500 diamonds at hand.
    Panel()->OnClaim();
    EXPECT_EQ(app->diamonds, c.paid);
    EXPECT_EQ(talent->collected, c.collected);
    EXPECT_EQ(Panel()->gameObject()->activeSelf(), c.panelOpen);
    // Exactly one payment means a claim that went through. The refused case has two, -20 and then
    // 20, and the other two cases have none.
    if (c.paid.size() == 1) {
      EXPECT_EQ(analysis->diamondEvents, std::vector<std::string>{"20 20 2 Update_talent"});
      EXPECT_TRUE(Row(1)->normalTalent->unlockPlaying()) << "the rows were refreshed";
    }
    window->Close();
    e.Step(2);
  }
}

TEST_F(Tree, TheFirstTapEndsTheGuidesAndStepTwoPointsAtTheFirstTalent) {
  app->talentHandGuideProg = 1;
  // With step 101 on screen, opening the window moves the guide on to 102. The first tap then
  // hides 102 and raises the hand guide's progress from 1 to 2.
  guide->shownStep = 101;
  Open();
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UITutorialPopup")) << "the hand guide's pop-up";
  ASSERT_EQ(guide->calls.size(), 1u);
  EXPECT_EQ(guide->calls[0], std::string("show 102 ") + game::UITalent::kGuideText);
  EXPECT_EQ(guide->target, Row(0)->normalTalent->frame->rectTransform());
  EXPECT_TRUE(Row(0)->hand->activeSelf());
  Tap(Row(0)->normalTalent.Get());  // the tapped talent's row checks its hand again
  EXPECT_EQ(guide->calls.back(), "hide 102");
  EXPECT_EQ(app->talentHandGuideProg, 2);
  EXPECT_FALSE(Row(0)->hand->activeSelf());
}

TEST_F(Tree, OnlyTheThirdAndSixthClosingsShowTheInterstitial) {
  // Totals after each closing, not increments: index 2 is the third closing and raises the total
  // to 1, and index 5 is the sixth and raises it to 2.
  const size_t adsAfter[] = {0, 0, 1, 1, 1, 2};
  for (size_t i = 0; i < 6; ++i) {
    Open();
    EXPECT_TRUE(guide->calls.empty()) << "no step 102 while step 101 is not the one shown";
    // Goes through the close button's handler, the path on which the closings are expected to be
    // counted.
    window->OnCloseClick();
    e.Step(2);
    EXPECT_EQ(ad->shown.size(), adsAfter[i]) << "closing " << i + 1;
  }
  EXPECT_EQ(ad->shown.front(), "InstAdCloseTalent");
}

}  // namespace
