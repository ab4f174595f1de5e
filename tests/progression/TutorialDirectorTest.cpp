// The tutorial director's start: the play type the run settings ask for, and what each play type
// prepares (room sets, tutorial step, run variant, character, starting backpack, the first-play
// flag) in a small game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backpack/GridSquare.h"
#include "dungeon/DungeonLevel.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/save/SaveFile.h"
#include "items/Item2.h"
#include "items/StackableItem.h"
#include "items/Status.h"
#include "progression/Character.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace {

using game::CharacterName;
using game::TutorialManager;
using PlayType = TutorialManager::PlayType;
using Step = TutorialManager::TutorialSequence;
using Kind = game::RunType::RunProperty::Type;

// A wish for the tutorial comes first, even with a save to load or a tutorial already completed,
// and the character then picks which tutorial. Satchel has none, so the value set on the component
// stands. Without that wish, loading a save beats a normal run, and a normal run needs a completed
// tutorial. If nothing applies, the component's value stands again.
TEST(TutorialPlayType, TheRunSettingsChooseIt) {
  struct Case {
    bool doTutorial, loadSave, completedTutorial;
    CharacterName character;
    PlayType expected;
  };
  const Case cases[] = {
      {true, true, true, CharacterName::Purse, PlayType::tutorial},
      {true, false, false, CharacterName::CR8, PlayType::cr8Tutorial},
      {true, false, false, CharacterName::Tote, PlayType::totetorial},
      {true, true, false, CharacterName::Satchel, PlayType::testing},  // the editor's value
      {false, true, true, CharacterName::Purse, PlayType::loadGame},
      {false, false, true, CharacterName::Tote, PlayType::release},
      {false, false, false, CharacterName::Purse, PlayType::testing},
  };
  engine::Engine e;
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  auto* t = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
  // Set once for all the cases. The last one still expects it after other types were returned, so
  // choosing must not overwrite it.
  t->playType = PlayType::testing;
  for (const Case& c : cases) {
    settings->doTutorial = c.doTutorial;
    settings->loadSave = c.loadSave;
    settings->completedTutorial = c.completedTutorial;
    settings->character = c.character;
    EXPECT_EQ(t->ChoosePlayType(), c.expected) << static_cast<int>(c.character);
  }
}

// A data folder for one test, named after it so that tests do not see each other's saves. It can
// only be made while a test is running, since it asks the test framework for the current name.
class TemporaryDataDir {
 public:
  TemporaryDataDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("pd-tutorial-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that was cut short may have left, so a test never starts with an old save.
    std::filesystem::remove_all(path_);
    // The name of a parameterised test contains a slash, as in ShowsItsOwnRoomsAndStep/0, so the
    // path can be more than one level deep.
    std::filesystem::create_directories(path_);
  }
  ~TemporaryDataDir() { std::filesystem::remove_all(path_); }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A game scene with what the start touches: the run settings, the run director, a player with
// its status, the run-variant manager, the grid parent and four room sets.
class TutorialStart : public ::testing::Test {
 protected:
  // The engine takes its data folder from data_, so data_ must be declared before engine_. It is
  // then also destroyed after it, and the folder is removed only when the engine is gone.
  TutorialStart() : engine_(Options(data_)) {
    settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
    settings->character = CharacterName::Purse;
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    runs = engine::GameObject::Create("Runs")->AddComponent<game::RunTypeManager>();
    runs->standardRunType = std::make_shared<game::RunType>();
    auto* grid = engine::GameObject::Create("Grid");
    grid->SetTag("GridParent");

    auto character = engine::AssetDatabase::Load<game::Character>("characters/Purse.json");
    auto* figures = engine::GameObject::Create("Figures");
    player =
        engine::GameObject::Create("Player", figures->transform())->AddComponent<game::Player>();
    player->characterProperties = {character};
    std::vector<std::string> errors;
    // The cell from which the starting backpack is built. The tests count backpack cells by its
    // GridSquare component.
    player->gridPrefab = engine::Template::Create(
        "test/Cell.json",
        {{"name", "Cell"},
         {"tag", "GridSquare"},
         {"components", {{{"type", "GridSquare"}}, {{"type", "BoxCollider2D"}}}}},
        errors);
    status = engine::GameObject::Create("Status")->AddComponent<game::Status>();
    // The player and its status point at each other; the run's health changes are read from this
    // status.
    status->parent = player->gameObject();
    player->stats = status;

    tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
    // All the sets start hidden, so a set that shows later was shown by the start.
    for (auto* rooms :
         {&tutorial->tutorialRooms, &tutorial->cr8TutorialRooms, &tutorial->toteTutorialRooms,
          &tutorial->testingRooms, &tutorial->tovikanRooms}) {
      *rooms = engine::GameObject::Create("Rooms");
      (*rooms)->SetActive(false);
    }
    tutorial->testingItems = engine::GameObject::Create("TestingItems");
    // An ordinary sword takes the core's place here, since the CR8 test only counts the items that
    // appear.
    tutorial->cr8CorePrefab =
        engine::AssetDatabase::Load<engine::Template>("templates/items/Sword.json");
  }

