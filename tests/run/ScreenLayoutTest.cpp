// The shipped game scene on portrait phones of 720 x 1280, 1080 x 1920 and 1080 x 2340: the map's
// figures of a battle, the loot offer above the backpack and the largest backpack are all on the
// screen and reached by the pointer, the interface buttons keep clear of each other and of the
// figures, each status bar hangs under its own figure, and a backpack cell is large enough to
// touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "backpack/GridExtension.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DoomRoomBlock.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "items/Status.h"
#include "items/StatusEffect.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"
#include "run/FlyGiftWidget.h"
#include "run/GameManager.h"
#include "tests/content/ShippedContent.h"
#include "tests/run/ShippedScene.h"

namespace {

using game::DungeonEvent;
using game::GameManager;
using game::ItemMovement;
using BattlePhase = game::GameFlowManager::BattlePhase;

// The game sees the reference screen on every device; a taller one shows it whole.
constexpr float kWidth = 1080, kHeight = 1920;
// The most a status bar may hang below its figure's feet, in reference pixels.
constexpr float kBarGap = 30;

// A screen rectangle in reference pixels.
struct Box {
  float left, bottom, right, top;
  bool Inside() const { return left >= 0 && bottom >= 0 && right <= kWidth && top <= kHeight; }
  // On screen but for an overhang of at most a tenth of its width at a side: the map is eleven
  // rooms across and the level-up ring eleven cells, as wide as the screen's 10.8 units with
  // their boxes' edges just past it; their centres, where a tap lands, stay well inside.
  bool MostlyInside() const {
    const float slack = (right - left) / 10;
    return left >= -slack && bottom >= 0 && right <= kWidth + slack && top <= kHeight;
  }
  float Width() const { return right - left; }
  Box Union(const Box& o) const {
    return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right),
            std::max(top, o.top)};
  }
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
  std::string Text() const {
    return "(" + std::to_string(int(left)) + ", " + std::to_string(int(bottom)) + ")-(" +
           std::to_string(int(right)) + ", " + std::to_string(int(top)) + ")";
  }
};

engine::Vec2 ScreenPoint(engine::Vec3 world) {
  return engine::Camera::main()->WorldToScreenPoint(world);
}

Box OnScreen(engine::Rect world) {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vec2 a = camera->WorldToScreenPoint({world.x, world.y, 0});
  const engine::Vec2 b =
      camera->WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
  return {a.x, a.y, b.x, b.y};
}

// A world object's screen box: its collider's bounds.
Box OnScreen(engine::GameObject* g) {
  auto* box = g->GetComponentInChildren<engine::BoxCollider2D>();
  EXPECT_TRUE(box) << g->name() << " has no collider";
  return box ? OnScreen(box->WorldBounds()) : Box{};
}

// A canvas rectangle's screen box, on the screen's canvases and on those in the world.
Box UiBox(engine::GameObject* g) {
  const auto [a, b] = run_test::ScreenCorners(g);
  return {a.x, a.y, b.x, b.y};
}

// A status bar's screen box: its rows and whatever hangs out of them (the shield, the badges).
Box BarBox(const game::Status& status) {
  engine::GameObject* bar = status.healthSlider->transform()->parent()->gameObject();
  Box box = UiBox(bar);
  if (status.armorText->gameObject()->activeInHierarchy())
    box = box.Union(UiBox(status.icon->gameObject()));
  for (engine::Transform* badge : status.statusEffects->transform()->children())
    box = box.Union(UiBox(badge->gameObject()));
  return box;
}

// The object at `path` under the run director's object, shown or not.
engine::GameObject* UnderDirector(const std::string& path) {
  engine::GameObject* root = engine::World::Find("GameManager");
  engine::Transform* t = root ? root->transform() : nullptr;
  size_t from = 0;
  while (t && from <= path.size()) {
    const size_t to = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, to - from);
    engine::Transform* next = nullptr;
    for (engine::Transform* child : t->children())
      if (child->gameObject()->name() == name) next = child;
    t = next;
    from = to + 1;
  }
  return t ? t->gameObject() : nullptr;
}

