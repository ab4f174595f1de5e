// Saving a run to its slot and loading it back in a small game scene: the round trip, the save
// check, the busy flag and watchdog, faults of the file system, and the slot picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backpack/CR8Manager.h"
#include "backpack/EnergyBall.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveFile.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/ModularBackpack.h"
#include "progression/Player.h"
#include "progression/PlayerStatTracking.h"
#include "progression/RunType.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

using game::SaveManager;

namespace {

// Lines holding `text`; the run director's own line for a pop-up it can't show without a window
// manager repeats the save manager's and is left out.
int Count(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  // Counts lines and not occurrences, so a line that holds the text twice counts once.
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos &&
        line.find("no window manager runs") == std::string::npos)
      ++n;
  return n;
}

std::string TempDir(const std::string& name) {
  // The test's name and the process number keep the folders of tests running at the same time
  // apart. A folder left by an earlier process with the same number is cleared first.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("pd-saves-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

engine::EngineOptions WithData(const std::string& dir) {
  engine::EngineOptions o;
  o.dataDir = dir;
  return o;
}

// Takes n numbers from the shared generator and so moves it on; two equal lists mean that the
// generator stood at the same point before both.
std::vector<int> Draws(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(engine::Random::Range(0, 100000));
  return out;
}

// A game scene with what a run save touches: the four tagged objects, the run director out of
// battle with its backpack open, the player with a status, and the run settings.
class RunSave : public ::testing::Test {
 public:
  RunSave()
      : dir(TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name())),
        e(WithData(dir)) {
    // Slot files go to the in-memory disk, where tests can count and break single steps. The slot
    // pictures are still real files, which is why a temporary folder is needed as well.
    SaveManager::slotFolder = &folder;
    settings = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    engine::GameObject::Create("Text")->AddComponent<game::LanguageManager>();
    rooms = Tagged("Rooms", "RoomsParent");
    engine::GameObject::Create("Room A", rooms->transform());
    engine::GameObject::Create("Room B", rooms->transform());
    token = Tagged("Token", "DungeonPlayer");
    tokenScript = token->AddComponent<game::DungeonPlayer>();
    pack = Tagged("Pack", "Inventory");
    engine::GameObject::Create("Cell", pack->transform());
    statsObject = Tagged("Stats", "PlayerStatTracker");
    stats = statsObject->AddComponent<game::PlayerStatTracking>();
    engine::GameObject* playerObject = engine::GameObject::Create("Player");
    player = playerObject->AddComponent<game::Player>();
    player->stats = engine::GameObject::Create("Status")->AddComponent<game::Status>();
    player->stats->parent = playerObject;
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    // The first frame runs before the phase is set, so nothing the components do in it can
    // overwrite the open phase, which the save check asks for.
    e.Step(1);
    gm->inventoryPhase = game::GameManager::InventoryPhase::open;
  }
  ~RunSave() override {
    // The pointer is static and outlives the fixture, while the folder it points to does not; left
    // set, it would dangle for the next test.
    SaveManager::slotFolder = nullptr;
    std::filesystem::remove_all(dir);
  }

  // The tag is what matters: the save code gets no pointer to these objects from the tests.
  static engine::GameObject* Tagged(const char* name, const char* tag) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetTag(tag);
    return g;
  }

  // Runs a save to its end (0.5 s and a few frames), returning the log.
  std::vector<std::string> SaveNow(int frames = 40) {
    engine::Log::StartCapture();
    save->StartRoutine(save->Save(nullptr, "Game Saved"));
    e.Step(frames);
    return engine::Log::StopCapture();
  }
  // Starts the load and runs it for a fixed number of frames. A load that needed more would still
  // be running when the checks begin, with isSavingOrLoading still set.
  std::vector<std::string> LoadNow(int slot, int frames = 120) {
    engine::Log::StartCapture();
    save->StartRoutine(save->Load(slot));
    e.Step(frames);
    return engine::Log::StopCapture();
  }
  bool SlotExists(int slot) const {
    return engine::SaveFile::Exists(SaveManager::SettingsOf(slot));
  }

  // The order of these four members matters. The folder refers to the disk and the engine is built
  // from dir, so each must come after what it uses; the engine is then destroyed before them.
  engine::MemoryFileLayer disk;
  engine::SaveFolder folder{"/data", disk};
  std::string dir;
  engine::Engine e;
  game::Singleton* settings = nullptr;
  engine::GameObject* rooms = nullptr;
  engine::GameObject* token = nullptr;
  game::DungeonPlayer* tokenScript = nullptr;
  engine::GameObject* pack = nullptr;
  engine::GameObject* statsObject = nullptr;
  game::PlayerStatTracking* stats = nullptr;
  game::Player* player = nullptr;
  game::GameManager* gm = nullptr;
  SaveManager* save = nullptr;
};

