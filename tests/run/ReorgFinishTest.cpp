// Finishing a reorganisation: the refusals in their order, the pack-extension offer, what is swept,
// the locked backpack in battle and the timed return to the map out of it, the event window's
// toggle and the energy character's turn.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/EventToggle.h"
#include "backpack/CR8Manager.h"
#include "backpack/EnergyEmitter.h"
#include "engine/service/EventBus.h"
#include "engine/ui/Selectable.h"
#include "progression/LevelUpManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "tests/run/ReorgWorld.h"
#include "tests/support/PopUpLog.h"

namespace {

using game::GameManager;
using game::Item2;
using game::ItemMovement;
using InvPhase = GameManager::InventoryPhase;
using Phase = game::GameFlowManager::BattlePhase;
using reorg_test::ReorgWorld;

// The pop-up texts that one call asked for.
template <class F>
std::vector<std::string> PopUpsOf(F&& call) {
  // The capture has to be running before the call, and the texts are copied out before it stops,
  // so the result does not depend on the log afterwards.
  engine::Log::StartCapture();
  call();
  std::vector<std::string> texts = poptest::PopUpsLogged();
  engine::Log::StopCapture();
  return texts;
}

// Reads the interactable flag alone, so a hidden button can still count as usable. The button must
// exist and carry a Selectable.
bool Usable(const engine::Ref<engine::GameObject>& button) {
  return button->GetComponent<engine::Selectable>()->interactable;
}

// The checks run in a fixed order and the first that fails ends the finish. A core outside is told
// even with no phase open, so it comes before the phase check, and with a curse unplaced as well
// there is still just the one text about the core.
TEST(ReorgFinishTest, AFinishIsRefusedForAnOutsideCoreThenForNoPhaseThenForAnUnplacedCurse) {
  struct Case {
    const char* name;
    bool coreOutside;
    bool curseOpen;     // an unskippable curse placement with the curse outside the grid
    bool skippedSince;  // the placement was made skippable (as a skip does)
    std::vector<std::string> popUps;
    bool finishes;
  };
  const Case cases[] = {
      {"a core outside refuses even with no phase open",
       true,
       false,
       false,
       {"Core outside"},
       false},
      {"no phase open changes nothing", false, false, false, {}, false},
      {"an unplaced curse keeps the placement open", false, true, false, {"Place it first"}, false},
      {"the core outside is told first", true, true, false, {"Core outside"}, false},
      {"a skippable placement finishes with the curse outside", false, true, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so no phase, item or flag carries over from the one before.
    ReorgWorld w;
    w.AddGrid(2, 2);
    w.engine.Step(1);
    if (c.coreOutside) {
      Item2* core = w.AddItem("Core", {8, 8}, {}, {Item2::ItemType::Core}, false);
      core->gameObject()->AddComponent<game::EnergyEmitter>()->type =
          game::EnergyEmitter::Type::creator;
      // An emitter of another kind outside the grid is no reason to refuse.
      w.AddItem("Splitter", {9, 9}, {}, {Item2::ItemType::Component}, false)
          ->gameObject()
          ->AddComponent<game::EnergyEmitter>()
          ->type = game::EnergyEmitter::Type::splitter;
    }
    if (c.curseOpen) {
      w.director->EnterSpecialOrganization({w.AddCurse()->gameObject()}, {{0, 0}}, false, true);
      // Changed after the placement was opened as unskippable: the finish has to go by the flag as
      // it stands when the button is pressed.
      if (c.skippedSince) w.director->skippableReorganization = true;
    }
    // Taken after the setup, so a refusal is measured against the state the case itself made, with
    // or without a placement open.
    const InvPhase before = w.director->inventoryPhase;
    const bool reorgBefore = w.director->inSpecialReorg;

    EXPECT_EQ(PopUpsOf([&] { w.director->FinishReorganizeButton(); }), c.popUps);
    EXPECT_TRUE(w.director->levelDaChance) << "every check re-arms the offer";
    if (c.finishes) {
      EXPECT_FALSE(w.director->inSpecialReorg);
      EXPECT_EQ(w.director->inventoryPhase, InvPhase::open);
      EXPECT_TRUE(w.director->itemsForSpecialReorganization.empty());
    } else {
      EXPECT_EQ(w.director->inventoryPhase, before);
      EXPECT_EQ(w.director->inSpecialReorg, reorgBefore);
      // A refused placement keeps its one curse on the list, so the player can still place it and
      // finish again.
      EXPECT_EQ(w.director->itemsForSpecialReorganization.size(), c.curseOpen ? 1u : 0u);
    }
  }
}

// Two items are listed as replaced by the curse, and the finish removes the one that is still
// outside the grid. The third item is outside too but not on the list, and out of battle it
// outlives this finish.
TEST(ReorgFinishTest, ItemsACursePushedOutGoAndOtherLooseItemsStayOutOfBattle) {
  ReorgWorld w;
  w.AddGrid(2, 2);
  w.engine.Step(1);
  Item2* curse = w.AddCurse({0, 0});
  Item2* pushed = w.AddItem("Pushed", {-3, 3}, {}, {Item2::ItemType::Weapon}, false);
  Item2* back = w.AddItem("CameBack", {1, 1}, {}, {Item2::ItemType::Weapon}, true);
  Item2* loose = w.AddItem("Loose", {-1, 3}, {}, {Item2::ItemType::Weapon}, false);
  curse->itemMovement->itemsReplacedByThisCurse = {pushed->itemMovement, back->itemMovement};
  // Marked as placed, since a curse outside the grid would have the finish refused before anything
  // is swept.
  curse->itemMovement->inGrid = true;
  // These references turn false once their object is destroyed, which the raw item pointers cannot
  // show.
  const engine::Ref<engine::GameObject> pushedObject(pushed->gameObject());
  const engine::Ref<engine::GameObject> backObject(back->gameObject());
  const engine::Ref<engine::GameObject> looseObject(loose->gameObject());
  w.director->EnterSpecialOrganization({curse->gameObject()}, {{0, 0}}, false, true);
  w.director->FinishReorganizeButton();
  // A frame is run before the references are read, so a removal that waits for the end of the
  // frame counts as well.
  w.engine.Step(1);
  EXPECT_FALSE(pushedObject) << "pushed out and still outside the grid";
  EXPECT_TRUE(backObject) << "back in the grid";
  EXPECT_TRUE(looseObject) << "loose items are swept later, out of battle";
  EXPECT_EQ(w.director->inventoryPhase, InvPhase::open);
}

// The offer depends on how many cells hang under the level-up manager's grid parent: 44 still gets
// it, 45 does not. When it is made, the finish stops halfway with the period open, until the
// window's answer calls the second half.
TEST(ReorgFinishTest, ThePackExtensionIsOfferedUpToFortyFourCells) {
  struct Case {
    int cells;
    bool offered;
  };
  for (const Case c : {Case{44, true}, Case{45, false}}) {
    SCOPED_TRACE(c.cells);
    ReorgWorld w(true);
    auto* levelUp = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
    levelUp->gridParent = engine::GameObject::Create("Grid")->transform();
    for (int i = 0; i < c.cells; ++i) engine::GameObject::Create("Cell", levelUp->gridParent.Get());
    w.director->refreshPropsADButton = ReorgWorld::Button("Refresh");
    w.engine.Step(1);
    w.director->StartSimpleLimitedItemGetPeriod(1, false, true);

    w.director->FinishReorganizeButton();
    EXPECT_EQ(w.WindowOpen("UIExtendPack"), c.offered);
    EXPECT_EQ(w.director->PopExtendPackPanelTimes, c.offered ? 2 : 0);
    // An offer uses up the period's one chance; a finish that makes none leaves the chance at 1.
    EXPECT_EQ(w.director->numOfLevelExtendPackChance, c.offered ? 0 : 1);
    EXPECT_EQ(w.director->limitedItemReorganize, c.offered) << "the offer waits for its answer";
    if (!c.offered) continue;
    EXPECT_FALSE(w.director->levelDaChance);
    // The window's refusal goes on with the check, which arms the offer for the next period.
    w.director->FinishReorganizeButton2();
    EXPECT_FALSE(w.director->limitedItemReorganize);
    EXPECT_TRUE(w.director->levelDaChance);
    // A skip never offers it.
    w.director->StartSimpleLimitedItemGetPeriod(1, false, true);
    w.director->refreshPropsADButton->SetActive(true);
    // The argument marks a skip: the period closes in this one call, with no window to wait for.
    w.director->FinishReorganizeButton(true);
    EXPECT_FALSE(w.director->limitedItemReorganize);
    EXPECT_EQ(w.director->numOfLevelExtendPackChance, 0);
  }
}

// In battle a finish locks the backpack instead of leaving it open, removes loose items at once
// and does not go to the map.
TEST(ReorgFinishTest, InBattleTheBackpackLocksAndLooseItemsGoWithoutAMap) {
  ReorgWorld w;
  w.AddGrid(2, 2);
  w.engine.Step(1);
  w.flow->battlePhase = Phase::playerTurn;
  Item2* loose = w.AddItem("Loose", {-3, 3}, {}, {Item2::ItemType::Weapon}, false);
  const engine::Ref<engine::GameObject> looseObject(loose->gameObject());
  w.director->StartReorganization();
  w.director->FinishReorganizeButton();
  w.engine.Step(1);
  EXPECT_EQ(w.director->inventoryPhase, InvPhase::locked);
  EXPECT_FALSE(w.director->inSpecialReorg);
  EXPECT_FALSE(looseObject);
  EXPECT_TRUE(Usable(w.director->mapButton));
  // 100 frames of 0.02 s are 2 s, well past the 0.555 s at which the map would come up out of
  // battle.
  w.engine.Step(100);
  EXPECT_EQ(w.director->viewingTop, GameManager::ViewingTop::inventory);
}

// A finish out of battle tells the event window at once, then works by the clock: first the map,
// then the buttons. The test steps single frames and notes the time at which each change is first
// seen.
TEST(ReorgFinishTest, OutOfBattleTheEventWindowHearsAndTheMapComesAt555msAndTheButtonsAt1110ms) {
  ReorgWorld w;
  w.engine.Step(1);
  std::vector<bool> toggles;
  engine::EventSubscription heard = w.core.Events().Subscribe(
      engine::EventBus::kDefaultChannel, "EventToggle", [&toggles](const std::any& payload) {
        // The cast gives null for a payload of another type, so nothing but a real toggle is
        // recorded.
        if (auto* toggle = std::any_cast<game::EventToggle>(&payload))
          toggles.push_back(toggle->Show);
      });
  w.director->StartReorganization();
  w.director->FinishReorganizeButton();
  // Checked before any frame is stepped: the toggle is sent within the finish call itself.
  EXPECT_EQ(toggles, (std::vector<bool>{true}));
  EXPECT_EQ(w.director->inventoryPhase, InvPhase::open);

  float mapAt = -1, buttonsAt = -1;
  // Ends as soon as both buttons are usable; the limit of 100 frames keeps a finish that never
  // frees them from looping for ever.
  for (int frame = 1; frame <= 100 && buttonsAt < 0; ++frame) {
    w.engine.Step(1);
    const float t = 0.02f * static_cast<float>(frame);
    if (mapAt < 0 && w.director->viewingTop == GameManager::ViewingTop::map) mapAt = t;
    // Until the map is up its button must stay locked, or the player could open the map while the
    // timed return is still under way.
    if (mapAt < 0) {
      EXPECT_FALSE(Usable(w.director->mapButton)) << t;
    }
    if (Usable(w.director->mapButton) && Usable(w.director->inventoryButton)) buttonsAt = t;
  }
  // Times are seen in whole frames: 0.555 s falls between frame 27 at 0.54 s and frame 28 at 0.56
  // s, and 1.11 s between 1.10 s and 1.12 s. The tolerance of 0.03 s takes in that rounding.
  EXPECT_NEAR(mapAt, 0.555f, 0.03f);
  EXPECT_NEAR(buttonsAt, 1.11f, 0.03f);

  // With a room event on screen the backpack gives the screen back without the map.
  w.director->ShowInventory();
  // With this flag set the map button is free straight after the finish, and 2 s later the
  // backpack is still the view on top.
  w.director->viewingEvent = true;
  w.director->StartReorganization();
  w.director->FinishReorganizeButton();
  EXPECT_TRUE(Usable(w.director->mapButton));
  w.engine.Step(100);
  EXPECT_EQ(w.director->viewingTop, GameManager::ViewingTop::inventory);
  // One toggle for each of the two finishes; the room event on screen does not hold the second one
  // back.
  EXPECT_EQ(toggles.size(), 2u);
}

// The finish reads the flag that says the reorganisation was bought with the energy turn. If it is
// set, the player's turn ends as well; if not, the player goes on. The flag is down afterwards in
// both cases, so a later finish does not end a turn again.
TEST(ReorgFinishTest, TheEnergyCharactersTurnEndsAfterTheReorganisationItBought) {
  for (const bool bought : {true, false}) {
    SCOPED_TRACE(bought ? "bought instead of the energy turn" : "no energy turn skipped");
    ReorgWorld w;
    w.AddPlayer(20);
    auto* player = engine::World::FindObjectOfType<game::Player>();
    game::Enemy* enemy = w.AddEnemy("Slime", 1, 30);
    auto* cr8 = w.director->gameObject()->AddComponent<game::CR8Manager>();
    w.engine.Step(1);
    w.director->player = player;
    w.flow->StartCombat();
    ASSERT_TRUE(w.StepUntil([&] { return w.flow->battlePhase == Phase::playerTurn; }));
    w.director->SelectEnemy(enemy);
    player->AP = 3;
    w.director->ReorganizeButton();
    ASSERT_TRUE(w.director->inSpecialReorg);
    // Set after the reorganisation has begun, so the two cases differ in nothing but this flag
    // when the finish comes.
    cr8->skippedTurnToReorg = bought;
    w.director->FinishReorganizeButton();
    EXPECT_FALSE(cr8->skippedTurnToReorg);
    // One check for both cases: when bought, the phase must have left the player's turn, otherwise
    // it must still be there.
    EXPECT_EQ(w.flow->battlePhase != Phase::playerTurn, bought);
    EXPECT_EQ(w.director->inventoryPhase, InvPhase::locked);
  }
}

}  // namespace

namespace {

// The end of an extension acts on one that a finish started. Called with none under way, it leaves
// the backpack open.
TEST(ReorgFinishTest, AnAcceptedExtensionLocksTheBackpackAndItsEndReopensTheFinish) {
  ReorgWorld w;
  auto* levelUp = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  w.director->refreshPropsADButton = ReorgWorld::Button("Refresh");
  w.engine.Step(1);
  w.director->OnEndExtendPack();
  EXPECT_EQ(w.director->inventoryPhase, InvPhase::open) << "no extension was started here";

  // This button and the finish button's first child are hidden by hand, so the last two checks can
  // pass only if the calls bring them back.
  w.director->refreshPropsADButton->SetActive(false);
  w.director->finishReorganizingButton->transform()->GetChild(0)->gameObject()->SetActive(false);
  w.director->StartExtendPackOnFinish(2, 0, true);
  EXPECT_TRUE(w.director->extendPackOnFinish);
  EXPECT_EQ(w.director->inventoryPhase, InvPhase::locked);
  ASSERT_TRUE(levelUp->Reward);
  EXPECT_EQ(levelUp->Reward->rewardType, game::LevelUpManager::RewardRecord::RewardType::NewSpace);
  // The 2 passed in above arrives as the size of the reward, which the level-up manager now holds
  // as new space.
  EXPECT_EQ(levelUp->Reward->rewardValue, 2);

  w.director->OnEndExtendPack();
  EXPECT_FALSE(w.director->extendPackOnFinish);
  EXPECT_EQ(w.director->inventoryPhase, InvPhase::open);
  EXPECT_TRUE(w.director->refreshPropsADButton->activeSelf());
  EXPECT_TRUE(
      w.director->finishReorganizingButton->transform()->GetChild(0)->gameObject()->activeSelf());
}

}  // namespace

namespace {

// Two placing steps lead to different map steps, rotateItem to openMap and firstAttack to
// openMap2. A step outside the placing ones, such as moveToCombat, must come through a finish
// unchanged.
TEST(ReorgFinishTest, AFinishMovesTheTutorialFromItsPlacingStepsToTheMap) {
  using Step = game::TutorialManager::TutorialSequence;
  struct Case {
    Step before, after;
  };
  for (const Case c :
       {Case{Step::rotateItem, Step::openMap}, Case{Step::firstAttack, Step::openMap2},
        Case{Step::moveToCombat, Step::moveToCombat}}) {
    ReorgWorld w;
    w.engine.Step(1);
    // Inactive, so that the tutorial director starts no game of its own.
    engine::GameObject* holder = engine::GameObject::Create("Tutorial");
    // Switched off before the component is added, as adding it to an active object could already
    // wake it.
    holder->SetActive(false);
    auto* tutorial = holder->AddComponent<game::TutorialManager>();
    tutorial->tutorialSequence = c.before;
    w.director->tutorialManager = tutorial;
    // A finish with no phase open changes nothing, so one has to be started first.
    w.director->StartReorganization();
    w.director->FinishReorganizeButton();
    EXPECT_EQ(tutorial->tutorialSequence, c.after);
  }
}

}  // namespace