std::string At(engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// A device screen in device pixels.
struct Device {
  int width, height;
};

class ScreenLayout : public ::testing::TestWithParam<Device> {
 protected:
  ScreenLayout() : data_(Folder()), e(Options(data_)) {
    engine::Screen::SetDeviceSize(GetParam().width, GetParam().height);
  }
  ~ScreenLayout() override { std::filesystem::remove_all(data_); }

  static std::filesystem::path Folder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("pd-layout-") + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }
  static engine::EngineOptions Options(const std::filesystem::path& data) {
    engine::EngineOptions o = content_test::ShippedContent();  // the character needs its pictures
    o.dataDir = data.string();
    return o;
  }

  // The scene with a first floor built on it, as a run begins.
  void SetUp() override {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(20);
    gm = GameManager::Instance.Get();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(engine::Camera::main());
    auto* spawner = engine::World::FindObjectOfType<game::DungeonSpawner>();
    ASSERT_TRUE(spawner);
    engine::Random::InitState(11);
    spawner->StartRoutine(spawner->SpawnChambers(gm->zoneNumber));
    e.Step(60);
  }

  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      e.Step(1);
    }
    return done();
  }

  // Plays pointer commands through the input system, as a player's touches.
  void Play(const std::string& script, int frames) { run_test::PlayPointer(e, script, frames); }
  void Tap(engine::Vec2 at) { Play("tap " + At(at) + "\n", 4); }
  void TapCentre(engine::GameObject* button) {
    const Box b = UiBox(button);
    Tap({(b.left + b.right) / 2, (b.bottom + b.top) / 2});
  }
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 mid = (from + to) / 2 + engine::Vec2{0, 15};
    Play("down " + At(from) + "\nmove " + At(mid) + "\nmove " + At(to) + "\nwait 4\nup " + At(to) +
             "\n",
         40);
  }

  game::DungeonRoom* RoomWith(DungeonEvent::DungeonEventType type) {
    for (auto* room : engine::World::FindObjectsOfType<game::DungeonRoom>())
      if (room->dungeonEvent && room->dungeonEvent->dungeonEventType == type) return room;
    return nullptr;
  }

  // The screen box of the largest backpack the character may reach: cells -x..x by -y..y.
  Box LargestBackpack() {
    auto* levelUp = engine::World::FindObjectOfType<game::LevelUpManager>();
    engine::Transform* grid = engine::World::FindWithTag("GridParent")->transform();
    const float x = float(levelUp->maxSizeX) + 0.5f, y = float(levelUp->maxSizeY) + 0.5f;
    const engine::Vec3 low = grid->TransformPoint({-x, -y, 0});
    const engine::Vec3 high = grid->TransformPoint({x, y, 0});
    return OnScreen(engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y});
  }

  // The map, then a tap on an enemy room, to the player's first turn of its fight.
  void ToBattle() {
    gm->ShowMap();
    e.Step(30);
    game::DungeonRoom* fight = RoomWith(DungeonEvent::DungeonEventType::Enemy);
    ASSERT_TRUE(fight);
    Tap(ScreenPoint(fight->transform()->position()));
    ASSERT_TRUE(StepUntil([&] { return flow()->battlePhase == BattlePhase::playerTurn; }, 900))
        << "a tap on the enemy room led to no fight";
  }
  game::GameFlowManager* flow() { return gm->gameFlowManager.Get(); }

  std::filesystem::path data_;
  engine::Engine e;
  GameManager* gm = nullptr;
};