TEST_F(RunSave, ARunComesBackWithItsObjectsNumbersAndNextDraws) {
  // The slot is chosen by the settings' save number and not by the caller of Save, so this run
  // goes to slot 4.
  settings->saveNumber = 4;
  settings->ironMan = true;
  settings->characterNumber = 2;
  player->stats->maxHealth = 52;
  player->stats->health = 13;
  player->experience = 7;
  player->rareLuck = 0.75f;
  gm->floor_ = 3;
  gm->ExtendPackUseDiamondTimes = 1;
  // A known state of the generator; the save has to store where it stands.
  engine::Random::InitState(77);
  const std::vector<std::string> saved = SaveNow();
  EXPECT_EQ(Count(saved, "gm41"), 1) << "the player is told the run is saved";
  ASSERT_TRUE(SlotExists(4));
  // These are the draws that follow the save. After the load the same four must come again,
  // although the generator is seeded differently in between.
  const std::vector<int> expected = Draws(4);
  ASSERT_EQ(stats->gamesSavedandLoaded.size(), 1u);
  // rfind with position 0 compares the start of the text only; what follows the word is left open.
  EXPECT_EQ(stats->gamesSavedandLoaded[0].rfind("Saved ", 0), 0u);

  // Everything changes after the save; the load puts the saved run back.
  settings->ironMan = false;
  settings->characterNumber = 0;
  player->stats->maxHealth = 40;
  player->stats->health = 40;
  player->experience = 0;
  player->rareLuck = 0;
  gm->floor_ = 0;
  gm->ExtendPackUseDiamondTimes = 0;
  // One child is removed and, below, one is added, so the load must replace the children: adding
  // to them would leave three rooms, keeping them would leave no cell.
  engine::DestroyImmediate(pack->transform()->GetChild(0)->gameObject());
  engine::GameObject::Create("Stray", rooms->transform());
  engine::Random::InitState(5);

  const std::vector<std::string> loaded = LoadNow(4);
  EXPECT_EQ(Count(loaded, "gm40"), 1);
  EXPECT_FALSE(save->isSavingOrLoading);
  EXPECT_EQ(settings->saveNumber, 4);
  EXPECT_TRUE(settings->ironMan);
  EXPECT_EQ(settings->characterNumber, 2);
  EXPECT_EQ(player->stats->maxHealth, 52);
  EXPECT_EQ(player->stats->health, 13);
  EXPECT_EQ(player->experience, 7);
  EXPECT_EQ(player->rareLuck, 0.75f);
  EXPECT_EQ(gm->floor_, 3);
  EXPECT_EQ(gm->ExtendPackUseDiamondTimes, 1);
  // The tagged objects themselves stay, which is why rooms and pack can still be used here. Their
  // children are new, so pointers to children taken before a load must not be used after it.
  ASSERT_EQ(rooms->transform()->childCount(), 2u);
  EXPECT_EQ(rooms->transform()->GetChild(0)->gameObject()->name(), "Room A");
  ASSERT_EQ(pack->transform()->childCount(), 1u);
  EXPECT_EQ(pack->transform()->GetChild(0)->gameObject()->name(), "Cell");
  // The saved history already holds its own "Saved" line, and the load adds the second.
  ASSERT_EQ(stats->gamesSavedandLoaded.size(), 2u);
  EXPECT_EQ(stats->gamesSavedandLoaded[1].rfind("Loaded ", 0), 0u);
  EXPECT_EQ(Draws(4), expected);
  EXPECT_EQ(gm->inventoryTransform.Get(), pack->transform());
}