  // Static because it runs in the constructor's initialiser list, before the fixture's other
  // members exist.
  static engine::EngineOptions Options(const TemporaryDataDir& data) {
    engine::EngineOptions o;
    o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    o.dataDir = data.str();
    return o;
  }

  // Which room sets are left, and which of them shows.
  std::vector<std::string> RoomsLeft() const {
    // A set that was destroyed reads as null and is left out, so the result tells removed sets
    // from hidden ones. One entry such as "tovikan shown" means the other four are gone.
    std::vector<std::string> left;
    const std::pair<const char*, engine::GameObject*> sets[] = {
        {"tutorial", tutorial->tutorialRooms.Get()},
        {"cr8", tutorial->cr8TutorialRooms.Get()},
        {"tote", tutorial->toteTutorialRooms.Get()},
        {"testing", tutorial->testingRooms.Get()},
        {"tovikan", tutorial->tovikanRooms.Get()}};
    for (auto [name, rooms] : sets)
      if (rooms) left.push_back(std::string(name) + (rooms->activeSelf() ? " shown" : " hidden"));
    return left;
  }

  int Items() const {
    int n = 0;
    // The search can still return items that were destroyed but not yet cleared away, and these
    // must not count.
    for (auto* item : engine::World::FindObjectsOfType<game::Item2>())
      if (!item->gameObject()->IsDestroyed()) ++n;
    return n;
  }

  // Sets the play type as the editor would; it holds only if the run settings do not ask for
  // another. The four frames let the start finish and destroyed objects go.
  void Start(PlayType type) {
    tutorial->playType = type;
    engine_.Step(4);
  }