TEST_P(ScreenLayout, EveryRoomOfTheMapIsOnScreenAndATapOnOneStartsItsFight) {
  gm->ShowMap();
  e.Step(30);
  const auto rooms = engine::World::FindObjectsOfType<game::DungeonRoom>();
  ASSERT_GT(rooms.size(), 20u);
  for (game::DungeonRoom* room : rooms)
    EXPECT_TRUE(OnScreen(room->gameObject()).MostlyInside())
        << room->gameObject()->name() << " at " << OnScreen(room->gameObject()).Text();
  ToBattle();
}

TEST_P(ScreenLayout, TheBattlesFiguresStandOnScreenBelowTheLargestBackpack) {
  ToBattle();
  const Box pack = LargestBackpack();
  ASSERT_TRUE(pack.Inside()) << pack.Text();
  const auto enemies = engine::World::FindObjectsOfType<game::Enemy>();
  ASSERT_FALSE(enemies.empty());
  auto* figure = gm->playerTransform->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(figure);
  std::vector<Box> figures{OnScreen(figure->bounds())};
  for (game::Enemy* enemy : enemies) figures.push_back(OnScreen(enemy->gameObject()));
  for (size_t i = 0; i < figures.size(); ++i) {
    EXPECT_TRUE(figures[i].Inside()) << "figure " << i << " at " << figures[i].Text();
    EXPECT_FALSE(figures[i].Overlaps(pack)) << "figure " << i << " at " << figures[i].Text();
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(figures[i].Overlaps(figures[j])) << "figures " << j << " and " << i;
  }
  // The battle's buttons, as the backpack view shows them in the player's turn: none covers a
  // figure, the backpack or another button.
  gm->ShowInventory();
  e.Step(30);
  std::vector<engine::GameObject*> shown;
  // The flying gift rests off the side of the screen between its crossings.
  for (engine::Button* b : engine::World::FindObjectsOfType<engine::Button>())
    if (b->gameObject()->activeInHierarchy() &&
        !b->gameObject()->GetComponentInParent<game::FlyGiftWidget>())
      shown.push_back(b->gameObject());
  ASSERT_GE(shown.size(), 3u) << "end turn, reorganise and scratch";
  for (size_t i = 0; i < shown.size(); ++i) {
    const Box b = UiBox(shown[i]);
    EXPECT_TRUE(b.Inside()) << shown[i]->name() << " at " << b.Text();
    EXPECT_FALSE(b.Overlaps(pack)) << shown[i]->name();
    for (const Box& f : figures) EXPECT_FALSE(b.Overlaps(f)) << shown[i]->name();
    for (size_t j = 0; j < i; ++j) {
      // A button inside another (the finish button's face) is one button to the player.
      if (shown[i]->transform()->IsChildOf(shown[j]->transform()) ||
          shown[j]->transform()->IsChildOf(shown[i]->transform()))
        continue;
      EXPECT_FALSE(b.Overlaps(UiBox(shown[j]))) << shown[i]->name() << ", " << shown[j]->name();
    }
  }
}

// Every floor the builder makes, on every phone: each shipped block in each of the floor's block
// places and the boss floors' layouts keep every room's picture and touch box on the screen.
TEST_P(ScreenLayout, EveryRoomOfEveryShippedFloorLiesInsideTheScreen) {
  gm->ShowMap();
  e.Step(30);
  auto* spawner = engine::World::FindObjectOfType<game::DungeonSpawner>();
  engine::Transform* rooms = engine::World::FindWithTag("RoomsParent")->transform();
  auto expectInside = [&](engine::GameObject* under, const std::string& what) {
    const auto found = under->GetComponentsInChildren<game::DungeonRoom>();
    ASSERT_FALSE(found.empty()) << what;
    // The touch box covers the tile as drawn; the picture's frame adds a clear margin.
    for (game::DungeonRoom* room : found) {
      const Box touch = OnScreen(room->gameObject());
      EXPECT_TRUE(touch.Inside()) << what << ": " << touch.Text();
    }
  };
  std::vector<engine::Vec3> places;
  for (engine::Transform* block : rooms->children())
    if (block->gameObject()->GetComponent<game::DoomRoomBlock>())
      places.push_back(block->localPosition());
  ASSERT_EQ(places.size(), 3u) << "a floor of three blocks";
  ASSERT_FALSE(spawner->dungeonRoomBlockPrefabs.empty());
  for (const auto& block : spawner->dungeonRoomBlockPrefabs)
    for (const engine::Vec3& at : places) {
      engine::GameObject* g = engine::Instantiate(*block, std::nullopt, std::nullopt, rooms);
      ASSERT_TRUE(g);
      g->transform()->SetLocalPosition(at);
      expectInside(g, block->name() + " at " + std::to_string(at.x));
      engine::Destroy(g);
      e.Step(1);
    }
  ASSERT_TRUE(gm->dungeonLevel);
  for (int zone : {0, 2}) {
    gm->dungeonLevel->currentFloor = game::DungeonLevel::Floor::boss;
    spawner->StartRoutine(spawner->SpawnChambers(zone));
    e.Step(60);
    expectInside(rooms->gameObject(), "the boss floor of zone " + std::to_string(zone));
  }
}