// The game's own components inside the saved objects: stored fields come back, and items made
// from templates are made from them again.
TEST_F(RunSave, ItemsCellsAndRoomEventsComeBackWithTheirStoredFields) {
  auto sword = engine::AssetDatabase::Load<engine::Template>("templates/items/Sword.json");
  ASSERT_TRUE(sword);
  engine::GameObject* item =
      engine::Instantiate(*sword, engine::Vec3{1, 2, 0}, std::nullopt, pack->transform());
  auto* item2 = item->GetComponent<game::Item2>();
  auto* move = item->GetComponent<game::ItemMovement>();
  ASSERT_TRUE(item2 && move);
  // A cost set by hand on the item, so that a load that only made the item from its template again
  // would fail.
  item2->cost = 33;
  auto modifier = std::make_shared<game::Item2::Modifier>();
  modifier->name = "whetstone";
  modifier->length = game::Item2::Modifier::Length::forCombat;
  modifier->triggerKey = "t7";          // transient
  modifier->replaceXOverrideValue = 4;  // transient
  modifier->origin = "Whetstone";
  item2->appliedModifiers.push_back(modifier);
  ASSERT_FALSE(item2->costs.empty()) << "the sword's template has a cost";
  item2->costs[0]->currentValue = 9;  // transient
  item2->costs[0]->source = "Curse";  // transient
  auto mark = std::make_shared<game::Item2::ItemStatusEffect>();
  mark->num = 2;
  mark->source = "Spider";  // transient
  item2->activeItemStatusEffects.push_back(mark);
  auto uses = std::make_shared<game::Item2::LimitedUses>();
  uses->value = 3;
  uses->currentValue = 1;  // transient
  // Replaces the limits from the template with one that has 1 of 3 uses left.
  item2->usesLimits = {uses};
  move->returnsToOutOfInventoryPosition = true;
  move->outOfInventoryPosition = {4, -2, 0};
  engine::GameObject* cell = pack->transform()->GetChild(0)->gameObject();
  auto* square = cell->AddComponent<game::GridSquare>();
  square->isRunic = true;
  // A switched-off component, to show that the enabled flag is stored as well as the fields.
  square->SetEnabled(false);
  engine::GameObject* roomA = rooms->transform()->GetChild(0)->gameObject();
  auto* event =
      engine::GameObject::Create("Event", roomA->transform())->AddComponent<game::DungeonEvent>();
  event->AddEventProperty(game::DungeonEvent::EventProperty::Type::finished, 2);
  SaveNow();

  // Removed at once and not at the end of the frame, so a sword found after the load must come
  // from the file.
  engine::DestroyImmediate(item);
  square->isRunic = false;
  square->SetEnabled(true);
  event->eventProperties.clear();
  LoadNow(0);

  ASSERT_EQ(pack->transform()->childCount(), 2u);
  // The cell was the first child and the sword was added second; the order of children is kept.
  engine::GameObject* back = pack->transform()->GetChild(1)->gameObject();
  auto* item2Back = back->GetComponent<game::Item2>();
  auto* moveBack = back->GetComponent<game::ItemMovement>();
  ASSERT_TRUE(item2Back && moveBack) << "the item is made from its template again";
  EXPECT_EQ(item2Back->cost, 33);
  ASSERT_EQ(item2Back->appliedModifiers.size(), 1u);
  EXPECT_EQ(item2Back->appliedModifiers[0]->name, "whetstone");
  EXPECT_EQ(item2Back->appliedModifiers[0]->length, game::Item2::Modifier::Length::forCombat);
  EXPECT_EQ(item2Back->appliedModifiers[0]->triggerKey, "") << "transient";
  EXPECT_EQ(item2Back->appliedModifiers[0]->replaceXOverrideValue, game::kUnset) << "transient";
  EXPECT_EQ(item2Back->appliedModifiers[0]->origin, "Whetstone") << "the giver decides removal";
  ASSERT_FALSE(item2Back->costs.empty());
  EXPECT_NE(item2Back->costs[0]->currentValue, 9) << "transient: worked out again";
  EXPECT_EQ(item2Back->costs[0]->source, "") << "transient";
  ASSERT_EQ(item2Back->activeItemStatusEffects.size(), 1u);
  EXPECT_EQ(item2Back->activeItemStatusEffects[0]->num, 2);
  EXPECT_EQ(item2Back->activeItemStatusEffects[0]->source, "") << "transient";
  ASSERT_EQ(item2Back->usesLimits.size(), 1u);
  EXPECT_EQ(item2Back->usesLimits[0]->value, 3.f);
  // Unlike the currentValue of a cost, this one comes back: 1 and not the full 3, so a reload does
  // not refill the item.
  EXPECT_EQ(item2Back->usesLimits[0]->currentValue, 1.f) << "uses left survive a reload";
  EXPECT_TRUE(moveBack->returnsToOutOfInventoryPosition);
  EXPECT_EQ(moveBack->outOfInventoryPosition, (engine::Vec3{4, -2, 0}));
  // The cell is looked up again because the load replaced it; the old pointer named square is no
  // longer valid.
  auto* squareBack = pack->transform()->GetChild(0)->gameObject()->GetComponent<game::GridSquare>();
  ASSERT_TRUE(squareBack);
  EXPECT_TRUE(squareBack->isRunic);
  EXPECT_FALSE(squareBack->enabled());
  auto* eventBack = rooms->transform()
                        ->GetChild(0)
                        ->GetChild(0)
                        ->gameObject()
                        ->GetComponent<game::DungeonEvent>();
  ASSERT_TRUE(eventBack);
  ASSERT_EQ(eventBack->eventProperties.size(), 1u);
  EXPECT_EQ(eventBack->eventProperties[0].value, 2);
}

