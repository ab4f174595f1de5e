// The shipped game scene: the run director's start-up, its two views, the backpack dimming, the
// run-settings object across scene loads and a clean run of the scene in the headless engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backpack/CR8Manager.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "progression/RunType.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/AnalyticsManager.h"
#include "run/GameManager.h"
#include "run/InventoryMask.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

using game::GameManager;
using game::Singleton;
using Phase = GameManager::InventoryPhase;
using View = GameManager::ViewingTop;
using Step = game::TutorialManager::TutorialSequence;

namespace {

// A fresh data folder per test, gone afterwards.
class DataDir {
 public:
  // The suite and test names keep tests that run side by side in separate folders, and the removal
  // clears what an aborted run left. current_test_info() is null outside a running test, so a
  // DataDir may be made only inside one; a fixture member qualifies.
  DataDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            (std::string("pd-game-scene-") + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~DataDir() { std::filesystem::remove_all(path_); }
  std::string str() const { return path_.string(); }
  void Touch(const std::string& name) const { std::ofstream(path_ / name) << "x"; }

 private:
  std::filesystem::path path_;
};

// Reads the shipped content from the source tree but sends the data folder to the test's own
// directory, so save files found or written there belong to this test alone.
engine::EngineOptions SceneOptions(const DataDir& data) {
  engine::EngineOptions options;
  options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  options.dataDir = data.str();
  return options;
}

// Every shown sprite under the transform has this alpha.
bool AllSpritesAt(engine::Transform* t, float alpha) {
  // The default search covers what is shown; passing true, as the depth test below does, takes in
  // inactive objects too. The comparison is exact, so call this after the fade has ended. With no
  // sprites found the answer is true.
  for (auto* sprite : t->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    if (sprite->color.a != alpha) return false;
  return true;
}

// Loads the scene without running a frame, so each test picks how far the start-up goes: one step
// for the instance and its cached managers, 20 to get past the start of the run. The director is
// looked up in the world because GameManager::Instance is still empty at this point.
class GameScene : public ::testing::Test {
 protected:
  // EXPECT is used because ASSERT returns from its function, which a constructor does not allow. A
  // failed load therefore does not stop the test here.
  GameScene() : engine_(SceneOptions(data_)) {
    EXPECT_TRUE(engine::SceneManager::LoadScene("Game"));
    gm = engine::World::FindObjectOfType<GameManager>();
  }

  // Steps long enough for every slide and fade of a view switch to end.
  void SettleViews() { engine_.Step(30); }

  // Must stay declared before engine_: members are built in this order and engine_ takes the
  // folder's path. Destruction runs in reverse, so the engine is gone before its folder is
  // removed.
  DataDir data_;
  engine::Engine engine_;
  GameManager* gm = nullptr;
};

// Pins what changes at the first frame: before the step the instance is empty and the backpack
// locked, after it the director has published itself, cached its managers and opened the backpack.
TEST_F(GameScene, FirstFrameMakesTheInstanceCachesTheManagersAndOpensTheBackpack) {
  ASSERT_NE(gm, nullptr);
  EXPECT_FALSE(GameManager::Instance) << "the instance waits for the first frame";
  EXPECT_EQ(gm->inventoryPhase, Phase::locked);
  engine_.Step(1);

  EXPECT_EQ(GameManager::Instance.Get(), gm);
  EXPECT_EQ(gm->inventoryPhase, Phase::open);
  using engine::World;
  EXPECT_EQ(gm->player.Get(), World::FindObjectOfType<game::Player>());
  EXPECT_EQ(gm->saveManager.Get(), World::FindObjectOfType<game::SaveManager>());
  EXPECT_EQ(gm->tutorialManager.Get(), World::FindObjectOfType<game::TutorialManager>());
  EXPECT_EQ(gm->gameFlowManager.Get(), World::FindObjectOfType<game::GameFlowManager>());
  EXPECT_EQ(gm->analyticsManager.Get(), gm->gameObject()->GetComponent<game::AnalyticsManager>());
  EXPECT_EQ(gm->GetLevelUpManager(), World::FindObjectOfType<game::LevelUpManager>());
  ASSERT_TRUE(gm->player && gm->saveManager && gm->tutorialManager && gm->gameFlowManager &&
              gm->analyticsManager);
  ASSERT_TRUE(gm->playerTransform && gm->promptTrans);
  // Two null pointers would compare equal, so the check that follows is needed to show that an
  // animator was really found. The prompt's label below is checked in the same two steps.
  EXPECT_EQ(gm->playerAnimator.Get(),
            gm->playerTransform->gameObject()->GetComponent<engine::Animator>());
  EXPECT_TRUE(gm->playerAnimator);
  EXPECT_EQ(gm->promptText.Get(),
            gm->promptTrans->gameObject()->GetComponentInChildren<engine::Label>());
  EXPECT_TRUE(gm->promptText);

  const engine::Vec3 start = gm->inventoryTransform->position();
  EXPECT_EQ(gm->inventoryStartPosition.y, start.y);
  EXPECT_EQ(gm->globalLight->intensity, Singleton::Instance()->brightness);
  EXPECT_FALSE(gm->finishReorganizingButton->activeSelf());
  EXPECT_FALSE(gm->carvingSpacerForTote->activeSelf()) << "shown for Tote only";
  EXPECT_EQ(gm->floorText->text, "h1: 0");
  EXPECT_TRUE(gm->mapButton->activeSelf());
  EXPECT_FALSE(gm->inventoryButton->activeSelf());
}

TEST_F(GameScene, ARunStartedWithoutAChosenVariantPlaysTheStandardOne) {
  ASSERT_TRUE(Singleton::Instance());
  // The precondition of the whole test: with a variant already chosen, "Standard" would not show
  // that the fallback ran.
  ASSERT_FALSE(Singleton::Instance()->runType) << "nothing chose a variant";
  engine_.Step(5);
  const game::RunTypeManager* runs = game::RunTypeManager::Instance();
  ASSERT_TRUE(runs && runs->runType);
  EXPECT_EQ(runs->runType->name(), "Standard");
  ASSERT_TRUE(Singleton::Instance()->runType) << "a win records the variant the settings carry";
  EXPECT_EQ(Singleton::Instance()->runType->name(), "Standard");
  EXPECT_TRUE(engine::World::FindWithTag("RunTypeText")) << "the variant's label can be found";
}

// Goes through the end of a battle in order: EndBattle shows the button and clears buttonPressed,
// the first AfterBattleButton sets it again and lays out the loot, and a later press must add
// nothing.
TEST_F(GameScene, TheShippedCatalogueFillsThePoolsAndAWonBattleGivesItsLootOnce) {
  engine_.Step(20);  // past the tutorial director's start of the run
  // A boss floor offers three distinct relics, and enemies need a curse to cast.
  EXPECT_GE(gm->relics.size(), 3u);
  EXPECT_GE(gm->curses.size(), 1u);
  EXPECT_FALSE(gm->itemsToSpawn.empty());

  gm->EndBattle();
  EXPECT_FALSE(gm->buttonPressed);
  EXPECT_TRUE(gm->afterBattleButton->activeSelf());
  gm->AfterBattleButton();
  EXPECT_TRUE(gm->buttonPressed);
  EXPECT_TRUE(gm->limitedItemReorganize);
  // Counts the items of the whole world that would return to a place outside the backpack and are
  // not in its grid, which is how offered loot is told from items already packed.
  auto offered = [] {
    int n = 0;
    for (auto* m : engine::World::FindObjectsOfType<game::ItemMovement>())
      n += m->returnsToOutOfInventoryPosition && !m->inGrid;
    return n;
  };
  EXPECT_EQ(offered(), 7);
  // Frames pass between the presses, so the second one meets an offer that has settled and not
  // just one made in the same frame.
  engine_.Step(20);
  gm->AfterBattleButton();
  EXPECT_EQ(offered(), 7) << "a second press opens no second offer";
}

TEST_F(GameScene, AWinWithTheNextLevelsExperienceAnnouncesTheLevelUp) {
  engine_.Step(20);
  game::Player* player = gm->player.Get();
  ASSERT_TRUE(player && player->chosenCharacter);
  ASSERT_GE(player->chosenCharacter->levelUps.size(), 1u);
  // Held by reference, so that the demoEnabled written in the loop changes the entry that
  // EndBattle reads.
  game::Character::LevelUp& next = player->chosenCharacter->levelUps[size_t(player->level + 1)];
  ASSERT_GT(next.xpRequired, 0);
  // The argument true also searches inactive objects, so the label is found even while the button
  // is hidden.
  auto* label = gm->afterBattleButton->GetComponentInChildren<engine::Label>(true);
  ASSERT_TRUE(label);
  struct Case {
    const char* name;
    int experienceShort;
    bool demo, demoEnabled;
    bool levelUp;
  };
  // Experience must reach the requirement, and equality is enough. demoEnabled matters only in a
  // demo build: the same false blocks the level in the third case and is ignored in the last.
  const Case cases[] = {
      {"one point short", 1, false, true, false},
      {"exactly enough", 0, false, true, true},
      {"a demo build and a level the demo lacks", 0, true, false, false},
      {"a demo build and a level it offers", 0, true, true, true},
      {"a full build ignores the demo mark", 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EndBattle runs once per case on the same scene, so the label and the rotate button are put
    // back first. Otherwise the "gm13" of the second case would still be there in the third, which
    // expects no level-up.
    label->text = "before";
    gm->rotateButton->SetActive(true);
    // With a requirement of 10, for example, a shortfall of 1 gives 9 and no level-up, while 0
    // gives 10 and a level-up.
    player->experience = next.xpRequired - c.experienceShort;
    Singleton::Instance()->isDemo = c.demo;
    next.demoEnabled = c.demoEnabled;
    gm->EndBattle();
    EXPECT_EQ(label->text, c.levelUp ? "gm13" : "before");
    EXPECT_EQ(gm->rotateButton->activeSelf(), !c.levelUp);
  }
}

// Follows the instance through its whole life: the director's destruction clears it, loading a
// scene does not yet fill it, and the first frame of the new director does. Code that runs between
// a load and that frame must not count on it.
TEST_F(GameScene, TheInstanceIsClearedWhenTheDirectorIsDestroyedAndTakenByTheNextScene) {
  engine_.Step(1);
  engine::Destroy(gm->gameObject());
  engine_.Step(1);
  EXPECT_FALSE(GameManager::Instance.WasSet());

  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  auto* next = engine::World::FindObjectOfType<GameManager>();
  EXPECT_FALSE(GameManager::Instance.WasSet());
  engine_.Step(1);
  EXPECT_EQ(GameManager::Instance.Get(), next);
}

// The view on top sits at x 0 with alpha 1. The hidden backpack waits at x -25 and the hidden map
// at x 25, both with alpha 0. Buttons and viewingTop change within the call, positions and alphas
// only over the following frames, which is why SettleViews stands between the two groups of
// checks.
TEST_F(GameScene, ViewsSwitchBetweenBackpackAndMap) {
  engine_.Step(20);  // past the tutorial director's start of the run, which grows the backpack
  engine::Transform* inventory = gm->inventoryTransform.Get();
  engine::Transform* map = gm->mapTransform.Get();
  const float startY = gm->inventoryStartPosition.y;
  ASSERT_TRUE(gm->rotateButton->activeSelf());
  // Turned on by hand, as is the finish button, so that there is something for ShowMap to hide and
  // for ShowInventory to bring back.
  gm->refreshPropsADButton->SetActive(true);
  gm->finishReorganizingButton->SetActive(true);
  // Child 0 is the part of the button that ShowMap switches off. The button object itself stays
  // active, so both are checked.
  engine::GameObject* finishFace =
      gm->finishReorganizingButton->transform()->GetChild(0)->gameObject();

  gm->ShowMap();
  EXPECT_EQ(gm->viewingTop, View::map) << "set when the slides start";
  EXPECT_FALSE(gm->rotateButton->activeSelf());
  EXPECT_FALSE(gm->refreshPropsADButton->activeSelf());
  EXPECT_FALSE(finishFace->activeSelf());
  EXPECT_TRUE(gm->finishReorganizingButton->activeSelf()) << "only its visible part goes";
  SettleViews();
  EXPECT_EQ(map->position().x, 0);
  EXPECT_EQ(inventory->position().x, -25);
  EXPECT_TRUE(AllSpritesAt(map, 1));
  EXPECT_TRUE(AllSpritesAt(inventory, 0));
  EXPECT_FALSE(gm->mapButton->activeSelf());
  EXPECT_TRUE(gm->inventoryButton->activeSelf());

  gm->ShowInventory();
  EXPECT_EQ(gm->viewingTop, View::inventory);
  EXPECT_TRUE(gm->rotateButton->activeSelf()) << "the buttons hidden by the map come back";
  EXPECT_TRUE(gm->refreshPropsADButton->activeSelf());
  EXPECT_TRUE(finishFace->activeSelf());
  // The end-turn button is not simply restored with the others: it depends on the battle phase, as
  // the player's turn test below shows.
  EXPECT_FALSE(gm->endTurnButton->activeSelf()) << "out of battle";
  SettleViews();
  EXPECT_EQ(inventory->position().x, 0);
  EXPECT_EQ(inventory->position().y, startY);
  EXPECT_EQ(map->position().x, 25);
  EXPECT_TRUE(AllSpritesAt(inventory, 1));
  EXPECT_TRUE(AllSpritesAt(map, 0));
  EXPECT_TRUE(gm->mapButton->activeSelf());
}

// A fade must work on the sprites it found when it started. One that searched again in each frame
// would take the late sprite down to alpha 0 with the rest of the backpack.
TEST_F(GameScene, SpritesMadeAfterAFadeStartedKeepTheirAlpha) {
  engine_.Step(1);
  gm->ShowMap();
  auto* late = engine::GameObject::Create("Late", gm->inventoryItemsParent.Get())
                   ->AddComponent<engine::SpriteRenderer>();
  // A value that is neither end of a fade, so a change in either direction would show.
  late->color.a = 0.5f;
  SettleViews();
  EXPECT_EQ(late->color.a, 0.5f);
}

TEST_F(GameScene, ShowInventoryInThePlayersTurnBringsTheBattleControls) {
  engine_.Step(1);
  gm->ShowMap();
  SettleViews();
  // Set just before the switch: with no enemies, the combat flow would end the battle next frame.
  gm->gameFlowManager->battlePhase = game::GameFlowManager::BattlePhase::playerTurn;
  // No frame runs between setting the phase and the checks, so the controls must be switched
  // inside this call.
  gm->ShowInventory();
  EXPECT_TRUE(gm->endTurnButton->activeSelf());
  EXPECT_TRUE(gm->battleActionButtons->activeSelf());
  EXPECT_FALSE(gm->reorganizePrompt->activeSelf()) << "no bonus item to place";
}

TEST_F(GameScene, RefusedMapSwitchesKeepTheBackpackOnTop) {
  engine_.Step(1);
  struct Case {
    // Each case sets one obstacle and takes it away again, so a refusal can be put down to that
    // obstacle alone.
    const char* why;
    std::function<void()> set, clear;
  };
  game::LevelUpManager* levelUp = gm->GetLevelUpManager();
  game::TutorialManager* tutorial = gm->tutorialManager.Get();
  // Kept so that the tutorial case can restore the step the scene was really in; the other cases
  // just flip a flag back.
  const Step released = tutorial->tutorialSequence;
  // The shipped scene's circuit driver, the one the run director asks.
  game::CR8Manager* cr8 = gm->gameObject()->GetComponent<game::CR8Manager>();
  // Adds a driver when the director's object has none, so the last case has one to set running.
  if (!cr8) cr8 = gm->gameObject()->AddComponent<game::CR8Manager>();
  const Case cases[] = {
      {"travelling", [&] { gm->travelling = true; }, [&] { gm->travelling = false; }},
      {"levelling up", [&] { levelUp->levelingUp = true; }, [&] { levelUp->levelingUp = false; }},
      {"loot not yet opened", [&] { gm->buttonPressed = false; },
       [&] { gm->buttonPressed = true; }},
      {"saving", [&] { gm->saveManager->isSavingOrLoading = true; },
       [&] { gm->saveManager->isSavingOrLoading = false; }},
      {"organising the tutorial chest", [&] { tutorial->tutorialSequence = Step::organizeChest; },
       [&] { tutorial->tutorialSequence = released; }},
      {"the energy circuit running", [&] { cr8->isRunning = true; },
       [&] { cr8->isRunning = false; }},
  };
  for (const Case& c : cases) {
    // Shown again for every case, because a refused ShowMap hides it too. Without this the later
    // cases would find it hidden already and prove nothing.
    gm->endTurnButton->SetActive(true);
    c.set();
    gm->ShowMap();
    // The frames give a wrongly started slide time to move the map away from x 25, so the position
    // check can catch it.
    SettleViews();
    EXPECT_EQ(gm->viewingTop, View::inventory) << c.why;
    EXPECT_EQ(gm->mapTransform->position().x, 25) << c.why;
    EXPECT_FALSE(gm->endTurnButton->activeSelf()) << c.why << ": hidden even when refused";
    c.clear();
  }
  gm->gameFlowManager->battlePhase = game::GameFlowManager::BattlePhase::playerTurn;
  gm->ShowInventory();
  EXPECT_TRUE(gm->endTurnButton->activeSelf()) << "the next ShowInventory restores it";
}

// Travelling makes ShowMap refuse the switch, yet the tutorial step advances all the same: openMap
// to moveToCombat and openMap2 to moveToDoor. The step must therefore be moved on before, or apart
// from, the check that refuses.
TEST_F(GameScene, OpeningTheMapMovesTheTutorialOnEvenWhenRefused) {
  engine_.Step(1);
  game::TutorialManager* tutorial = gm->tutorialManager.Get();
  gm->travelling = true;
  for (auto [from, to] : {std::pair{Step::openMap, Step::moveToCombat},
                          std::pair{Step::openMap2, Step::moveToDoor}}) {
    tutorial->tutorialSequence = from;
    gm->ShowMap();
    EXPECT_EQ(tutorial->tutorialSequence, to);
    EXPECT_EQ(gm->viewingTop, View::inventory);
  }
}

// The map has to be in view first, or a refused call could not be told from one that had nothing
// to do. viewingTop changes when a switch starts, so the tutorial steps are checked without
// waiting.
TEST_F(GameScene, ShowInventoryIsRefusedWhileTravellingAndAtTheOpeningTutorialSteps) {
  engine_.Step(1);
  gm->ShowMap();
  SettleViews();
  game::TutorialManager* tutorial = gm->tutorialManager.Get();
  const Step released = tutorial->tutorialSequence;
  for (Step step : {Step::openingMessage, Step::moveToChest}) {
    tutorial->tutorialSequence = step;
    gm->ShowInventory();
    EXPECT_EQ(gm->viewingTop, View::map) << static_cast<int>(step);
  }
  // Puts the tutorial back first, so that travelling is the only reason left for the refusal that
  // follows.
  tutorial->tutorialSequence = released;
  gm->travelling = true;
  gm->ShowInventory();
  SettleViews();
  EXPECT_EQ(gm->viewingTop, View::map);
  EXPECT_EQ(gm->inventoryTransform->position().x, -25);
}

TEST_F(GameScene, InventoryDepthSetsEverySortingOrderAndTheMask) {
  engine_.Step(1);
  game::InventoryMask* mask = game::InventoryMask::Inst();
  ASSERT_TRUE(mask && mask->mask);
  EXPECT_FALSE(mask->mask->activeSelf()) << "hidden at the first frame";

  // The second argument drives the mask and the first the sorting order. The true passed to the
  // search below includes inactive sprites, so objects hidden at the time of the call must get the
  // new order as well.
  gm->SetInventoryDepth(10, true);
  EXPECT_TRUE(mask->mask->activeSelf());
  for (auto* sprite :
       gm->inventoryTransform->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    EXPECT_EQ(sprite->sortingOrder, 10) << sprite->gameObject()->name();
  gm->SetInventoryDepth(0, false);
  EXPECT_FALSE(mask->mask->activeSelf());
}

// The second load brings its own copy of the settings. The first copy has to win, since it holds
// the values chosen before the load, and the new scene must read its brightness and character from
// that copy.
TEST_F(GameScene, RunSettingsSurviveASceneLoadAndTheSecondCopyDestroysItself) {
  engine_.Step(1);
  Singleton* settings = Singleton::Instance();
  ASSERT_NE(settings, nullptr);
  settings->saveNumber = 7;
  settings->brightness = 0.8f;
  settings->characterNumber = 1;
  // Turns the number into the character: 1 gives Tote, which is checked after the load both here
  // and through the spacer shown for Tote only.
  settings->SetCharacterFromNumber();

  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  // The extra copy removes itself during this frame, so the count of one holds only after it.
  engine_.Step(1);
  EXPECT_EQ(Singleton::Instance(), settings);
  EXPECT_EQ(engine::World::FindObjectsOfType<Singleton>().size(), 1u);
  EXPECT_EQ(settings->saveNumber, 7);
  EXPECT_EQ(settings->character, game::CharacterName::Tote);
  GameManager* next = GameManager::Instance.Get();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, gm);
  EXPECT_EQ(next->globalLight->intensity, 0.8f) << "the new scene reads the kept brightness";
  EXPECT_TRUE(next->carvingSpacerForTote->activeSelf()) << "and the kept character";
}

TEST(GameSceneRun, SixHundredFramesWithoutAnError) {
  DataDir data;
  engine::Engine engine(SceneOptions(data));
  // Capturing starts before the load, so errors logged while loading count too. The variable named
  // engine does not hide the namespace, because a name before :: is looked up among namespaces and
  // types only.
  engine::Log::StartCapture();
  const bool loaded = engine::SceneManager::LoadScene("Game");
  engine.Step(600);
  // Stopped before the ASSERT, so a failed load cannot leave the capture running for later tests.
  const std::vector<std::string> lines = engine::Log::StopCapture();
  ASSERT_TRUE(loaded);
  // rfind with position 0 can match only at the start of the line, so 0 means the line begins with
  // "error: ". The word further along a line is not counted.
  for (const std::string& line : lines) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
  EXPECT_TRUE(GameManager::Instance);
}

// Slots run from 0 to 99. The lowest one without a file is returned, so files 0, 1 and 3 give 2,
// no files give 0, and a full set gives -1.
TEST(RunSettingsSlots, LowestFreeSlot) {
  struct Case {
    std::vector<int> present;
    int lowest;
  };
  std::vector<int> all;
  for (int slot = 0; slot <= 99; ++slot) all.push_back(slot);
  // all holds 100 numbers; leaving out the last two keeps 0 to 97. Adding 99 back makes 98 the
  // single gap, which shows that the search reaches the top of the range.
  std::vector<int> allButLast(all.begin(), all.end() - 2);
  allButLast.push_back(99);
  const Case cases[] = {
      {{}, 0},
      {{0, 1, 3}, 2},
      {all, -1},
      {allButLast, 98},
  };
  for (const Case& c : cases) {
    // Made anew in each round and removed at its end, so the files of one case are not seen by the
    // next, although the folder's name stays the same within a test.
    DataDir data;
    engine::Engine engine(SceneOptions(data));
    // Slot 2 becomes "kvbRun2.sav". The content is a bare "x" and no real save, so a slot counts
    // as taken by its file's presence alone.
    for (int slot : c.present) data.Touch("kvbRun" + std::to_string(slot) + ".sav");
    EXPECT_EQ(Singleton::GetLowestSave(), c.lowest) << c.present.size() << " files";
  }
}

}  // namespace