// Through the first floor's exit door to the second floor's first fight: the hero stands where
// it stood on the first floor, whole on the screen, with its bar just under it.
TEST_P(ScreenLayout, TheHeroStandsInItsPlaceWithItsBarOnTheNextFloor) {
  auto* hero = gm->playerTransform->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(hero);
  const Box before = OnScreen(hero->bounds());
  gm->ShowMap();
  e.Step(30);
  auto* token = engine::World::FindObjectOfType<game::DungeonPlayer>();
  game::DungeonRoom* exit = RoomWith(DungeonEvent::DungeonEventType::Exit);
  ASSERT_TRUE(token && exit);
  token->MoveTo(exit->transform()->position().x, exit->transform()->position().y, exit);
  game::Door* door = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        door = engine::World::FindObjectOfType<game::Door>();
        return door && !token->isMoving;
      },
      1200))
      << "the exit's door never came";
  const int floor = gm->floor_;
  door->StartMoveToDoor();
  ASSERT_TRUE(StepUntil([&] { return gm->floor_ == floor + 1; }, 400)) << "the door led nowhere";
  ASSERT_TRUE(StepUntil([&] { return !gm->travelling; }, 400));
  ToBattle();
  const Box figure = OnScreen(hero->bounds());
  EXPECT_NEAR(figure.left, before.left, 1) << figure.Text() << " was " << before.Text();
  EXPECT_NEAR(figure.bottom, before.bottom, 1) << figure.Text() << " was " << before.Text();
  EXPECT_TRUE(figure.Inside()) << figure.Text();
  EXPECT_FALSE(figure.Overlaps(LargestBackpack())) << figure.Text();
  const Box bar = BarBox(*gm->player->stats);
  EXPECT_TRUE(bar.Inside()) << bar.Text();
  EXPECT_GE(figure.bottom - bar.top, 0) << bar.Text() << " under " << figure.Text();
  EXPECT_LE(figure.bottom - bar.top, kBarGap) << bar.Text() << " under " << figure.Text();
  const Box health = UiBox(gm->player->stats->healthSlider->gameObject());
  EXPECT_NEAR((health.left + health.right) / 2, (figure.left + figure.right) / 2, 1);
}

