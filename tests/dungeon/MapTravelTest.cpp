// Map travel driven by taps on room colliders: the walk along the path with footprints, refused
// taps and their messages, the event started on arrival, an enemy room starting a battle.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backpack/EnergyEmitter.h"
#include "backpack/ItemMovement.h"
#include "combat/AnimationEvent.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/MapManager.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveFolder.h"
#include "engine/text/Label.h"
#include "progression/Character.h"
#include "progression/Player.h"
#include "run/BackgroundController.h"
#include "run/GameManager.h"
#include "run/InventoryMask.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"
#include "tests/support/PopUpLog.h"

using engine::Vec2;
using game::DungeonEvent;
using game::DungeonPlayer;
using game::DungeonRoom;

namespace {

engine::EngineOptions ContentOptions() {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  return o;
}

// A small floor of shipped rooms:
//   (0,2)                 an island: no path leads there
//   (0,0) (1,0) (2,0) E   E an enemy room at (3,0), (2,1) a dead end above (2,0)
//               (2,1)
class MapTravel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlatformEvents::Clear();
    engine::Log::StartCapture();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    engine::GameObject::Create("UI Canvas")->SetTag("UI Canvas");
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    flow = engine::GameObject::Create("Combat")->AddComponent<game::GameFlowManager>();
    for (Vec2 at : {Vec2{0, 0}, Vec2{1, 0}, Vec2{2, 0}, Vec2{2, 1}, Vec2{0, 2}, Vec2{3, 0}})
      rooms.push_back(Room(at));
    auto enemyRoom =
        engine::AssetDatabase::Load<engine::Template>("templates/dungeon/events/EnemyRoom.json");
    enemy = engine::Instantiate(*enemyRoom, std::nullopt, std::nullopt, rooms[5]->transform())
                ->GetComponent<DungeonEvent>();
    enemy->itemsToSpawn = {
        engine::AssetDatabase::Load<engine::Template>("templates/enemies/Slime.json")};
    for (DungeonRoom* r : rooms) r->ChooseSprite();
    auto* t = engine::GameObject::Create("Token");
    t->transform()->SetPosition({0, 0, -1});
    token = t->AddComponent<DungeonPlayer>();
    token->footStepPrefab =
        engine::AssetDatabase::Load<engine::Template>("templates/dungeon/Footprint.json");
    e.Step(1);
  }
  void TearDown() override {
    engine::Log::StopCapture();
    engine::PlatformEvents::Clear();
  }

  DungeonRoom* Room(Vec2 at) {
    auto room = engine::AssetDatabase::Load<engine::Template>("templates/dungeon/Room.json");
    engine::GameObject* g = engine::Instantiate(*room);
    g->transform()->SetPosition({at.x, at.y, 0});
    return g->GetComponent<DungeonRoom>();
  }

  // A short press and release on the room at a world point, as the touch screen delivers it.
  void Tap(Vec2 world) {
    const Vec2 screen{540 + world.x * 192, 960 + world.y * 192};
    engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Down, screen, -1});
    e.Step(1);
    engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Up, screen, -1});
    e.Step(1);
  }

  Vec2 TokenAt() const {
    return {token->transform()->position().x, token->transform()->position().y};
  }

  std::vector<std::string> PopUps() const { return poptest::PopUpsLogged(); }

  int Footprints() const {
    int n = 0;
    for (engine::GameObject* g : engine::World::Get().Objects())
      n += g->name() == "Footprint(Clone)";
    return n;
  }

  engine::Engine e{ContentOptions()};
  game::GameManager* gm = nullptr;
  game::GameFlowManager* flow = nullptr;
  std::vector<DungeonRoom*> rooms;
  DungeonEvent* enemy = nullptr;
  DungeonPlayer* token = nullptr;
};