// The fields of the level-up manager, the player, the floor generator and the run variants that
// the file holds outside the four whole objects, and the links inside the rooms and the token.
TEST_F(RunSave, LevelUpFloorAndRunVariantStateComesBack) {
  std::vector<std::string> errors;
  auto block = [&](const char* name) {
    // A template with nothing but a name is enough here, as the save refers to the chosen blocks
    // by name.
    return engine::Template::Create(std::string("test/") + name + ".json",
                                    nlohmann::json{{"name", name}}, errors);
  };
  auto* levelUp = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  // Two templates share a name: a saved choice of that name brings both back.
  levelUp->gridBlockPrefabs = {block("Ell"), block("Tee"), block("Ell"), block("Bar")};
  ASSERT_TRUE(errors.empty());
  // Tee and the first Ell are chosen. After the load the list has three entries, Tee, the first
  // Ell and the second Ell, because the name Ell fits two templates.
  levelUp->chosenBlockPrefabs = {levelUp->gridBlockPrefabs[1], levelUp->gridBlockPrefabs[0]};
  levelUp->spacesSaved = 3;
  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<game::DungeonSpawner>();
  spawner->SetDungeonPropertyValue(game::DungeonSpawner::DungeonProperty::Type::forgesSpawned, 2);
  spawner->SetDungeonPropertyString(game::DungeonSpawner::DungeonProperty::Type::chosenBoss,
                                    "Golem");
  for (game::Zone zone : {game::Zone::dungeon, game::Zone::deepCave}) {
    auto level = std::make_shared<game::DungeonLevel>();
    level->zone = zone;
    spawner->dungeonLevels.push_back(level);
  }
  // Two stops with one zone each, so zone number 1 stands for deepCave, the level chosen in the
  // next line.
  gm->zonesPlayList = {{{game::Zone::dungeon}}, {{game::Zone::deepCave}}};
  gm->dungeonLevel = spawner->dungeonLevels[1];
  gm->dungeonLevel->currentFloor = game::DungeonLevel::Floor::second;
  gm->zoneNumber = 1;
  gm->cursesSkipped = 4;
  auto* runs = engine::GameObject::Create("Runs")->AddComponent<game::RunTypeManager>();
  runs->standardRunType = std::make_shared<game::RunType>();
  // The run has no variant; the load must put the standard run type in its place, even though a
  // variant is set before the load.
  runs->runType = nullptr;
  player->level = -1;
  engine::GameObject* roomB = rooms->transform()->GetChild(1)->gameObject();
  auto* roomScript = roomB->AddComponent<game::DungeonRoom>();
  auto* exit =
      engine::GameObject::Create("Exit", roomB->transform())->AddComponent<game::DungeonEvent>();
  exit->doorNumber = 2;
  // A link from the token to a room. The two lie in different saved objects, so the load has to
  // find the room again among the new ones.
  tokenScript->room = roomScript;
  SaveNow();

  levelUp->chosenBlockPrefabs = {levelUp->gridBlockPrefabs[3]};
  levelUp->spacesSaved = 0;
  spawner->ClearProperties();
  runs->runType = std::make_shared<game::RunType>();
  player->level = 4;
  tokenScript->room = nullptr;
  // Points the director at the wrong level and, below, moves the right one to the boss floor. Both
  // the choice of level and its floor must therefore come from the file.
  gm->dungeonLevel = spawner->dungeonLevels[0];
  spawner->dungeonLevels[1]->currentFloor = game::DungeonLevel::Floor::boss;
  gm->zoneNumber = 0;
  gm->cursesSkipped = 0;
  LoadNow(0);

  EXPECT_EQ(gm->dungeonLevel, spawner->dungeonLevels[1]) << "the saved zone is set up again";
  EXPECT_EQ(gm->dungeonLevel->currentFloor, game::DungeonLevel::Floor::second);
  EXPECT_EQ(gm->zoneNumber, 1);
  EXPECT_EQ(gm->cursesSkipped, 4);

  EXPECT_EQ(player->level, -1) << "a run saved before its first level-up still gets that reward";
  const std::vector<std::shared_ptr<engine::Template>> chosen = {
      levelUp->gridBlockPrefabs[1], levelUp->gridBlockPrefabs[0], levelUp->gridBlockPrefabs[2]};
  EXPECT_EQ(levelUp->chosenBlockPrefabs, chosen);
  EXPECT_EQ(levelUp->spacesSaved, 3);
  // These links are not fields the test has set; the load points the level-up manager at the
  // backpack and the spawner at the token.
  EXPECT_EQ(levelUp->inventoryParent.Get(), pack->transform());
  EXPECT_EQ(spawner->player.Get(), token);
  EXPECT_EQ(
      spawner->GetDungeonPropertyValue(game::DungeonSpawner::DungeonProperty::Type::forgesSpawned),
      2);
  EXPECT_EQ(
      spawner->GetDungeonPropertyString(game::DungeonSpawner::DungeonProperty::Type::chosenBoss),
      "Golem");
  EXPECT_EQ(runs->runType, runs->standardRunType) << "a run without a variant is a standard one";
  // The settings object must name the same run type as the manager.
  EXPECT_EQ(settings->runType, runs->standardRunType);
  engine::GameObject* roomBack = rooms->transform()->GetChild(1)->gameObject();
  auto* exitBack =
      roomBack->transform()->GetChild(0)->gameObject()->GetComponent<game::DungeonEvent>();
  ASSERT_TRUE(exitBack);
  EXPECT_EQ(exitBack->doorNumber, 2);
  EXPECT_EQ(tokenScript->room.Get(), roomBack->GetComponent<game::DungeonRoom>())
      << "the token stands in the same room of the new floor objects";
}

TEST_F(RunSave, AResumedRunTakesBackItsOwnCharacterAndCostume) {
  auto character = [](game::CharacterName name, int xp) {
    auto c = std::make_shared<game::Character>();
    c->characterName = name;
    c->defaultBagSize = {2, 2};
    // One controller for each costume, picked by the costume number, so number 1 has to give the
    // second.
    c->animatorControllers = {std::make_shared<engine::AnimatorController>(),
                              std::make_shared<engine::AnimatorController>()};
    game::Character::LevelUp level;
    level.xpRequired = xp;
    level.rewards.push_back(std::make_shared<game::Character::LevelUp::Reward>());
    level.rewards.back()->rewardValue = 1;
    c->levelUps = {level};
    return c;
  };
  // The default character; the test tells it from the played one by the object itself, so the two
  // must be separate objects.
  const auto purse = character(game::CharacterName::Purse, 3);
  player->characterProperties = {purse};
  player->animator = player->gameObject()->AddComponent<engine::Animator>();
  // The Satchel has no number in the menu: a run of it saves the number -1.
  for (game::CharacterName played :
       {game::CharacterName::Tote, game::CharacterName::CR8, game::CharacterName::Satchel}) {
    // Names the character in a failure message, since the same checks run for three of them.
    SCOPED_TRACE(
        EnumInfoOf(static_cast<game::CharacterName*>(nullptr)).NameOf(int(played))->c_str());
    const auto own = character(played, 5);
    player->characterProperties = {purse, own};
    settings->character = played;
    // For the Satchel the number says too little: SetCharacterFromNumber does not turn -1 into it.
    // The load must get the character from something else in the file.
    settings->characterNumber = game::Singleton::NumberOf(played);
    settings->costumeNumber = 1;
    player->ChoseCharacter();
    SaveNow();

    // The scene comes up again with its default character, as it does before a load.
    settings->characterNumber = 0;
    settings->costumeNumber = 0;
    // Number 0 gives Purse, and ChoseCharacter then picks the entry of characterProperties that
    // belongs to it.
    settings->SetCharacterFromNumber();
    player->ChoseCharacter();
    // Makes sure that the default character is really in place; otherwise the checks after the
    // load would pass without the load doing anything.
    ASSERT_EQ(player->chosenCharacter, purse);
    LoadNow(0);

    EXPECT_EQ(settings->character, played);
    EXPECT_EQ(player->characterName, played);
    EXPECT_EQ(player->chosenCharacter, own) << "the level table and footprints are the default's";
    EXPECT_EQ(player->animator->controller(), own->animatorControllers[1])
        << "the saved costume is not worn";
  }
}