// The widest and tallest enemies of the game, three to a fight, with a shield and badges on
// every bar: each bar hangs just under its own figure, clear of the largest backpack, of every
// figure and of the other bars, with a health text a player reads on the device.
TEST_P(ScreenLayout, EachStatusBarHangsJustUnderItsFigureClearOfTheLargestBackpack) {
  game::DungeonRoom* fight = RoomWith(DungeonEvent::DungeonEventType::Enemy);
  ASSERT_TRUE(fight);
  fight->dungeonEvent->itemsToSpawn.clear();
  for (const char* name : {"MagmaTitan", "Thornlord", "MireSerpent"}) {
    auto enemy = engine::AssetDatabase::Load<engine::Template>("templates/enemies/" +
                                                               std::string(name) + ".json");
    ASSERT_TRUE(enemy) << name;
    fight->dungeonEvent->itemsToSpawn.push_back(enemy);
  }
  ToBattle();
  struct Owner {
    std::string name;
    Box figure;
    game::Status* status;
  };
  auto* hero = gm->playerTransform->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(hero);
  std::vector<Owner> owners{{"hero", OnScreen(hero->bounds()), gm->player->stats.Get()}};
  for (game::Enemy* enemy : engine::World::FindObjectsOfType<game::Enemy>())
    owners.push_back(
        {enemy->gameObject()->name(), OnScreen(enemy->gameObject()), enemy->stats.Get()});
  ASSERT_EQ(owners.size(), 4u);
  for (const Owner& o : owners) {
    ASSERT_TRUE(o.status) << o.name;
    o.status->ChangeArmor(999, game::Status::MathematicalType::summative);
    for (auto kind : {game::StatusEffect::Type::poison, game::StatusEffect::Type::regen})
      o.status->AddStatusEffect(kind, 3, game::Status::MathematicalType::summative);
  }
  e.Step(20);  // the shield's entrance pop is over
  const Box pack = LargestBackpack();
  // Reference pixels to device pixels: the reference screen is shown whole on the device.
  const float toDevice =
      std::min(float(GetParam().width) / kWidth, float(GetParam().height) / kHeight);
  const float pixelsPerUnit = ScreenPoint({1, 0, 0}).x - ScreenPoint({0, 0, 0}).x;
  std::vector<Box> bars;
  for (const Owner& o : owners) {
    SCOPED_TRACE(o.name);
    const Box bar = BarBox(*o.status);
    EXPECT_TRUE(bar.Inside()) << bar.Text();
    EXPECT_FALSE(bar.Overlaps(pack)) << bar.Text() << " and the backpack " << pack.Text();
    EXPECT_GE(o.figure.bottom - bar.top, 0) << bar.Text() << " under " << o.figure.Text();
    EXPECT_LE(o.figure.bottom - bar.top, kBarGap) << bar.Text() << " under " << o.figure.Text();
    const Box health = UiBox(o.status->healthSlider->gameObject());
    const float middle = (health.left + health.right) / 2;
    EXPECT_NEAR(middle, (o.figure.left + o.figure.right) / 2, 1) << "the health row is off centre";
    for (const Owner& other : owners)
      EXPECT_FALSE(bar.Overlaps(other.figure)) << bar.Text() << " and " << other.name;
    for (const Box& earlier : bars) EXPECT_FALSE(bar.Overlaps(earlier)) << bar.Text();
    bars.push_back(bar);
    const engine::Label* text = o.status->healthText.Get();
    const float devicePixels =
        text->fontSize * text->transform()->lossyScale().y * pixelsPerUnit * toDevice;
    EXPECT_GE(devicePixels, 16) << "the health text is " << devicePixels << " device pixels high";
  }
}