TEST_F(MapTravel, ATapWalksThePathWithFootprints) {
  auto* dim = engine::GameObject::Create("Mask")->AddComponent<game::InventoryMask>();
  dim->mask = engine::GameObject::Create("Overlay");
  e.Step(1);
  game::InventoryMask::Show();
  Tap({2, 1});
  EXPECT_EQ(token->room.Get(), rooms[3]);
  EXPECT_FALSE(dim->mask->activeSelf()) << "the tap leaves the backpack dimmed";
  e.Step(6);  // the four waits before the walk
  EXPECT_TRUE(token->isMoving);
  std::vector<Vec2> visited;
  for (int i = 0; i < 60 && token->isMoving; ++i) {
    e.Step(1);
    const Vec2 at = TokenAt();
    // Along the path only: east on row 0, then up the column x 2.
    EXPECT_TRUE((at.y == 0 && at.x >= 0 && at.x <= 2) || (at.x == 2 && at.y >= 0 && at.y <= 1))
        << at.x << "," << at.y;
  }
  EXPECT_FALSE(token->isMoving);
  EXPECT_EQ(TokenAt(), (Vec2{2, 1}));
  // Three units at 4.8 a second: about 0.63 s of walking, a footprint first after 0.09 s and then
  // every 0.07 s.
  EXPECT_GE(Footprints(), 7);
  EXPECT_LE(Footprints(), 9);
  EXPECT_EQ(token->lastSpace, (Vec2{2, 0}));  // entered from the cell below
  EXPECT_TRUE(PopUps().empty());
}

TEST_F(MapTravel, ATapOnTheCurrentRoomStartsNothing) {
  Tap({1, 0});
  e.Step(60);
  ASSERT_EQ(TokenAt(), (Vec2{1, 0}));
  const int prints = Footprints();
  Tap({1, 0});
  e.Step(10);
  EXPECT_FALSE(token->isMoving);
  EXPECT_EQ(Footprints(), prints);
}

TEST_F(MapTravel, WalkingBackOffALockedDoorStartsNoEvent) {
  Tap({3, 0});
  e.Step(60);
  ASSERT_EQ(token->dungeonEvent.Get(), enemy);
  flow->battlePhase = game::GameFlowManager::BattlePhase::outOfBattle;
  token->StopAllRoutines();
  token->StartRoutine(token->FindWay());
  e.Step(1);
  EXPECT_TRUE(gm->travelling);  // the map view and the room taps wait for the walk back
  e.Step(55);
  EXPECT_EQ(gm->viewingTop, game::GameManager::ViewingTop::map);
  EXPECT_TRUE(gm->travelling);
  e.Step(94);
  EXPECT_FALSE(gm->travelling);
  EXPECT_EQ(TokenAt(), (Vec2{2, 0}));  // the cell it came in from
  EXPECT_FALSE(token->room);
  EXPECT_FALSE(token->isMoving);
  EXPECT_EQ(engine::World::FindObjectsOfType<game::Enemy>().size(), 1u);  // no second battle
}

TEST_F(MapTravel, ALongPressPreviewsTheEventAndSendsNobody) {
  const Vec2 screen{540 + 3 * 192, 960};
  engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Down, screen, -1});
  e.Step(14);  // 0.28 s: no card yet
  EXPECT_FALSE(rooms[5]->previewCard);
  e.Step(2);
  EXPECT_TRUE(rooms[5]->previewCard);
  EXPECT_EQ(rooms[5]->PreviewText().rfind("map1<br>  ", 0), 0u);
  engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Up, screen, -1});
  e.Step(40);
  EXPECT_FALSE(token->room);
  EXPECT_EQ(TokenAt(), (Vec2{0, 0}));
  EXPECT_EQ(rooms[5]->timeToDisplayCard, 0);
  // Leaving the room takes the card away.
  engine::PlatformEvents::PushPointer({engine::PointerEvent::Type::Move, {540, 960 + 4 * 192}, -1});
  e.Step(1);
  EXPECT_FALSE(rooms[5]->previewCard);
}

