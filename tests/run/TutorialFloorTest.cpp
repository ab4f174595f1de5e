// The first run's guided floor on the shipped game scene, headless, with the run settings the
// introduction window leaves: the opening message, the chest, packing and turning the items, the
// map, the first battle won, and the exit to the next floor, with each step's pointer and hint.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Chest.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "progression/Player.h"
#include "progression/ReplacementText.h"
#include "progression/RunType.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "tests/run/ShippedScene.h"
#include "tests/run/ShippedScenePlay.h"

namespace {

using game::DungeonEvent;
using game::GameManager;
using game::ItemMovement;
using game::TutorialManager;
using BattlePhase = game::GameFlowManager::BattlePhase;
using EventType = DungeonEvent::DungeonEventType;
using Floor = game::DungeonLevel::Floor;
using Step = TutorialManager::TutorialSequence;

class TutorialFloor : public run_test::ShippedScenePlay {
 protected:
  TutorialFloor() : ShippedScenePlay("pd-tutorial-floor") {}
  void TearDown() override { engine::Log::StopCapture(); }

  // Plays pointer input given in screen points, then lets `frames` frames pass.
  void Play(const std::string& script, int frames) { run_test::PlayPointer(e, script, frames); }
  static std::string At(engine::Vec3 world) {
    const engine::Vec2 p = engine::Camera::main()->WorldToScreenPoint(world);
    return std::to_string(p.x) + " " + std::to_string(p.y);
  }
  void Click(engine::Vec3 world) { Play("tap " + At(world) + "\n", 10); }
  // Picks up whichever loose item lies on top at `grab`, as a player's finger does, drags it
  // until its centre is where `target` says for it and lets go there; the item carried.
  ItemMovement* PackTopItemAt(engine::Vec3 grab,
                              const std::function<engine::Vec3(ItemMovement*)>& target) {
    const engine::Vec3 lift = grab + engine::Vec3{0, 1.0f, 0};
    Play("down " + At(grab) + "\nmove " + At(lift) + "\n", 6);
    ItemMovement* carried = gm->draggingItem.Get();
    if (!carried) return nullptr;
    // The item keeps its offset from where the press began, and may ride a little above the
    // finger: the second move takes out whatever is left.
    engine::Vec3 drop = target(carried) + (grab - carried->startPosition);
    Play("move " + At(drop) + "\nwait 4\n", 6);
    drop = drop + (target(carried) - carried->transform()->position());
    Play("move " + At(drop) + "\nwait 4\nup " + At(drop) + "\n", 30);
    return carried;
  }

  ItemMovement* Loose(const std::string& name) {
    for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
      if (m->gameObject()->name().rfind(name, 0) == 0) return m;
    return nullptr;
  }
  std::string HintText() const {
    engine::GameObject* hint = gm->tutorialText2.Get();
    if (!hint || !hint->activeInHierarchy()) return "";
    if (auto* label = hint->GetComponentInChildren<engine::Label>()) return label->text;
    if (auto* label = hint->GetComponentInChildren<engine::WorldLabel>()) return label->text;
    return "";
  }
  // The English text of a key in the shipped text table (the game scene alone runs no text
  // service, so its labels show their keys); empty when the table lacks the key.
  static std::string EnglishOf(const std::string& key) {
    std::ifstream table(std::string(PD_SOURCE_DIR) + "/content/tables/game_dtl12n.tsv");
    for (std::string line; std::getline(table, line);)
      if (line.rfind(key + "\t", 0) == 0) {
        const size_t from = key.size() + 1;
        return line.substr(from, line.find('\t', from) - from);
      }
    return "";
  }
  static std::string TextUnder(engine::GameObject* object) {
    auto* text = object ? object->GetComponentInChildren<game::ReplacementText>(true) : nullptr;
    return text ? EnglishOf(text->key) : "";
  }
  bool Shown(const engine::Ref<engine::Transform>& t) const {
    return t && t->gameObject()->activeInHierarchy();
  }