TEST_P(ScreenLayout, TheLootOffersTopRowIsOnScreenAndItsItemIsDraggedIntoTheBackpack) {
  ToBattle();
  for (game::Enemy* enemy : engine::World::FindObjectsOfType<game::Enemy>())
    enemy->stats->ChangeHealth(-999, engine::Ref<game::Item2>());
  ASSERT_TRUE(StepUntil([&] { return gm->afterBattleButton->activeSelf(); }, 300));
  TapCentre(gm->afterBattleButton.Get());
  e.Step(5);
  // The fight's experience may bring a level first; it ends with no new cell, and the loot follows.
  if (auto* levelUp = engine::World::FindObjectOfType<game::LevelUpManager>();
      levelUp->levelingUp) {
    levelUp->EndLevelUp();
    e.Step(30);
    TapCentre(gm->afterBattleButton.Get());
  }
  e.Step(60);  // the offer flies in
  std::vector<ItemMovement*> offered, topRow;
  for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
    if (m->returnsToOutOfInventoryPosition && !m->inGrid) offered.push_back(m);
  ASSERT_GE(offered.size(), 3u) << "the continue button opened no offer";
  const Box pack = LargestBackpack();
  for (ItemMovement* m : offered) {
    const Box b = OnScreen(m->gameObject());
    EXPECT_TRUE(b.Inside()) << m->gameObject()->name() << " at " << b.Text();
    EXPECT_FALSE(b.Overlaps(pack)) << m->gameObject()->name() << " at " << b.Text();
    // The row at y 6, where each offer bobs up to 0.125 above its spot.
    const float y = m->transform()->position().y;
    if (y >= 6 && y <= 6.1251f) topRow.push_back(m);
  }
  ASSERT_EQ(topRow.size(), 3u);
  // The finish button writes its label into the first label under it, which must be its face's.
  auto* label = gm->finishReorganizingButton->GetComponentInChildren<engine::Label>(true);
  ASSERT_TRUE(label);
  const Box labelBox = UiBox(label->gameObject());
  EXPECT_GE(labelBox.right - labelBox.left, 200) << "the label '" << label->text << "' is squeezed";
  ItemMovement* taken = nullptr;
  for (ItemMovement* m : topRow)
    if (!taken || m->GetSpacesNeeded() < taken->GetSpacesNeeded()) taken = m;
  const int allowed = gm->numOfItemsAllowedToTake;
  // Onto the middle of the starting backpack, which is empty at the start of a run.
  engine::Transform* grid = engine::World::FindWithTag("GridParent")->transform();
  Drag(ScreenPoint(taken->transform()->position()), ScreenPoint(grid->position()));
  EXPECT_TRUE(taken->inGrid) << taken->gameObject()->name() << " was not taken";
  EXPECT_EQ(gm->numOfItemsAllowedToTake, allowed - 1);
}

TEST_P(ScreenLayout, TheOuterCellsOfTheLargestBackpackAreOnScreenAndTapped) {
  auto* levelUp = engine::World::FindObjectOfType<game::LevelUpManager>();
  auto* player = engine::World::FindObjectOfType<game::Player>();
  ASSERT_TRUE(levelUp && player && player->gridPrefab);
  engine::Transform* grid = engine::World::FindWithTag("GridParent")->transform();
  // Grown to the largest backpack the character reaches, one cell short at the outer ring.
  const int mx = levelUp->maxSizeX, my = levelUp->maxSizeY;
  run_test::FillGrid(grid, *player->gridPrefab, -mx, mx, -my, my);
  levelUp->ResizeBackpack();
  // The floor row of loose items (y = 3) lies over the top ring of this backpack; the starting
  // kit waits there at the start of a run, so it is cleared to reach the ring's candidates.
  for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
    if (!m->inGrid) engine::Destroy(m->gameObject());
  e.Step(2);
  for (auto* cell : engine::World::FindObjectsOfType<game::GridSquare>())
    EXPECT_TRUE(OnScreen(cell->gameObject()).Inside())
        << "cell at " << cell->transform()->localPosition().x << ", "
        << cell->transform()->localPosition().y;

  // A level-up offers the ring around it; a tap on each outermost candidate selects it.
  player->AddExperience(1000);
  ASSERT_TRUE(player->LevelUp());
  e.Step(3);
  ASSERT_GE(levelUp->numberToUnlock, 1);
  struct Spot {
    int x, y;
  };
  for (Spot s : {Spot{-mx - 1, 0}, Spot{mx + 1, -my}, Spot{mx + 1, my}, Spot{0, my + 1},
                 Spot{-mx, my + 1}}) {
    SCOPED_TRACE("candidate " + std::to_string(s.x) + ", " + std::to_string(s.y));
    engine::Ref<game::GridExtension> candidate;
    for (auto* c : engine::World::FindObjectsOfType<game::GridExtension>())
      if (const engine::Vec3 at = c->transform()->localPosition(); at.x == s.x && at.y == s.y)
        candidate = c;
    ASSERT_TRUE(candidate);
    EXPECT_TRUE(OnScreen(candidate->gameObject()).MostlyInside())
        << OnScreen(candidate->gameObject()).Text();
    const int before = levelUp->numberToUnlock;
    Tap(ScreenPoint(candidate->transform()->position()));
    EXPECT_TRUE(candidate->selected) << "the tap did not reach it";
    EXPECT_EQ(levelUp->numberToUnlock, before - 1);
    Tap(ScreenPoint(candidate->transform()->position()));  // and deselects it again
    EXPECT_TRUE(!candidate || !candidate->selected);
    EXPECT_EQ(levelUp->numberToUnlock, before);
  }
}