TEST_F(RunSave, TheLoadRebindsTheNewObjectsToTheManagersThatUseThem) {
  // The backpack's frame: top, left, right, bottom and background, then a decal.
  auto* frame = engine::GameObject::Create("Frame", pack->transform());
  frame->AddComponent<game::ModularBackpack>();
  // The order is the point: the level-up manager's sprites are found by their place among the
  // children, 0 to 4. The decal at 5 belongs to none of them.
  for (const char* piece : {"Top", "Left", "Right", "Bottom", "Background", "Decal"})
    engine::GameObject::Create(piece, frame->transform())->AddComponent<engine::SpriteRenderer>();
  auto* levelUp = engine::GameObject::Create("LevelUp")->AddComponent<game::LevelUpManager>();
  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<game::DungeonSpawner>();
  // An event far from every room: no path leads there.
  engine::GameObject* roomA = rooms->transform()->GetChild(0)->gameObject();
  roomA->transform()->SetPosition({30, 30, 0});
  engine::GameObject::Create("Far", roomA->transform())->AddComponent<game::DungeonEvent>();
  std::vector<std::string> errors;
  save->footstepPrefab =
      engine::Template::Create("test/Step.json", nlohmann::json{{"name", "Step"}}, errors);
  ASSERT_TRUE(errors.empty());
  SaveNow();
  // Cleared so that the check below proves that the load sets it.
  spawner->roomsParent = nullptr;
  LoadNow(0);

  ASSERT_EQ(pack->transform()->childCount(), 2u);
  const engine::Transform* frameBack = pack->transform()->GetChild(1);
  ASSERT_TRUE(frameBack->gameObject()->GetComponent<game::ModularBackpack>());
  // Fetches the sprite of the new frame's child at the given place; the sprites of the old frame
  // are gone.
  auto piece = [&](size_t i) {
    return frameBack->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>();
  };
  EXPECT_EQ(levelUp->topBackpackSprite.Get(), piece(0));
  EXPECT_EQ(levelUp->leftBackpackSprite.Get(), piece(1));
  EXPECT_EQ(levelUp->rightBackpackSprite.Get(), piece(2));
  EXPECT_EQ(levelUp->bottomBackpackSprite.Get(), piece(3));
  EXPECT_EQ(levelUp->backgroundBackpackSprite.Get(), piece(4));
  EXPECT_EQ(spawner->roomsParent.Get(), rooms->transform());
  EXPECT_EQ(tokenScript->footStepPrefab, save->footstepPrefab);
  // This is the only event in the scene, so a search by type finds it without a name.
  auto* far = engine::World::FindObjectOfType<game::DungeonEvent>();
  ASSERT_TRUE(far);
  auto* look = far->gameObject()->GetComponent<engine::Animator>();
  ASSERT_TRUE(look);
  // The load must work out which events the token can reach; the look of an event with no path to
  // it is switched off.
  EXPECT_FALSE(look->enabled()) << "the token's reachable events were not marked";

  // A save manager without a footprint template leaves the token's own.
  const auto own = tokenScript->footStepPrefab =
      engine::Template::Create("test/Own.json", nlohmann::json{{"name", "Own"}}, errors);
  save->footstepPrefab = nullptr;
  SaveNow();
  LoadNow(0);
  EXPECT_EQ(tokenScript->footStepPrefab, own);
}

TEST_F(RunSave, TheSaveCheckRefusesWithItsMessage) {
  struct Case {
    const char* expected;
    void (*arrange)(RunSave&);
  };
  // The first case refuses nothing and proves that the fixture's scene can be saved, so each later
  // refusal comes from what its arrange function changes. The functions capture nothing, which
  // lets them be plain function pointers, and so they get the fixture as an argument.
  const Case cases[] = {
      {"", [](RunSave&) {}},
      {"busy", [](RunSave& t) { t.save->isSavingOrLoading = true; }},
      {"gm2",
       [](RunSave& t) {
         engine::GameObject* combat = engine::GameObject::Create("Combat");
         engine::GameObject::Create("Enemy", combat->transform());
         engine::GameObject::Create("Enemy", combat->transform());
         t.gm->combatVisualTransform = combat->transform();
       }},
      {"gm3", [](RunSave& t) { t.gm->inventoryPhase = game::GameManager::InventoryPhase::choose; }},
      {"gm3", [](RunSave& t) { t.gm->limitedItemReorganize = true; }},
      {"gm3",
       [](RunSave&) {
         auto* flow = engine::GameObject::Create("Flow")->AddComponent<game::GameFlowManager>();
         flow->battlePhase = game::GameFlowManager::BattlePhase::playerTurn;
       }},
      {"gm4",
       [](RunSave&) {
         auto* tutorial =
             engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
         // The state done still refuses a save; the undo step below uses trulyDone, which allows
         // it.
         tutorial->tutorialSequence = game::TutorialManager::TutorialSequence::done;
       }},
      {"gm5", [](RunSave& t) { t.tokenScript->isMoving = true; }},
  };
  for (const Case& c : cases) {
    c.arrange(*this);
    // SaveRefusal only returns the key of the reason, or an empty text when a save is possible.
    // CanSave uses the same rules and also tells the player.
    EXPECT_EQ(save->SaveRefusal(), c.expected);
    engine::Log::StartCapture();
    EXPECT_EQ(save->CanSave(), std::string(c.expected).empty());
    const std::vector<std::string> lines = engine::Log::StopCapture();
    // The busy case has no message for the player, and the empty case has nothing to show.
    if (std::string(c.expected) != "busy" && *c.expected) {
      EXPECT_EQ(Count(lines, c.expected), 1) << c.expected << " is shown";
    }
    // Undo for the next case.
    save->isSavingOrLoading = false;
    // The objects the cases created stay in the scene, so their effect is undone instead. A
    // condition left over could otherwise answer in place of the one a later case sets.
    gm->combatVisualTransform = nullptr;
    gm->inventoryPhase = game::GameManager::InventoryPhase::open;
    gm->limitedItemReorganize = false;
    tokenScript->isMoving = false;
    for (auto* flow : engine::World::FindObjectsOfType<game::GameFlowManager>())
      flow->battlePhase = game::GameFlowManager::BattlePhase::outOfBattle;
    for (auto* tutorial : engine::World::FindObjectsOfType<game::TutorialManager>())
      tutorial->tutorialSequence = game::TutorialManager::TutorialSequence::trulyDone;
  }
}