  // The introduction window's start: character 0, both tutorials on, the standard run variant;
  // `change` may alter the settings first.
  void StartFirstRun(const std::function<void(game::Singleton&)>& change = {}) {
    auto* settings = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    settings->characterNumber = 0;
    settings->SetCharacterFromNumber();
    settings->doTutorial = true;
    settings->doUITutorial = true;
    settings->runType = engine::AssetDatabase::Load<game::RunType>("runtypes/Standard.json");
    ASSERT_TRUE(settings->runType);
    if (change) change(*settings);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(10);
    gm = GameManager::Instance.Get();
    tutorial = engine::World::FindObjectOfType<TutorialManager>();
    token = engine::World::FindObjectOfType<game::DungeonPlayer>();
    ASSERT_TRUE(gm && tutorial && token);
  }

  GameManager* gm = nullptr;
  TutorialManager* tutorial = nullptr;
  game::DungeonPlayer* token = nullptr;
};

TEST_F(TutorialFloor, TheFirstRunPlaysTheGuidedFloorToTheNextOne) {
  engine::Log::StartCapture();
  ASSERT_NO_FATAL_FAILURE(StartFirstRun());

  // The opening: the guided play type on the fixed rooms of the opening floor, the map on top
  // and the welcome message up; the backpack can't be brought up while it shows.
  EXPECT_EQ(tutorial->playType, TutorialManager::PlayType::tutorial);
  EXPECT_EQ(tutorial->tutorialSequence, Step::openingMessage);
  EXPECT_EQ(gm->dungeonLevel->currentFloor, Floor::intro);
  EXPECT_EQ(gm->viewingTop, GameManager::ViewingTop::map);
  ASSERT_TRUE(tutorial->tutorialEvent);
  EXPECT_TRUE(tutorial->tutorialEvent->activeSelf());
  EXPECT_NE(TextUnder(tutorial->tutorialEvent.Get()).find("Welcome to the delve"),
            std::string::npos);
  game::DungeonRoom* chestRoom = RoomWith(EventType::Chest);
  game::DungeonRoom* fightRoom = RoomWith(EventType::Enemy);
  game::DungeonRoom* exitRoom = RoomWith(EventType::Exit);
  ASSERT_TRUE(chestRoom && fightRoom && exitRoom) << "the room set is on the map";
  EXPECT_EQ(engine::World::FindObjectsOfType<game::DungeonRoom>().size(), 7u)
      << "only the tutorial's rooms";
  ASSERT_EQ(fightRoom->dungeonEvent->itemsToSpawn.size(), 1u);
  EXPECT_EQ(fightRoom->dungeonEvent->itemsToSpawn[0]->name(), "Slime")
      << "the opening floor's only group";
  EXPECT_TRUE(engine::World::FindObjectsOfType<game::Item2>().empty()) << "the pack starts empty";
  gm->ShowInventory();
  EXPECT_EQ(gm->viewingTop, GameManager::ViewingTop::map);

  // The message closes by itself; the marker then points just below the chest room.
  ASSERT_TRUE(StepUntil([&] { return tutorial->tutorialSequence == Step::moveToChest; }, 400));
  EXPECT_FALSE(tutorial->tutorialEvent->activeSelf());
  ASSERT_TRUE(Shown(tutorial->clickMe));
  const engine::Vec3 marker = tutorial->clickMe->position();
  const engine::Vec3 chestAt = chestRoom->transform()->position();
  EXPECT_NEAR(marker.x, chestAt.x, 0.01f);
  EXPECT_NEAR(marker.y, chestAt.y - 0.6f, 0.01f) << "the marker stands under the chest room";

  // To the chest: setting out hides the marker; on arrival the chest stands in the backpack
  // view with its hint.
  Walk(token, chestRoom);
  ASSERT_TRUE(StepUntil([&] { return tutorial->tutorialSequence == Step::organizeChest; }, 60));
  EXPECT_FALSE(Shown(tutorial->clickMe));
  game::Chest* chest = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        chest = engine::World::FindObjectOfType<game::Chest>();
        return chest && !token->isMoving;
      },
      600));
  e.Step(60);
  EXPECT_EQ(gm->viewingTop, GameManager::ViewingTop::inventory);
  ASSERT_TRUE(chest->text);
  EXPECT_TRUE(chest->text->activeSelf());
  EXPECT_EQ(TextUnder(chest->text.Get()), "Tap the chest to open it");
  gm->ShowMap();
  EXPECT_EQ(gm->viewingTop, GameManager::ViewingTop::inventory) << "no map while packing";

  // Opening it: the three starting items, the first one lying on its side, and the drag hint.
  Click(chest->transform()->position());
  ASSERT_TRUE(chest->isOpen);
  EXPECT_FALSE(chest->text);
  e.Step(200);
  ItemMovement* sword = Loose("Sword");
  ItemMovement* cap = Loose("LeatherCap");
  ItemMovement* tonic = Loose("EnergyTonic");
  ASSERT_TRUE(sword && cap && tonic);
  EXPECT_FLOAT_EQ(sword->transform()->localRotation(), 270) << "a quarter turn clockwise";
  EXPECT_EQ(HintText(), "Put the items in backpack.");
  {
    // The screen-space hint stands where the screen shows it, low in the middle.
    const engine::Vec3 at = gm->tutorialText2->transform()->position();
    EXPECT_NEAR(at.x, 540, 1);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, 960);
  }
  EXPECT_TRUE(gm->rotateButton->activeSelf());

  // The three come to lie on one another below the pack, so each is packed as it comes to
  // hand: the cap and the tonic along the bottom row, the sword, once stood up, down the left
  // column. Two packed items ask for a turn of the rest: the hand points at the rotate button
  // until it is pressed.
  auto cell = [](int x, int y) {
    game::GridSquare* square = game::GridSquare::GetGridSquare(x, y);
    return square ? square->transform()->position() : engine::Vec3{99, 99, 0};
  };
  auto where = [&](ItemMovement* m) {
    if (m == cap) return cell(0, -1);
    if (m == tonic) return cell(1, -1);
    return (cell(-1, -1) + cell(-1, 0)) / 2;
  };
  std::vector<ItemMovement*> packed;
  for (int n = 0; n < 3; ++n) {
    if (n == 2) {
      EXPECT_EQ(tutorial->tutorialSequence, Step::rotateItem);
      e.Step(2);
      EXPECT_EQ(HintText(), "Rotate the items");
      ASSERT_TRUE(Shown(tutorial->Hand));
      // The button is placed in screen points; the hand stands in the world just below it.
      const engine::Vec3 button = gm->rotateButton->transform()->position();
      const engine::Vec2 hand =
          engine::Camera::main()->WorldToScreenPoint(tutorial->Hand->position());
      EXPECT_NEAR(hand.x, button.x, 40);
      EXPECT_NEAR(hand.y, button.y, 100);
      gm->RotateAll(90);
      EXPECT_TRUE(gm->rotateTutorialShown);
      EXPECT_FALSE(Shown(tutorial->Hand));
      e.Step(30);
    } else {
      EXPECT_EQ(tutorial->tutorialSequence, Step::organizeChest) << n << " packed";
    }
    // The small ones are picked up by their outer edge, past the lying sword.
    ItemMovement* pile = n < 2 ? tonic : sword;
    if (n < 2 && tonic->inGrid) pile = cap;
    const engine::Vec3 edge = n < 2 ? engine::Vec3{-0.3f, 0.2f, 0} : engine::Vec3{};
    ItemMovement* carried = PackTopItemAt(pile->transform()->position() + edge, where);
    ASSERT_TRUE(carried) << "nothing came to hand";
    ASSERT_TRUE(carried->inGrid) << carried->gameObject()->name() << " was not packed";
    packed.push_back(carried);
    e.Step(2);
  }
  EXPECT_EQ(packed.size(), 3u);
  EXPECT_TRUE(gm->finishReorganizingButton->activeSelf());
  gm->FinishReorganizeButton(false);
  e.Step(2);
  EXPECT_EQ(tutorial->tutorialSequence, Step::openMap);
  EXPECT_EQ(HintText(), "Click the map");
  ASSERT_TRUE(Shown(tutorial->Hand));
  // The hand bounces a little about the point it shows.
  EXPECT_NEAR(tutorial->Hand->position().x, tutorial->mapGo->transform()->position().x, 0.15f);

  // The map: the marker moves to the fight room.
  e.Step(30);
  gm->ShowMap();
  EXPECT_EQ(tutorial->tutorialSequence, Step::moveToCombat);
  e.Step(30);
  ASSERT_TRUE(Shown(tutorial->clickMe));
  EXPECT_NEAR(tutorial->clickMe->position().x, fightRoom->transform()->position().x, 0.01f);
  EXPECT_NEAR(tutorial->clickMe->position().y, fightRoom->transform()->position().y, 0.01f);

  // The first battle: its start points at the weapon and says how to use it.
  Walk(token, fightRoom);
  game::GameFlowManager* flow = gm->gameFlowManager.Get();
  ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == BattlePhase::playerTurn; }, 900));
  EXPECT_EQ(tutorial->tutorialSequence, Step::firstCombat);
  EXPECT_EQ(HintText(), "Double click item to use it");
  ASSERT_TRUE(Shown(tutorial->Hand));
  EXPECT_NEAR(tutorial->Hand->position().x, sword->transform()->position().x, 0.15f);
  auto* slime = engine::World::FindObjectOfType<game::Enemy>();
  ASSERT_TRUE(slime);
  // The sword's blows fell the slime, over as many turns as its blocks take.
  auto* swordItem = sword->gameObject()->GetComponent<game::Item2>();
  game::Player* player = gm->player.Get();
  ASSERT_TRUE(player);
  for (int action = 0; action < 30 && !gm->afterBattleButton->activeSelf(); ++action) {
    if (flow->battlePhase == BattlePhase::playerTurn && !flow->isCheckingEffects) {
      if (player->AP >= 1)
        flow->ConsiderUse(swordItem);
      else
        gm->NextTurnButton();
    }
    e.Step(40);
  }
  ASSERT_TRUE(StepUntil([&] { return gm->afterBattleButton->activeSelf(); }, 400))
      << "the slime was not beaten";
  EXPECT_EQ(flow->battlePhase, BattlePhase::outOfBattle);
  run_test::CloseTheLoot(e, *gm);

  // The exit: its event ends the guided steps, the door leads to the zone's first floor, and
  // the opening floor's rooms are gone.
  const engine::Ref<game::DungeonRoom> oldExit(exitRoom);
  game::Door* door = WalkToDoor(token, exitRoom);
  ASSERT_TRUE(door) << "the exit was not reached";
  e.Step(2);
  EXPECT_EQ(tutorial->tutorialSequence, Step::trulyDone);
  ASSERT_TRUE(GoThrough(door, *gm, 1)) << "the door led nowhere";
  EXPECT_FALSE(oldExit) << "the tutorial's rooms went with the floor";
  EXPECT_EQ(gm->dungeonLevel->currentFloor, Floor::first);
  EXPECT_TRUE(RoomWith(EventType::Exit)) << "the next floor has its exit";
  EXPECT_EQ(gm->viewingTop, GameManager::ViewingTop::map);
  for (const std::string& line : engine::Log::Captured())
    EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