// Every object a player reads or touches in the backpack view, whether its phase shows it or
// not: each keeps its own place on the screen, so no phase can put two of them on one another.
TEST_P(ScreenLayout, TheKeyObjectsOfTheBackpackViewLieOnScreenApartAndACellIsLargeEnough) {
  ToBattle();
  gm->ShowInventory();
  e.Step(30);
  struct Named {
    std::string name;
    Box box;
  };
  std::vector<Named> objects;
  auto* hero = gm->playerTransform->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(hero);
  // Each figure and its status bar, the bar with a shield and badges shown.
  objects.push_back({"hero", OnScreen(hero->bounds())});
  const auto enemies = engine::World::FindObjectsOfType<game::Enemy>();
  ASSERT_FALSE(enemies.empty());
  for (game::Enemy* enemy : enemies)
    objects.push_back({enemy->gameObject()->name(), OnScreen(enemy->gameObject())});
  std::vector<std::pair<std::string, game::Status*>> bars{{"hero bar", gm->player->stats.Get()}};
  for (game::Enemy* enemy : enemies)
    bars.emplace_back(enemy->gameObject()->name() + " bar", enemy->stats.Get());
  for (const auto& [name, status] : bars) {
    ASSERT_TRUE(status) << name;
    status->ChangeArmor(12, game::Status::MathematicalType::summative);
    status->AddStatusEffect(game::StatusEffect::Type::poison, 3,
                            game::Status::MathematicalType::summative);
  }
  e.Step(20);  // the shield's entrance pop is over
  for (const auto& [name, status] : bars) objects.push_back({name, BarBox(*status)});
  const auto cells = engine::World::FindObjectsOfType<game::GridSquare>();
  ASSERT_GE(cells.size(), 9u) << "the starting backpack";
  for (game::GridSquare* cell : cells) {
    const Box b = OnScreen(cell->gameObject());
    EXPECT_GE(b.Width(), 85) << "a cell's touch box is " << b.Width() << " pixels wide";
    objects.push_back({cell->gameObject()->name(), b});
  }
  // From one cell to the next, the size a cell takes on the screen.
  EXPECT_GE(ScreenPoint({1, 0, 0}).x - ScreenPoint({0, 0, 0}).x, 100);
  std::vector<std::pair<std::string, engine::GameObject*>> interface;
  for (const char* path :
       {"Canvas/Floor Text", "Canvas/Run Type Text", "Canvas/Map Button", "Canvas/End Turn Button",
        "Canvas/Rotate Button", "Canvas/Stop Action Button", "Canvas/After Battle Button",
        "Canvas/Finish Reorganizing Button/Face", "Canvas/Skip Reorganizing Button",
        "Canvas/Refresh Props AD Button", "Canvas/Skip Reorganize AD Button", "Canvas/Sell Button",
        "Canvas/Battle Action Buttons/Reorganize", "Canvas/Battle Action Buttons/Scratch"}) {
    engine::GameObject* g = UnderDirector(path);
    ASSERT_TRUE(g) << path;
    // Shown, so that its rectangle is laid out where its phase shows it.
    for (engine::Transform* t = g->transform(); t; t = t->parent())
      t->gameObject()->SetActive(true);
    interface.emplace_back(path, g);
  }
  e.Step(1);
  for (const auto& [path, g] : interface) objects.push_back({path, UiBox(g)});
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_TRUE(objects[i].box.Inside()) << objects[i].name << " at " << objects[i].box.Text();
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(objects[i].box.Overlaps(objects[j].box))
          << objects[i].name << " " << objects[i].box.Text() << " and " << objects[j].name << " "
          << objects[j].box.Text();
  }
  // The refresh button's longest label fits its box.
  auto* refresh = UnderDirector("Canvas/Refresh Props AD Button/Text");
  ASSERT_TRUE(refresh);
  auto* label = refresh->GetComponent<engine::Label>();
  label->text = GameManager::RefreshLabel(int(game::Item2Types::Rarity::Legendary));
  const Box labelBox = UiBox(refresh);
  EXPECT_LE(label->PreferredHeight(labelBox.Width()), labelBox.top - labelBox.bottom);
}