TEST_F(RunSave, ASaveTakesTheCircuitsChargesAwaySoNoneIsStored) {
  auto* circuit = engine::GameObject::Create("Circuit")->AddComponent<game::CR8Manager>();
  circuit->isRunning = true;
  // The charge lies inside the backpack, one of the objects saved whole, so it would reach the
  // file if the save did not remove it first.
  engine::GameObject::Create("Charge", pack->transform())->AddComponent<game::EnergyBall>();
  SaveNow();
  EXPECT_FALSE(circuit->isRunning);
  EXPECT_EQ(engine::World::FindObjectOfType<game::EnergyBall>(true), nullptr);
  // Reads the stored backpack itself, because a load could drop a stray charge and hide that it
  // had been written.
  const std::string stored =
      engine::SaveFile::Open(SaveManager::SettingsOf(0)).JsonAt("backpack")->dump();
  EXPECT_EQ(stored.find("EnergyBall"), std::string::npos);
}

TEST_F(RunSave, TwoSavesInOneFrameWriteOnce) {
  // The disk's step count so far; the loop below starts there and leaves out the steps of the
  // setup.
  const int before = disk.steps();
  engine::Log::StartCapture();
  save->StartRoutine(save->Save(nullptr, "Game Saved"));
  // Both routines are started before a frame runs. The second must end without writing, without a
  // message and without a line in the history.
  save->StartRoutine(save->Save(nullptr, "Game Saved"));
  e.Step(40);
  const std::vector<std::string> lines = engine::Log::StopCapture();
  EXPECT_EQ(Count(lines, "gm41"), 1);
  int renames = 0;
  // Putting a slot in place takes one rename, so the number of renames is the number of slots
  // written.
  for (size_t i = size_t(before); i < disk.stepLog().size(); ++i)
    if (disk.stepLog()[i].rfind("rename", 0) == 0) ++renames;
  EXPECT_EQ(renames, 1);
  EXPECT_EQ(stats->gamesSavedandLoaded.size(), 1u);
}

// A save that fails or is killed at any step of its commit: the slot then holds the previous
// complete save or the new one, never neither and never a mix, and the player hears of it.
TEST_F(RunSave, AFaultAtAnyStepOfTheCommitKeepsAWholeSave) {
  gm->floor_ = 1;
  SaveNow();
  // The whole file with floor 1, kept as bytes so that it can be put back before each fault.
  const std::string old = *disk.FileContent("/data/kvbRun0.sav");
  gm->floor_ = 2;
  // Count the steps of one save's commit.
  const int start = disk.steps();
  SaveNow();
  // The number of disk steps of a save that succeeds. The loop below breaks each of them in turn,
  // so it covers a longer commit without being changed.
  const int commitSteps = disk.steps() - start;
  ASSERT_GT(commitSteps, 3);
  const std::string fresh = *disk.FileContent("/data/kvbRun0.sav");

  for (engine::MemoryFileLayer::Fault fault :
       {engine::MemoryFileLayer::Fault::Crash, engine::MemoryFileLayer::Fault::DiskFull}) {
    for (int k = 0; k < commitSteps; ++k) {
      // Each round starts from the old slot, whatever the round before left there.
      disk.PutFile("/data/kvbRun0.sav", old);
      gm->floor_ = 2;
      // Faults are set by the disk's running step number, so k is added to the steps already done:
      // with 40 steps done, k=2 breaks step 42.
      const size_t faultStep = size_t(disk.steps() + k);
      disk.FailAtStep(int(faultStep), fault);
      const std::vector<std::string> lines = SaveNow();
      // The log entry of the broken step, or an empty text if the save never got that far.
      const std::string step =
          faultStep < disk.stepLog().size() ? disk.stepLog()[faultStep] : std::string();
      // What counts is what the disk holds after a restart, so the content is read only after
      // this.
      disk.Restart();
      const std::optional<std::string> after = disk.FileContent("/data/kvbRun0.sav");
      ASSERT_TRUE(after.has_value()) << "fault at commit step " << k;
      EXPECT_TRUE(*after == old || *after == fresh) << "fault at commit step " << k;
      // Opening the file as well shows that it can be read: floor 1 is the old save, floor 2 the
      // new one, and -1 would mean the value is gone.
      const int floor = engine::SaveFile::Open(SaveManager::SettingsOf(0)).Get("floor", -1);
      EXPECT_TRUE(floor == 1 || floor == 2);
      // A failed sync of the folder after the rename counts as saved: the new slot is in place
      // for as long as the power stays on.
      if (*after == old && step.rfind("sync folder", 0) != 0) {
        // A full disk has a message of its own, as the player can do something about it; the other
        // fault gives the general one.
        const char* told =
            fault == engine::MemoryFileLayer::Fault::DiskFull ? "saveDiskFull" : "saveWriteFailed";
        EXPECT_EQ(Count(lines, told), 1) << "fault at commit step " << k << ": " << step;
        EXPECT_EQ(Count(lines, "gm18"), 0) << "fault at commit step " << k;
        EXPECT_EQ(Count(lines, "gm41"), 0) << "fault at commit step " << k;
      }
      // A failed save must release the flag itself, or the next round would be refused as busy.
      EXPECT_FALSE(save->isSavingOrLoading);
    }
  }
}