TEST_F(MapTravel, RefusedTapsShowTheirMessage) {
  Tap({0, 2});  // the island
  EXPECT_EQ(PopUps(), (std::vector<std::string>{"gm39"}));
  EXPECT_FALSE(token->room);
  e.Step(30);
  EXPECT_EQ(TokenAt(), (Vec2{0, 0}));

  flow->battlePhase = game::GameFlowManager::BattlePhase::playerTurn;
  Tap({1, 0});
  EXPECT_EQ(PopUps().back(), "gm37");
  e.Step(30);
  EXPECT_EQ(TokenAt(), (Vec2{0, 0}));

  // A creator of the energy circuit left outside the backpack holds the token back, battle or not.
  flow->battlePhase = game::GameFlowManager::BattlePhase::outOfBattle;
  auto* core = engine::GameObject::Create("Core");
  core->AddComponent<game::ItemMovement>();
  core->AddComponent<game::EnergyEmitter>()->type = game::EnergyEmitter::Type::creator;
  Tap({1, 0});
  EXPECT_EQ(PopUps().back(), "gmCR81");
  e.Step(30);
  EXPECT_EQ(TokenAt(), (Vec2{0, 0}));
  engine::Destroy(core);
  e.Step(1);

  // A locked token and a view with an event open ignore taps without a word.
  engine::Log::StartCapture();  // only the pop-ups from here on
  ASSERT_TRUE(PopUps().empty());
  token->locked = true;
  Tap({1, 0});
  token->locked = false;
  gm->viewingEvent = true;
  Tap({1, 0});
  EXPECT_TRUE(PopUps().empty());
  EXPECT_FALSE(token->room);
  gm->viewingEvent = false;

  // An event panel still unfinished holds the token in its room; a finished one does not.
  // (Its own flag keeps the map's rooms still; without it the token's refusal is what holds.)
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<game::RandomEventMaster>();
  e.Step(1);
  gm->viewingEvent = false;
  Tap({1, 0});
  EXPECT_EQ(PopUps(), (std::vector<std::string>{"gm38"}));
  e.Step(30);
  EXPECT_EQ(TokenAt(), (Vec2{0, 0}));
  panel->finished = true;
  Tap({1, 0});
  EXPECT_EQ(PopUps(), (std::vector<std::string>{"gm38"})) << "no new refusal";
  EXPECT_TRUE(token->room);
}

TEST_F(MapTravel, AnEnemyRoomIsReachedAndStartsTheBattle) {
  // The enemy room is the destination: it may be entered, and its event plays on arrival.
  token->FindReachableEvents();
  // A sell bonus bought in the last store lasts until this event starts; its button goes at the
  // tap.
  gm->SellMulti = 2;
  gm->sellReorganizingAnimation = engine::GameObject::Create("Sell bonus");
  Tap({3, 0});
  EXPECT_EQ(token->room.Get(), rooms[5]);
  EXPECT_FALSE(gm->sellReorganizingAnimation->activeSelf());
  EXPECT_EQ(gm->SellMulti, 2);
  e.Step(60);
  EXPECT_EQ(gm->SellMulti, 1);
  EXPECT_EQ(TokenAt(), (Vec2{3, 0}));
  EXPECT_EQ(token->dungeonEvent.Get(), enemy);
  const auto enemies = engine::World::FindObjectsOfType<game::Enemy>();
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]->gameObject()->name(), "Slime(Clone)");
  EXPECT_NE(flow->battlePhase, game::GameFlowManager::BattlePhase::outOfBattle);
  // During the battle the token refuses to leave.
  Tap({2, 0});
  EXPECT_EQ(PopUps(), (std::vector<std::string>{"gm37"}));
}

TEST_F(MapTravel, AnImpassableEventBlocksTheWayBehindIt) {
  // A room east of the enemy room is reachable only through it.
  DungeonRoom* behind = Room({4, 0});
  for (DungeonRoom* r : rooms) r->ChooseSprite();
  behind->ChooseSprite();
  std::vector<Vec2> path;
  EXPECT_TRUE(game::PathFinding::FindPath({0, 0}, {3, 0}, DungeonPlayer::AcceptableSpace, path));
  EXPECT_FALSE(game::PathFinding::FindPath({0, 0}, {4, 0}, DungeonPlayer::AcceptableSpace, path));
  enemy->passable = true;
  EXPECT_TRUE(game::PathFinding::FindPath({0, 0}, {4, 0}, DungeonPlayer::AcceptableSpace, path));
  // A room whose first child is not an event can be walked to but not through.
  enemy->passable = false;
  engine::GameObject::Create("Crate", rooms[1]->transform())->transform()->SetAsFirstSibling();
  EXPECT_TRUE(game::PathFinding::FindPath({0, 0}, {1, 0}, DungeonPlayer::AcceptableSpace, path));
  EXPECT_FALSE(game::PathFinding::FindPath({0, 0}, {2, 0}, DungeonPlayer::AcceptableSpace, path));
}