// The frame is fitted around the cells a level-up adds: its background covers every cell.
TEST_P(ScreenLayout, TheFrameTakesInTheCellsALevelUpAdds) {
  auto* levelUp = engine::World::FindObjectOfType<game::LevelUpManager>();
  auto* player = engine::World::FindObjectOfType<game::Player>();
  ASSERT_TRUE(levelUp && player);
  for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
    if (!m->inGrid) engine::Destroy(m->gameObject());
  e.Step(2);
  const size_t before = engine::World::FindObjectsOfType<game::GridSquare>().size();
  player->AddExperience(1000);
  ASSERT_TRUE(player->LevelUp());
  e.Step(3);
  // The candidates right of the backpack and above it, chosen by taps as a player does.
  int chosen = 0;
  std::vector<engine::Ref<game::GridExtension>> candidates;
  for (auto* c : engine::World::FindObjectsOfType<game::GridExtension>())
    candidates.emplace_back(c);
  for (const auto& c : candidates) {
    if (!c) continue;  // a tap's frames may take a candidate away
    const engine::Vec3 at = c->transform()->localPosition();
    if (levelUp->numberToUnlock == 0 || !(at.x >= 2 || at.y >= 2)) continue;
    Tap(ScreenPoint(c->transform()->position()));
    if (c->selected) ++chosen;
  }
  ASSERT_GE(chosen, 1);
  levelUp->EndLevelUp();
  e.Step(5);
  const auto cells = engine::World::FindObjectsOfType<game::GridSquare>();
  ASSERT_EQ(cells.size(), before + size_t(chosen));
  engine::GameObject* frame = UnderDirector("Inventory/Backpack/Background");
  ASSERT_TRUE(frame);
  const engine::Rect back = frame->GetComponent<engine::SpriteRenderer>()->bounds();
  for (game::GridSquare* cell : cells) {
    const engine::Vec3 p = cell->transform()->position();
    EXPECT_TRUE(p.x - 0.5f >= back.x - 1e-3f && p.x + 0.5f <= back.x + back.width + 1e-3f &&
                p.y - 0.5f >= back.y - 1e-3f && p.y + 0.5f <= back.y + back.height + 1e-3f)
        << "cell at " << p.x << ", " << p.y << " outside the frame";
  }
  // The sides stand beyond the outermost cells.
  engine::GameObject* right = UnderDirector("Inventory/Backpack/Right");
  ASSERT_TRUE(right);
  float rightmost = -999;
  for (game::GridSquare* cell : cells)
    rightmost = std::max(rightmost, cell->transform()->position().x);
  EXPECT_GT(right->GetComponent<engine::SpriteRenderer>()->bounds().x, rightmost);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayout,
                         ::testing::Values(Device{720, 1280}, Device{1080, 1920},
                                           Device{1080, 2340}),
                         [](const ::testing::TestParamInfo<Device>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