// The watchdog frees the flag only when the save it watches ended without finishing.
TEST_F(RunSave, TheWatchdogWaitsForASlowSaveAndFreesAStoppedOne) {
  // A save held back past 1.5 s by a long frame still finishes, with one message and no "gm18".
  engine::Log::StartCapture();
  save->StartRoutine(save->Save(nullptr, "Game Saved"));
  e.Step(1);
  e.Step(1, 2.0f);  // one very slow frame: the watchdog's time is over while the save runs
  e.Step(40);
  std::vector<std::string> lines = engine::Log::StopCapture();
  EXPECT_EQ(Count(lines, "gm18"), 0);
  EXPECT_EQ(Count(lines, "gm41"), 1);
  EXPECT_FALSE(save->isSavingOrLoading);

  // A save stopped before it finished (as a failure inside it would): the watchdog reports
  // and the next save is possible.
  engine::Log::StartCapture();
  const engine::RoutineHandle stopped = save->StartRoutine(save->Save(nullptr, "Game Saved"));
  e.Step(2);
  save->StopRoutine(stopped);
  // Stopping a routine skips the rest of it, including the line that clears the flag. Without the
  // watchdog no further save would be possible.
  EXPECT_TRUE(save->isSavingOrLoading);
  e.Step(100);
  lines = engine::Log::StopCapture();
  EXPECT_EQ(Count(lines, "gm18"), 1);
  EXPECT_FALSE(save->isSavingOrLoading);
}

TEST_F(RunSave, AnUnreadableSlotChangesNothingAndGoesBack) {
  // Slot 6 gets bytes that are no save file, slot 7 gets nothing at all and slot 8 a proper file
  // that lacks the run's main objects.
  disk.PutFile("/data/kvbRun6.sav", "PDSV not really a save");
  {
    // Whole and readable, but without the run's floor, token and backpack.
    engine::SaveFile file = engine::SaveFile::Create(SaveManager::SettingsOf(8));
    file.Set("floor", 3);
    file.Commit();
  }
  // A value of the running game that a load would overwrite, as the default scene has another.
  player->stats->health = 12;
  for (int slot : {6, 7, 8}) {  // damaged, missing, incomplete
    const std::vector<std::string> lines = LoadNow(slot);
    EXPECT_EQ(Count(lines, "loadIncomplete"), slot == 8 ? 1 : 0) << "slot " << slot;
    // The slot is judged before the scene is touched, so the two rooms and the player's health are
    // still there after the refusal.
    EXPECT_EQ(rooms->transform()->childCount(), 2u) << "slot " << slot;
    EXPECT_EQ(player->stats->health, 12);
    EXPECT_FALSE(save->isSavingOrLoading);
    EXPECT_EQ(Count(lines, "can't be loaded"), 1);
    EXPECT_EQ(Count(lines, "gm40"), 0);
  }
}

// A slot that holds whole objects the scene can't take back loads the rest and names what is
// missing, instead of saying "Game loaded".
TEST_F(RunSave, ASlotLoadedWithProblemsSaysWhatDidNotComeBack) {
  SaveNow();
  {
    engine::SaveFile file = engine::SaveFile::Open(SaveManager::SettingsOf(0));
    nlohmann::ordered_json backpack = *file.JsonAt("backpack");
    // An unknown key makes the stored backpack unusable while the file around it stays whole, so
    // the load goes on with the other parts.
    backpack["noSuchKey"] = 1;
    file.SetJson("backpack", backpack);
    file.Commit();
  }
  const std::vector<std::string> lines = LoadNow(0);
  EXPECT_EQ(Count(lines, "gm40"), 0);
  ASSERT_EQ(Count(lines, "loadPartial"), 1);
  // The message has to name the backpack and must not name the token, which did come back.
  for (const std::string& line : lines)
    if (line.find("loadPartial") != std::string::npos) {
      EXPECT_NE(line.find(game::LanguageManager::TextOf("loadPartBackpack")), std::string::npos)
          << line;
      EXPECT_EQ(line.find(game::LanguageManager::TextOf("loadPartToken")), std::string::npos)
          << line;
    }
  EXPECT_FALSE(save->isSavingOrLoading);
}