TEST_F(MapTravel, WallsCutConnectionsBothWays) {
  // Entering with a larger y needs the entered room's down side, a smaller y its up side.
  rooms[3]->downBlocked = true;
  for (DungeonRoom* r : rooms) r->ChooseSprite();
  EXPECT_FALSE(rooms[2]->up);
  EXPECT_FALSE(rooms[3]->down);
  std::vector<Vec2> path;
  EXPECT_FALSE(game::PathFinding::FindPath({2, 0}, {2, 1}, DungeonPlayer::AcceptableSpace, path));
  EXPECT_FALSE(game::PathFinding::FindPath({2, 1}, {2, 0}, DungeonPlayer::AcceptableSpace, path));
}

TEST_F(MapTravel, LeavingARoomRemovesItsEventAsItsKindSays) {
  using Type = DungeonEvent::DungeonEventType;
  struct Case {
    Type type;
    bool finished;
    bool removed;
  };
  for (const Case& c : {Case{Type::Enemy, false, true}, Case{Type::Elite, false, true},
                        Case{Type::Chest, false, false}, Case{Type::Chest, true, true},
                        Case{Type::Store, true, false}, Case{Type::Exit, false, false}}) {
    auto* ev =
        engine::GameObject::Create("Event", rooms[1]->transform())->AddComponent<DungeonEvent>();
    ev->dungeonEventType = c.type;
    if (c.finished) ev->FinishEvent();
    token->dungeonEvent = ev;
    token->DeleteEventOnMap();
    engine::Ref<DungeonEvent> kept = ev;
    e.Step(1);
    EXPECT_EQ(!kept, c.removed) << static_cast<int>(c.type);
    EXPECT_EQ(!token->dungeonEvent, c.removed);
    if (kept) engine::Destroy(kept->gameObject());
  }
}

TEST_F(MapTravel, CreateRoomModeAddsARoomUnderTheRoomsParent) {
  auto* parent = engine::GameObject::Create("RoomsParent");
  auto* manager = engine::GameObject::Create("Map")->AddComponent<game::MapManager>();
  manager->map = parent->transform();
  manager->roomPrefab =
      engine::AssetDatabase::Load<engine::Template>("templates/dungeon/Room.json");
  manager->mapSelectorPrefab =
      engine::AssetDatabase::Load<engine::Template>("templates/dungeon/MapSelector.json");
  manager->mapMode = game::MapManager::MapMode::createRoom;
  auto pointer = [&](engine::PointerEvent::Type type, Vec2 world) {
    engine::PlatformEvents::PushPointer({type, {540 + world.x * 192, 960 + world.y * 192}, -1});
    e.Step(1);
  };
  // Beyond the area the selector stops at its edge, and a press there adds nothing.
  pointer(engine::PointerEvent::Type::Move, {8.2f, 1.1f});
  pointer(engine::PointerEvent::Type::Move, {8.2f, 1.1f});
  ASSERT_TRUE(manager->mapSelector);
  EXPECT_EQ(manager->mapSelector->transform()->localPosition(), (engine::Vec3{6, 1, -3}));
  pointer(engine::PointerEvent::Type::Down, {8.2f, 1.1f});
  pointer(engine::PointerEvent::Type::Up, {8.2f, 1.1f});
  EXPECT_EQ(parent->transform()->childCount(), 1u);  // the selector alone
  // Over (1, 1), above the room at (1, 0): shown, and a press adds the room there.
  pointer(engine::PointerEvent::Type::Move, {1.2f, 0.9f});
  EXPECT_TRUE(manager->mapSelector->activeSelf());
  rooms[1]->upBlocked = true;
  pointer(engine::PointerEvent::Type::Down, {1.2f, 0.9f});
  DungeonRoom* added = DungeonRoom::GetRoom({1, 1});
  ASSERT_TRUE(added);
  EXPECT_EQ(added->transform()->parent(), parent->transform());
  EXPECT_FALSE(rooms[1]->upBlocked);
  EXPECT_TRUE(rooms[1]->up);
  EXPECT_TRUE(added->down);
  EXPECT_EQ(manager->mapMode, game::MapManager::MapMode::move);
}

