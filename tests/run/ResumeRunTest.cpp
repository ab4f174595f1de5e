// A run ended as a kill would, just after the save of its floor change, and resumed in a new
// engine: it plays on exactly as the same run played without the interruption. Floors change
// through the run director's floor change, which builds the floor and saves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Loading.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/save/MemoryFileLayer.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "program/RunDigest.h"
#include "progression/Player.h"
#include "progression/PlayerStatTracking.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

using game::DungeonLevel;
using game::SaveManager;
using Floor = DungeonLevel::Floor;

namespace {

engine::EngineOptions ContentOptions() {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  return o;
}

// One process of the game: an engine and a game scene with the shipped map, a backpack, the
// statistics, the player and the run director. The slot files live on `disk`, which outlives it.
class Process {
 public:
  explicit Process(const engine::SaveFolder& folder) : e(ContentOptions()) {
    SaveManager::slotFolder = &folder;
    settings = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    engine::GameObject::Create("Text")->AddComponent<game::LanguageManager>();
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto map = engine::AssetDatabase::Load<engine::Template>("templates/dungeon/Map.json");
    spawner = map ? engine::Instantiate(*map)->GetComponent<game::DungeonSpawner>() : nullptr;
    if (!spawner) return;
    gm->dungeonLevel = spawner->GetDungeonLevel(game::Zone::dungeon);
    spawner->player->SetTag("DungeonPlayer");
    token = spawner->player->GetComponent<game::DungeonPlayer>();
    pack = engine::GameObject::Create("Pack");
    pack->SetTag("Inventory");
    engine::GameObject::Create("Cell", pack->transform());
    engine::GameObject* statsObject = engine::GameObject::Create("Stats");
    statsObject->SetTag("PlayerStatTracker");
    stats = statsObject->AddComponent<game::PlayerStatTracking>();
    engine::GameObject* playerObject = engine::GameObject::Create("Player");
    player = playerObject->AddComponent<game::Player>();
    player->stats = engine::GameObject::Create("Status")->AddComponent<game::Status>();
    player->stats->parent = playerObject;
    player->stats->maxHealth = 40;
    player->stats->health = 40;
    save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    gm->saveManager = save;
    gm->zonesPlayList = {{{game::Zone::dungeon}}, {{game::Zone::dungeon}}};
    engine::GameObject::Create("Loading")->AddComponent<game::Loading>();
    e.Step(1);
    gm->inventoryPhase = game::GameManager::InventoryPhase::open;
  }
  ~Process() { SaveManager::slotFolder = nullptr; }

  bool Ready() const { return spawner && gm->dungeonLevel && token; }

  // The run's first floor, as the tutorial director builds it.
  void BuildFirstFloor() {
    gm->floor_ = 0;
    gm->dungeonLevel->currentFloor = Floor::first;
    spawner->StartRoutine(spawner->SpawnChambers(0));
    e.Step(9);  // seven fixed steps, and the frame that frees the old floor
  }
  // Through the exit door: the card, the new floor, its save and back to the map.
  void GoDown() {
    gm->travelling = true;
    gm->StartRoutine(gm->NextLevel(0));
    for (int i = 0; i < 400 && gm->travelling; ++i) e.Step(1);
    EXPECT_FALSE(gm->travelling) << "the floor change ends";
    EXPECT_FALSE(save->isSavingOrLoading);
  }
  void Resume(int slot) {
    settings->saveNumber = slot;
    game::Loading::Show();
    save->StartRoutine(save->Load(slot));
    e.Step(120);
  }
  // Something that happens on every floor and draws from the generator.
  void Play(int hurt, int items) {
    player->stats->health -= hurt;
    player->experience += engine::Random::Range(1, 10);
    gm->cursesSkipped += 1;
    for (int i = 0; i < items; ++i)
      engine::GameObject::Create("Loot" + std::to_string(engine::Random::Range(0, 1000)),
                                 pack->transform());
  }

  // The run as the player sees it, and the generator's next draws, as a scripted run checks it.
  std::string Digest() const { return game::RunDigest::Describe(); }

  int Lines(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : stats->gamesSavedandLoaded) n += line.rfind(prefix, 0) == 0;
    return n;
  }

  engine::Engine e;
  game::Singleton* settings = nullptr;
  game::GameManager* gm = nullptr;
  game::DungeonSpawner* spawner = nullptr;
  game::DungeonPlayer* token = nullptr;
  engine::GameObject* pack = nullptr;
  game::PlayerStatTracking* stats = nullptr;
  game::Player* player = nullptr;
  SaveManager* save = nullptr;
};

TEST(ResumeRun, AKilledRunResumedFromItsSlotPlaysOnAsIfUninterrupted) {
  engine::MemoryFileLayer disk;
  const engine::SaveFolder folder{"/data", disk};
  // The first floor, a floor's play, the floor change with its save.
  auto toSecondFloor = [](Process& p) {
    engine::Random::InitState(2024);
    p.settings->saveNumber = 3;
    p.gm->zoneNumber = 1;  // the run is in its second play-list entry
    p.BuildFirstFloor();
    p.Play(6, 2);
    p.GoDown();
  };
  auto playOn = [](Process& p) {
    p.Play(9, 1);
    p.GoDown();
    p.Play(4, 1);
  };

  std::string uninterrupted;
  int uninterruptedLoads = 0;
  {
    Process p(folder);
    ASSERT_TRUE(p.Ready());
    toSecondFloor(p);
    playOn(p);
    uninterrupted = p.Digest();
    uninterruptedLoads = p.Lines("Loaded ");
  }

  std::string saved;
  {
    Process p(folder);
    ASSERT_TRUE(p.Ready());
    toSecondFloor(p);
    ASSERT_EQ(p.Lines("Saved "), 1);
    saved = p.Digest();
    // The process ends here, as a kill would: nothing more is written.
  }
  Process p(folder);
  ASSERT_TRUE(p.Ready());
  engine::Random::InitState(99);  // a new process starts with another generator state
  p.Resume(3);
  EXPECT_FALSE(p.save->isSavingOrLoading);
  EXPECT_FALSE(game::Loading::Inst()->gameObject()->activeSelf()) << "the load hides it";
  EXPECT_EQ(p.Digest(), saved) << "the slot holds the run as it stood at the floor change";
  playOn(p);
  const std::string resumed = p.Digest();

  EXPECT_EQ(resumed, uninterrupted);
  EXPECT_EQ(p.Lines("Loaded "), uninterruptedLoads + 1);
  EXPECT_NE(saved.find("floor 1 entry 1 curses skipped 1 gold 0 kind 3 zone 0"), std::string::npos)
      << "the save of the floor change holds the new floor: " << saved;
}

}  // namespace