TEST_F(RunSave, AReadableFileWithOnlyTheRunsCoreLoadsTheDefaults) {
  SaveNow();
  {
    const engine::SaveFile saved = engine::SaveFile::Open(SaveManager::SettingsOf(0));
    engine::SaveFile file = engine::SaveFile::Create(SaveManager::SettingsOf(2));
    // These three objects are the least a slot must hold to be loaded; slot 8 in the test of
    // unreadable slots lacks them and is refused.
    for (const char* key : {"dungeon", "dungeonPlayer", "backpack"})
      file.SetJson(key, *saved.JsonAt(key));
    file.Set("analyticsSent", true);
    // The play list set below has two entries, so 7 points at nothing and the load falls back to
    // zone 0.
    file.Set("zoneNumber", 7);  // past the end of the play list
    file.Commit();
  }
  gm->zonesPlayList = {{{game::Zone::dungeon}}, {{game::Zone::deepCave}}};
  gm->zoneNumber = 1;
  gm->cursesSkipped = 3;
  // None of the values set here is a default, so the checks below show that a missing key puts the
  // default back and does not leave the value of the running game.
  player->stats->maxHealth = 70;
  player->stats->health = 9;
  gm->floor_ = 4;
  const std::vector<std::string> lines = LoadNow(2);
  EXPECT_EQ(Count(lines, "gm40"), 1);
  EXPECT_EQ(player->stats->maxHealth, 40);
  EXPECT_EQ(player->stats->health, 40);
  EXPECT_EQ(gm->floor_, 0);
  EXPECT_EQ(gm->zoneNumber, 0);
  EXPECT_EQ(gm->cursesSkipped, 0);
  EXPECT_TRUE(settings->analyticsSent);
  // The file copied the backpack with its one cell, and the load neither doubles nor drops it.
  EXPECT_EQ(pack->transform()->childCount(), 1u) << "objects the file lacks stay as they are";
}

TEST_F(RunSave, SaveAndQuitWaitsForARunningSave) {
  save->StartRoutine(save->Save(nullptr, "Game Saved"));
  // Two frames in, the first save is under way and holds the busy flag when the second request
  // comes.
  e.Step(2);
  const int before = disk.steps();
  engine::Log::StartCapture();
  save->StartRoutine(save->SaveAndQuit(false));  // the check sees the busy flag only
  e.Step(100);
  const std::vector<std::string> lines = engine::Log::StopCapture();
  // The capture starts after the first save has begun but before its message, so it sees both.
  EXPECT_EQ(Count(lines, "gm41"), 2) << "the running save and then its own";
  EXPECT_GT(disk.steps(), before);
  EXPECT_EQ(stats->gamesSavedandLoaded.size(), 2u);
}

TEST_F(RunSave, DeleteSaveRemovesTheSlotAndAMissingOneIsNoError) {
  SaveNow();
  ASSERT_TRUE(SlotExists(0));
  EXPECT_TRUE(SaveManager::DeleteSave(0));
  EXPECT_FALSE(SlotExists(0));
  // The picture goes together with its slot, so no picture is left beside an empty one.
  EXPECT_FALSE(std::filesystem::exists(SaveManager::ScreenshotPath(0)));
  // Deleting a slot that is already gone also returns true.
  EXPECT_TRUE(SaveManager::DeleteSave(0));
}

TEST_F(RunSave, TheSlotPictureIsTheCaptureWithoutItsBorders) {
  engine::Screen::SetDeviceSize(1080, 1920);
  SaveNow();
  ASSERT_TRUE(std::filesystem::exists(SaveManager::ScreenshotPath(0)));
  std::shared_ptr<engine::Sprite> sprite = SaveManager::LoadImage(0);
  ASSERT_TRUE(sprite);
  // The border is 100 on the left and right and 50 at the top and bottom: 1080-200=880 wide and
  // 1920-100=1820 high.
  EXPECT_EQ(sprite->rect, (engine::Rect{100, 50, 880, 1820}));
  EXPECT_EQ(sprite->pivot, (engine::Vec2{0, 0}));

  EXPECT_FALSE(SaveManager::LoadImage(9)) << "no picture";
  // Something exists at the path but is no file, so a test for existence alone would not be
  // enough.
  std::filesystem::create_directories(SaveManager::ScreenshotPath(8));
  EXPECT_FALSE(SaveManager::LoadImage(8)) << "a folder in the picture's place";
  // Taking the borders off would leave 150-200=-50 by 90-100=-10, so there is no picture to cut
  // out and the result is null.
  engine::Screen::SetDeviceSize(150, 90);
  SaveNow();
  EXPECT_FALSE(SaveManager::LoadImage(0)) << "smaller than its crop";
}

// The picture is committed first: when it can't be put in place the slot is not written either, so
// a slot never stands beside an older picture; and the player is told the save failed.
TEST_F(RunSave, ThePictureIsCommittedBeforeTheSlot) {
  const std::string picture = SaveManager::ScreenshotPath(0);
  // A folder that is not empty takes the picture's path, so the finished picture can't be moved
  // there.
  std::filesystem::create_directories(picture + "/held");
  std::vector<std::string> lines = SaveNow();
  EXPECT_FALSE(SlotExists(0));
  EXPECT_EQ(Count(lines, "saveWriteFailed"), 1);
  EXPECT_EQ(Count(lines, "gm41"), 0);
  EXPECT_TRUE(stats->gamesSavedandLoaded.empty()) << "no line for a save that did not happen";

  std::filesystem::remove_all(picture);
  // With the obstacle gone the same manager saves normally, so the failure has left no flag set
  // behind it.
  lines = SaveNow();
  EXPECT_EQ(Count(lines, "gm41"), 1);
  EXPECT_TRUE(SlotExists(0));
  EXPECT_TRUE(std::filesystem::is_regular_file(picture));
  // The temporary file has become the picture and does not stay beside it.
  EXPECT_FALSE(std::filesystem::exists(picture + ".tmp"));
}

}  // namespace