TEST_F(MapTravel, TheWalkKeepsTheDirectorAndTheSideViewInStep) {
  auto* side = engine::GameObject::Create("Background")->AddComponent<game::BackgroundController>();
  auto* pack = engine::GameObject::Create("Pack");
  gm->inventoryTransform = pack->transform();
  auto* lifted =
      engine::GameObject::Create("Item", pack->transform())->AddComponent<engine::SpriteRenderer>();
  lifted->sortingOrder = 7;
  gm->rotateButton = engine::GameObject::Create("Rotate");
  gm->CheckHideInventoryBtns();  // a map visit hid the rotate button and remembers it
  e.Step(1);
  Tap({2, 1});
  EXPECT_FALSE(gm->travelling);  // not before the waits of the walk's first step
  e.Step(6);
  EXPECT_TRUE(token->isMoving);
  EXPECT_TRUE(gm->travelling);
  EXPECT_TRUE(side->running);
  for (int i = 0; i < 60 && token->isMoving; ++i) e.Step(1);
  EXPECT_FALSE(gm->travelling);
  EXPECT_FALSE(side->running);  // an empty room: the figure reads the map, the corridor stops
  EXPECT_EQ(lifted->sortingOrder, 0);
  gm->CheckShowInventoryBtns();
  EXPECT_FALSE(gm->rotateButton->activeSelf());  // forgotten when the walk to a new room began
}

TEST_F(MapTravel, AnIronManRunLosesItsSlotAtEveryAcceptedTap) {
  engine::MemoryFileLayer disk;
  const engine::SaveFolder folder("/data", disk);
  game::SaveManager::slotFolder = &folder;
  auto* settings = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
  settings->saveNumber = 3;
  auto write = [](int slot) {
    engine::SaveFile f = engine::SaveFile::Create(game::SaveManager::SettingsOf(slot));
    f.Set("floor", 1);
    f.Commit();
  };
  auto saved = [](int slot) {
    return engine::SaveFile::Exists(game::SaveManager::SettingsOf(slot));
  };
  write(0);
  write(3);
  e.Step(1);
  Tap({1, 0});  // not an iron-man run: the slot stays
  e.Step(60);
  EXPECT_TRUE(saved(3));
  settings->ironMan = true;
  Tap({0, 2});  // refused: nothing is lost
  EXPECT_TRUE(saved(3));
  Tap({2, 0});
  EXPECT_FALSE(saved(3));
  EXPECT_TRUE(saved(0));  // another run's slot is not touched
  game::SaveManager::slotFolder = nullptr;
}

TEST_F(MapTravel, WalkingIntoARoomScrollsTheSideViewUntilTheFigureStandsInPlace) {
  auto* side = engine::GameObject::Create("Background")->AddComponent<game::BackgroundController>();
  auto* visuals = engine::GameObject::Create("Visuals");
  side->visuals = visuals->transform();
  auto* figure = engine::GameObject::Create("Player", visuals->transform());
  side->playerTransform = figure->transform();
  gm->player = figure->AddComponent<game::Player>();
  auto* keeper = engine::GameObject::Create("Keeper", visuals->transform());
  keeper->SetTag("InteractiveVisual");
  keeper->transform()->SetPosition({4, 0, 0});
  e.Step(1);
  auto walk = [&](Vec2 to) {
    Tap(to);
    for (int i = 0; i < 60 && !token->isMoving; ++i) e.Step(1);
    for (int i = 0; i < 60 && token->isMoving; ++i) e.Step(1);
  };
  auto xOf = [](engine::GameObject* g) { return g->transform()->position().x; };
  walk({2, 1});
  const float figureAtArrival = xOf(figure), keeperAtArrival = xOf(keeper);
  EXPECT_FLOAT_EQ(figureAtArrival, 0);  // the corridor ran past the figure during the walk
  e.Step(60);
  const float x = xOf(figure);
  EXPECT_LE(x, -3.5f);
  EXPECT_GT(x, -3.5f - 8 * 0.02f - 1e-4f);  // it stops in the frame it gets there
  EXPECT_NEAR(xOf(keeper) - keeperAtArrival, x - figureAtArrival, 1e-4f);  // all scroll together

  // A visual that asks to be left alone starts no scroll.
  keeper->AddComponent<game::AnimationEvent>()->dontFindMe = true;
  walk({1, 0});
  const float before = xOf(figure);
  e.Step(30);
  EXPECT_FLOAT_EQ(xOf(figure), before);
}