  TemporaryDataDir data_;
  engine::Engine engine_;
  game::Singleton* settings = nullptr;
  game::GameManager* gm = nullptr;
  game::RunTypeManager* runs = nullptr;
  game::Player* player = nullptr;
  game::Status* status = nullptr;
  TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialStart, ANewRunBindsEverythingAndRemembersThePlay) {
  // A variant that raises health by 5, so the test can see both that it was taken over and that
  // its properties were applied.
  auto variant = std::make_shared<game::RunType>();
  auto more = std::make_shared<game::RunType::RunProperty>();
  more->type = Kind::increaseHP;
  more->value = 5;
  variant->runProperties = {more};
  settings->runType = variant;
  settings->completedTutorial = true;
  tutorial->playType = PlayType::testing;  // the settings ask for a normal run
  engine_.Step(4);
  EXPECT_EQ(tutorial->playType, PlayType::release);
  EXPECT_EQ(tutorial->tutorialSequence, Step::trulyDone) << "done, then over at the next frame";
  EXPECT_EQ(RoomsLeft(), std::vector<std::string>{"tovikan shown"});
  EXPECT_EQ(runs->runType, variant);
  // Includes the 5 from the variant.
  EXPECT_EQ(status->maxHealth, 45);
  EXPECT_EQ(player->chosenCharacter->characterName, CharacterName::Purse);
  EXPECT_EQ(Items(), 3) << "the starting kit";
  EXPECT_EQ(engine::World::FindObjectsOfType<game::GridSquare>().size(), 15u) << "5 x 3";
  engine::SaveFile save = engine::SaveFile::Open();
  // The fallback is false, so the check passes only if the flag was really written to the test's
  // data folder.
  EXPECT_TRUE(save.Get("playedBefore", false));
}

// Only the items are withheld. The backpack still gets its 5 x 3 cells.
TEST_F(TutorialStart, WithoutTheStandardKitANewRunStartsEmptyHanded) {
  auto variant = std::make_shared<game::RunType>();
  auto bare = std::make_shared<game::RunType::RunProperty>();
  bare->type = Kind::dontStartWithStandard;
  variant->runProperties = {bare};
  settings->runType = variant;
  Start(PlayType::release);
  EXPECT_EQ(Items(), 0);
  EXPECT_EQ(engine::World::FindObjectsOfType<game::GridSquare>().size(), 15u);
}

TEST_F(TutorialStart, AResumedSlotTouchesNothingButTheTestingItems) {
  settings->loadSave = true;
  // Starts inactive so that the start is seen to switch it on.
  gm->fadeOut = engine::GameObject::Create("Fade Out");
  gm->fadeOut->SetActive(false);
  Start(PlayType::loadGame);
  EXPECT_TRUE(gm->fadeOut->activeSelf()) << "the black cover hides the slot's loading";
  EXPECT_EQ(tutorial->testingItems, nullptr);
  // All five sets are kept, none chosen or destroyed.
  EXPECT_EQ(RoomsLeft().size(), 5u);
  EXPECT_EQ(Items(), 0) << "the slot brings its own items";
  EXPECT_TRUE(engine::World::FindObjectsOfType<game::GridSquare>().empty());
  // Resuming must not write the first-play flag either, so no save file appears in the data
  // folder.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data_.str()) / "kvb.sav"));
}

// The guided starts, one scene each: their own room set, their first step, the CR8 core, and
// (but for the first floor's tutorial, which keeps the scene's backpack) the starting backpack.
struct Guided {
  PlayType type;
  // The whole expected answer of RoomsLeft: this set alone, and showing.
  const char* rooms;
  Step step;
  int items;
  size_t cells;
};

// Runs on the same scene as the tests above, once for each entry in the list of guided starts.
class GuidedStart : public TutorialStart, public ::testing::WithParamInterface<Guided> {};

TEST_P(GuidedStart, ShowsItsOwnRoomsAndStep) {
  const Guided& c = GetParam();
  // An item lying about before the start. With it cleared, the CR8 start counts one item, its
  // core, and the other two count none.
  engine::Instantiate(*engine::AssetDatabase::Load<engine::Template>("templates/items/Dagger.json"),
                      engine::Vec3{0, 0, 0}, 0.0f);
  Start(c.type);
  EXPECT_EQ(RoomsLeft(), std::vector<std::string>{c.rooms});
  EXPECT_EQ(tutorial->testingItems, nullptr);
  EXPECT_EQ(tutorial->tutorialSequence, c.step);
  EXPECT_EQ(Items(), c.items) << "the floor is cleared first";
  EXPECT_EQ(engine::World::FindObjectsOfType<game::GridSquare>().size(), c.cells);
  EXPECT_EQ(player->chosenCharacter->characterName, CharacterName::Purse);
  // The run settings name no variant here, so the standard one is used.
  EXPECT_EQ(runs->runType, runs->standardRunType);
}

// The first tutorial has no cells because this scene has no backpack to keep. The other two get
// the character's 5 x 3, which is 15.
INSTANTIATE_TEST_SUITE_P(
    PlayTypes, GuidedStart,
    ::testing::Values(Guided{PlayType::tutorial, "tutorial shown", Step::moveToChest, 0, 0},
                      Guided{PlayType::cr8Tutorial, "cr8 shown", Step::cr8start, 1, 15},
                      Guided{PlayType::totetorial, "tote shown", Step::toteStart, 0, 15}));

// For testing, the director's own values win over the run settings: the settings ask for Tote and
// end up with Purse. The start also puts the floor back from boss to intro and removes the opening
// event.
TEST_F(TutorialStart, TestingForcesItsCharacterAndVariantAndGrowsTheBackpack) {
  tutorial->characterName = CharacterName::Purse;
  settings->character = CharacterName::Tote;
  tutorial->testingRunType = std::make_shared<game::RunType>();
  tutorial->expandInventory = true;
  tutorial->gridPrefab = player->gridPrefab;
  tutorial->tutorialEvent = engine::GameObject::Create("Opening");
  gm->dungeonLevel = std::make_shared<game::DungeonLevel>();
  gm->dungeonLevel->currentFloor = game::DungeonLevel::Floor::boss;
  engine::GameObject* gold =
      engine::GameObject::Create("Gold", tutorial->testingItems->transform());
  gold->AddComponent<game::Item2>()->itemType = {game::Item2::ItemType::Gold};
  auto* goldStack = gold->AddComponent<game::StackableItem>();
  tutorial->goldAmount = 40;
  // The scene's own 3 x 3 backpack is there before the start adds nine cells round it.
  engine::Transform* grid = engine::World::FindWithTag("GridParent")->transform();
  // Cells from -1 to 1 both ways, placed at whole positions so that the new cells can line up with
  // them.
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      engine::Instantiate(*player->gridPrefab, std::nullopt, std::nullopt, grid)
          ->transform()
          ->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
  Start(PlayType::testing);
  EXPECT_EQ(RoomsLeft(), std::vector<std::string>{"testing shown"});
  EXPECT_EQ(gm->dungeonLevel->currentFloor, game::DungeonLevel::Floor::intro);
  EXPECT_EQ(tutorial->tutorialEvent, nullptr);
  EXPECT_TRUE(tutorial->testingItems->activeSelf());
  EXPECT_EQ(goldStack->amount, 40) << "the testing set's gold";
  EXPECT_EQ(settings->character, CharacterName::Purse);
  EXPECT_EQ(runs->runType, tutorial->testingRunType);
  // 9 + 9, then the character's 5 x 3 backpack fills in its last column; no cell twice.
  std::set<std::pair<float, float>> cells;
  // Two cells in one place would fall together in the set. The count of components and the count
  // of places are both 21 only if no cell was laid over another.
  for (auto* cell : engine::World::FindObjectsOfType<game::GridSquare>())
    cells.insert({cell->transform()->localPosition().x, cell->transform()->localPosition().y});
  // After 9 + 9 = 18 cells, 12 of the 15 places in the 5 x 3 backpack are already taken, so just 3
  // are added.
  EXPECT_EQ(engine::World::FindObjectsOfType<game::GridSquare>().size(), 21u);
  EXPECT_EQ(cells.size(), 21u);
  // Three from the kit and one stack of gold; the stack counts as one item whatever its amount.
  EXPECT_EQ(Items(), 4) << "the standard kit and the testing set's gold";
}

}  // namespace
