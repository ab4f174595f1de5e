// The energy window over its shipped template: two action points for a watched ad or 5 diamonds,
// once, and No refills nothing.
#include "run/UIADEnergy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "app/CommonContentAd.h"
#include "app/UseDiamondButton.h"
#include "engine/service/EventBus.h"
#include "engine/ui/Button.h"
#include "tests/run/RunEndWorld.h"
#include "tests/support/FakeAnalysis.h"
#include "tests/support/FakeApp.h"

namespace {

TEST(EnergyWindow, EachAnswerRefillsAsItSays) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, so they convert to plain function pointers and get
    // the world and window as arguments.
    void (*answer)(run_test::RunEndWorld&, game::UIADEnergy*);
    int ap;
    std::optional<bool> completion;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"ad",
       [](run_test::RunEndWorld& w, game::UIADEnergy*) {
         // The reward for another place must not count, and the repeated one must not pay again: 1
         // + 2 gives 3, where a second refill would give 5.
         for (const char* place : {"Add_Gold", "Add_Energy", "Add_Energy"})
           w.core.Events().Publish(
               engine::EventBus::kDefaultChannel,
               game::ADEvent(place, place, {}, game::ADStatus::GIVEN, std::nullopt));
       },
       3,
       true,
       {}},
      {"diamonds",
       [](run_test::RunEndWorld&, game::UIADEnergy* e) { e->m_BtnDA->BtnDA->onClick.Invoke(); },
       3,
       true,
       {"5 9 2 add_energy"}},
      {"no",
       [](run_test::RunEndWorld&, game::UIADEnergy* e) { e->m_Content->BtnNo->onClick.Invoke(); },
       1,
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_test::RunEndWorld w;
    auto* app = w.core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    auto* analysis =
        w.core.Bind<game::IAnalysis>(std::make_unique<testing_support::FakeAnalysis>());
    // Enough for the price of 5. The same 9 comes back as the second number in the diamond report.
    app->diamond = 9;
    w.gm->player = w.player;
    // Starts at 1, so No must leave 1 and a refill must give 3.
    w.player->AP = 1;
    auto* window = w.ui->GetUI<game::UIADEnergy>(w.ui->OpenUI<game::UIADEnergy>());
    w.Step();
    ASSERT_TRUE(window && window->m_BtnDA && window->m_Content);
    // The block is a static flag shared by every row, so it has to be released when the window
    // closes or it would carry over into the next world.
    EXPECT_TRUE(game::GameManager::BlockItemClicked);
    c.answer(w, window);
    EXPECT_EQ(window->completion, c.completion);
    EXPECT_EQ(w.player->AP, c.ap);
    EXPECT_EQ(analysis->diamondEvents, c.reports);
    // The answer's effects are checked at once, but the window is looked for only after a frame.
    w.Step();
    EXPECT_TRUE(w.ui->FindUI("Prefabs/UI/UIADEnergy").empty()) << "every answer closes it";
    EXPECT_FALSE(game::GameManager::BlockItemClicked);
  }
}

}  // namespace