TEST_F(MapTravel, FootprintsShowTheCharactersPrint) {
  auto* player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
  e.Step(1);
  player->chosenCharacter = std::make_shared<game::Character>();
  player->chosenCharacter->footstepSprite = engine::Sprite::Create(
      std::make_shared<engine::Texture>(2, 2), {0, 0, 2, 2}, {0.5f, 0.5f}, 2);
  Tap({2, 0});
  e.Step(60);
  int prints = 0;
  for (engine::GameObject* g : engine::World::Get().Objects())
    if (g->name() == "Footprint(Clone)" && !g->IsDestroyed()) {
      ++prints;
      EXPECT_EQ(g->GetComponent<engine::SpriteRenderer>()->sprite,
                player->chosenCharacter->footstepSprite);
    }
  EXPECT_GT(prints, 0);
}

TEST_F(MapTravel, TheRoomCountsAsEmptyOnlyWhileNothingHoldsThePlayer) {
  gm->inventoryPhase = game::GameManager::InventoryPhase::open;
  auto* visuals = engine::GameObject::Create("Combat visuals");
  gm->combatVisualTransform = visuals->transform();
  engine::GameObject::Create("Player figure", visuals->transform());
  ASSERT_TRUE(gm->InEmptyRoom());  // one battle visual (the player's figure) is no battle
  struct Case {
    const char* name;
    std::function<void(bool)> hold;  // true holds the player, false lets go again
  };
  engine::GameObject* extra = nullptr;
  const std::vector<Case> cases{
      {"a battle",
       [&](bool on) {
         flow->battlePhase = on ? game::GameFlowManager::BattlePhase::enemyTurn
                                : game::GameFlowManager::BattlePhase::outOfBattle;
       }},
      {"a choice of items",
       [&](bool on) {
         gm->inventoryPhase = on ? game::GameManager::InventoryPhase::choose
                                 : game::GameManager::InventoryPhase::open;
       }},
      {"a take-N period", [&](bool on) { gm->limitedItemReorganize = on; }},
      {"an enemy among the battle visuals",
       [&](bool on) {
         if (on)
           extra = engine::GameObject::Create("Enemy", visuals->transform());
         else
           extra->transform()->SetParent(nullptr);
       }},
      {"the token walking", [&](bool on) { token->isMoving = on; }},
  };
  for (const Case& c : cases) {
    c.hold(true);
    EXPECT_FALSE(gm->InEmptyRoom()) << c.name;
    c.hold(false);
    EXPECT_TRUE(gm->InEmptyRoom()) << c.name;
  }
}

}  // namespace

namespace {

// The energy character's guided floor as shipped: its eight fights can only be taken in order,
// and the chest and the exit only after the last one. A won fight is walked through.
TEST_F(MapTravel, TheGuidedEnergyFloorTakesItsFightsInOrder) {
  auto floor =
      engine::AssetDatabase::Load<engine::Template>("templates/dungeon/CR8TutorialRooms.json");
  ASSERT_TRUE(floor);
  const Vec2 offset{20, 20};  // clear of the fixture's rooms
  engine::GameObject* rooms = engine::Instantiate(*floor, engine::Vec3{offset.x, offset.y, 0});
  auto at = [&](const std::string& name) {
    for (engine::Transform* room : rooms->transform()->children())
      if (room->gameObject()->name() == name) return Vec2{room->position().x, room->position().y};
    ADD_FAILURE() << "no room " << name;
    return Vec2{};
  };
  for (DungeonRoom* r : rooms->GetComponentsInChildren<DungeonRoom>()) r->ChooseSprite();
  auto reachable = [&](const std::string& name) {
    std::vector<Vec2> path;
    return game::PathFinding::FindPath(at("Start"), at(name), DungeonPlayer::AcceptableSpace, path);
  };
  for (int fight = 1; fight <= 8; ++fight) {
    SCOPED_TRACE(fight);
    EXPECT_TRUE(reachable("Fight " + std::to_string(fight)));
    for (int later = fight + 1; later <= 8; ++later)
      EXPECT_FALSE(reachable("Fight " + std::to_string(later))) << later;
    EXPECT_FALSE(reachable("Chest"));
    EXPECT_FALSE(reachable("Exit"));
    engine::Transform* room = nullptr;
    for (engine::Transform* r : rooms->transform()->children())
      if (r->gameObject()->name() == "Fight " + std::to_string(fight)) room = r;
    ASSERT_TRUE(room);
    room->gameObject()->GetComponentInChildren<DungeonEvent>()->passable = true;  // won
  }
  EXPECT_TRUE(reachable("Chest"));
  EXPECT_TRUE(reachable("Exit"));
}

}  // namespace