// Other starts of the scene leave the guided floor alone: a skipped welcome goes straight to the
// chest, and a normal run keeps none of the tutorial's rooms or its welcome, only its own.
TEST_F(TutorialFloor, ASkippedWelcomeOrANormalRunLeavesTheWelcomeOut) {
  struct Case {
    std::string what;
    std::function<void(game::Singleton&)> change;
    Step step;
    size_t rooms;
    bool guided;
  };
  const std::vector<Case> cases = {
      {"a skipped welcome", [](game::Singleton& s) { s.SkipTutorialWelcome = true; },
       Step::moveToChest, 7, true},
      {"a normal run",
       [](game::Singleton& s) {
         s.doTutorial = false;
         s.completedTutorial = true;
       },
       Step::trulyDone, 5, false},
  };
  for (const Case& c : cases) {
    engine::Log::StartCapture();
    ASSERT_NO_FATAL_FAILURE(StartFirstRun(c.change)) << c.what;
    e.Step(5);
    EXPECT_EQ(tutorial->tutorialSequence, c.step) << c.what;
    EXPECT_TRUE(!tutorial->tutorialEvent || !tutorial->tutorialEvent->activeSelf()) << c.what;
    EXPECT_EQ(engine::World::FindObjectsOfType<game::DungeonRoom>().size(), c.rooms) << c.what;
    EXPECT_EQ(static_cast<bool>(tutorial->tutorialRooms), c.guided) << c.what;
    for (const std::string& line : engine::Log::Captured())
      EXPECT_NE(line.rfind("error: ", 0), 0u) << c.what << ": " << line;
    engine::Log::StopCapture();
    if (auto* settings = game::Singleton::Instance()) engine::Destroy(settings->gameObject());
    e.Step(1);
  }
}

}  // namespace
