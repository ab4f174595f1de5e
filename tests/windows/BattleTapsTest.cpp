// Taps on the backpack's items in a battle of the shipped game, entered as a player enters it:
// the first tap describes the item in the shipped description window, a second tap uses it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/IApp.h"
#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/IUI.h"
#include "items/Status.h"
#include "presentation/Card.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "windows/UIDaily.h"
#include "windows/UIStoreDescription.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Vec3;
using game::GameManager;
using game::ItemMovement;
using game::UIStoreDescription;
using BattlePhase = game::GameFlowManager::BattlePhase;
using EventType = game::DungeonEvent::DungeonEventType;

// Right of the backpack and above the enemies, where nothing lies and no button is (a tap on the
// targeted enemy would open its card).
constexpr engine::Vec2 kBeside{980, 1200};

std::string Num(engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

/// The program launched twice over the shipped content and a fresh data folder, a new run begun
/// as the menu begins it, the standard kit's sword and potion dragged into the backpack, and the
/// first enemy room entered: the player's first turn of the first battle.
class BattleTaps : public ::testing::Test {
 protected:
  fs::path data = fs::temp_directory_path() / ("pd-battle-taps-" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> e;
  GameManager* gm = nullptr;
  game::GameFlowManager* flow = nullptr;
  ItemMovement* sword = nullptr;
  ItemMovement* potion = nullptr;
  std::vector<game::Enemy*> enemies;

  void SetUp() override {
    fs::remove_all(data);
    Log::SetQuiet(true);
    Log::StartCapture();
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.dataDir = data.string();
    // A first launch opens the introduction window over the whole screen, and it stays up until
    // its own button starts the guided run; this player has seen it and launches a second time.
    for (int launch = 0; launch < 2; ++launch) {
      e.reset();
      Log::StartCapture();
      e = std::make_unique<engine::Engine>(options);
      ASSERT_TRUE(engine::SceneManager::LoadScene("First"));
      ASSERT_TRUE(StepUntil([] { return Logged("Loading screen hidden"); }, 300));
    }
    // The later launch opens the sign-in calendar over the title; the player closes it.
    game::IUI* ui = engine::ServiceCore::Main()->Get<game::IUI>();
    ASSERT_TRUE(StepUntil([ui] { return ui->GetUI<game::UIDaily>() != nullptr; }, 120));
    ui->CloseUI(std::string("UIDaily"));
    engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>()->completedTutorial =
        true;
    engine::ServiceCore::Main()->Get<game::IApp>()->ChangeProcedure("Game");
    ASSERT_TRUE(StepUntil([] { return Logged("Scene Game loaded"); }, 300));
    e->Step(20);
    gm = GameManager::Instance.Get();
    ASSERT_TRUE(gm);
    flow = gm->gameFlowManager.Get();
    ASSERT_TRUE(flow);
    ItemMovement* shield = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
          sword = Kit("Sword(Clone)");
          potion = Kit("HealingPotion(Clone)");
          shield = Kit("WoodenShield(Clone)");
          return sword && potion && shield;
        },
        120))
        << "the standard kit";
    e->Step(20);  // it comes to rest beside the backpack
    ASSERT_EQ(sword->transform()->parent(), gm->inventoryItemsParent.Get())
        << "the kit is made under the backpack's items";
    // The kit lies in the row of loose items above the 5 x 3 backpack (cells -2..2 by -1..1).
    // The potion goes to the bottom cell of the right column, whose cells were made after the
    // kit, the shield down onto the floor, and the sword upright into the two lower cells left
    // of the middle.
    // TODO(backpack layout): the scene's upper-left corner keeps items out of the top row.
    Drag(potion, {2, -1, 0});
    Drag(shield, {0, -4, 0});
    Drag(sword, {-1, -0.5f, 0});
    ASSERT_TRUE(sword->inGrid && potion->inGrid) << "the kit was not put into the backpack";
    // The press that lifted the sword described it; a look at the shield on the floor moves the
    // description away, so the battle's first tap on the sword is a first tap.
    Tap(shield);
    ASSERT_EQ(UIStoreDescription::CurrentItem(), shield);

    // TODO(tutorial hooks): the tutorial director builds the first floor once it starts runs in
    // full; until then the test builds it as the director would.
    auto* spawner = engine::World::FindObjectOfType<game::DungeonSpawner>();
    ASSERT_TRUE(spawner);
    engine::Random::InitState(11);
    spawner->StartRoutine(spawner->SpawnChambers(gm->zoneNumber));
    e->Step(60);
    auto* token = engine::World::FindObjectOfType<game::DungeonPlayer>();
    game::DungeonRoom* fight = RoomWith(EventType::Enemy);
    ASSERT_TRUE(token && fight);
    gm->ShowMap();
    e->Step(30);
    const Vec3 at = fight->transform()->position();
    token->MoveTo(at.x, at.y, fight);
    ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == BattlePhase::playerTurn; }, 900))
        << "no battle began";
    e->Step(30);
    enemies = engine::World::FindObjectsOfType<game::Enemy>();
    ASSERT_FALSE(enemies.empty());
    ASSERT_TRUE(Kit("Sword(Clone)") == sword && Kit("HealingPotion(Clone)") == potion)
        << "the backpack's items came along";
  }
  void TearDown() override {
    e.reset();
    Log::StopCapture();
    Log::SetQuiet(false);
    fs::remove_all(data);
  }

  static bool Logged(const std::string& line) {
    const std::vector<std::string> lines = Log::Captured();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) e->Step(1);
    return done();
  }
  game::DungeonRoom* RoomWith(EventType type) {
    for (auto* room : engine::World::FindObjectsOfType<game::DungeonRoom>())
      if (room->dungeonEvent && room->dungeonEvent->dungeonEventType == type) return room;
    return nullptr;
  }
  static ItemMovement* Kit(const std::string& name) {
    for (ItemMovement* m : engine::World::FindObjectsOfType<ItemMovement>())
      if (m->gameObject()->name() == name) return m;
    return nullptr;
  }

  void Play(const std::string& script, int frames) {
    std::string error;
    auto parsed = engine::ScriptedInput::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    e->GetSystem<engine::InputSystem>()->SetScript(std::move(parsed));
    e->Step(frames);
  }
  static engine::Vec2 OnScreen(Vec3 world) {
    return engine::Camera::main()->WorldToScreenPoint(world);
  }
  // The scene's empty announcement text lies across the middle of the screen (a band 100 high
  // over the backpack's middle) and takes the presses there, so the pointer holds each item
  // below its middle: the lower half of its lowest cell.
  static constexpr Vec3 kGrip{0, -0.35f, 0};
  static Vec3 Grip(ItemMovement* m) {
    const float lowestCell =
        m->gameObject()->GetComponent<engine::BoxCollider2D>()->size().y / 2 - 0.5f;
    return m->transform()->position() + kGrip - Vec3{0, lowestCell, 0};
  }
  /// Drags an item by its grip to a point of the backpack (in cells from its middle cell).
  void Drag(ItemMovement* m, Vec3 cell) {
    engine::GameObject* grid = engine::World::FindWithTag("GridParent");
    ASSERT_TRUE(grid);
    const Vec3 to =
        grid->transform()->TransformPoint(cell) + (Grip(m) - m->transform()->position());
    const engine::Vec2 a = OnScreen(Grip(m)), b = OnScreen(to);
    Play("down " + Num(a) + "\nmove " + Num((a + b) / 2 + engine::Vec2{0, 15}) + "\nmove " +
             Num(b) + "\nwait 4\nup " + Num(b) + "\n",
         40);
  }
  /// A tap through the pointer, and the frames its outcome takes.
  void Tap(engine::Vec2 screen) { Play("tap " + Num(screen) + "\n", 40); }
  void Tap(ItemMovement* m) { Tap(OnScreen(Grip(m))); }

  int EnemyHealth() const {
    int total = 0;
    for (game::Enemy* enemy : enemies) total += enemy->stats->health;
    return total;
  }
  game::Card* OpenCard() const {
    auto* window = engine::ServiceCore::Main()->Get<game::IUI>()->GetUI<UIStoreDescription>();
    game::Card* card = window ? window->m_StoreCardVariant.Get() : nullptr;
    return card && card->gameObject()->activeInHierarchy() ? card : nullptr;
  }
  /// Every text of the open card's line groups, one after the other.
  std::string CardLines() const {
    std::string out;
    if (game::Card* card = OpenCard())
      for (auto* label :
           card->cardPropertiesParent->gameObject()->GetComponentsInChildren<engine::Label>())
        out += label->text + "\n";
    return out;
  }
};

TEST_F(BattleTaps, TheFirstTapOnAWeaponDescribesItAndTheSecondUsesIt) {
  const int health = EnemyHealth();
  Tap(sword);
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword);
  game::Card* card = OpenCard();
  ASSERT_TRUE(card) << "the description card shows";
  EXPECT_EQ(card->displayName->text, "Sword");
  EXPECT_EQ(card->itemType->text, "Weapons");
  // "On use," and then "Deal 5 damage", whatever marks the number.
  const std::string lines = CardLines();
  const size_t use = lines.find("On use,\nDeal "), five = lines.find('5', use),
               damage = lines.find(" damage", five);
  EXPECT_TRUE(use != std::string::npos && five != std::string::npos &&
              damage != std::string::npos && damage - use < 64)
      << lines;
  e->Step(120);
  EXPECT_EQ(EnemyHealth(), health) << "a first tap only describes";

  Tap(sword);
  EXPECT_TRUE(StepUntil([&] { return EnemyHealth() < health; }, 300)) << "the sword was not used";
  EXPECT_EQ(EnemyHealth(), health - 5) << "as its description says";
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword) << "the description stays";
}

TEST_F(BattleTaps, ATapOnAnotherItemDescribesItAndATapBesideTheItemsPutsTheCardAway) {
  ASSERT_TRUE(gm->player);
  const int health = EnemyHealth(), ap = gm->player->AP;
  Tap(sword);
  Tap(potion);
  EXPECT_EQ(UIStoreDescription::CurrentItem(), potion);
  ASSERT_TRUE(OpenCard());
  EXPECT_EQ(OpenCard()->displayName->text, "Healing potion");

  Tap(kBeside);
  EXPECT_EQ(UIStoreDescription::CurrentItem(), nullptr) << "the description goes";
  Tap(potion);
  EXPECT_EQ(UIStoreDescription::CurrentItem(), potion) << "described again, not drunk";
  Tap(sword);
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword);
  EXPECT_EQ(EnemyHealth(), health) << "no tap so far was a second tap on one described item";
  EXPECT_EQ(gm->player->AP, ap);

  Tap(kBeside);
  Tap(sword);
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword);
  EXPECT_EQ(EnemyHealth(), health) << "after a tap beside, the next tap describes first";
  Tap(sword);
  EXPECT_TRUE(StepUntil([&] { return EnemyHealth() < health; }, 300)) << "the sword was not used";
}

// The open description, cut out of the frame by the card's own rectangle.
TEST_F(BattleTaps, TheOpenDescriptionLooksAsStored) {
  Tap(sword);
  game::Card* card = OpenCard();
  ASSERT_TRUE(card);
  e->Step(10);
  const std::string path = engine::test::TempDir("battle-taps") + "/frame.png";
  engine::ScreenCapture::CaptureScreenshot(path);
  e->Step(1);
  std::string error;
  auto frame = engine::LoadPng(path, &error);
  ASSERT_TRUE(frame) << error;

  Vec3 corners[4];
  card->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  const engine::Camera* camera =
      card->gameObject()->GetComponentInParent<engine::Canvas>()->eventCamera();
  engine::Vec2 low{corners[0].x, corners[0].y}, high{corners[2].x, corners[2].y};
  if (camera) {
    low = camera->WorldToScreenPoint(corners[0]);
    high = camera->WorldToScreenPoint(corners[2]);
  }
  const int left = std::max(0, int(std::floor(low.x))),
            right = std::min(frame->width, int(std::ceil(high.x)));
  const int top = std::max(0, frame->height - int(std::ceil(high.y)));
  const int bottom = std::min(frame->height, frame->height - int(std::floor(low.y)));
  ASSERT_GT(right - left, 200) << "the card is readable in portrait";
  ASSERT_GT(bottom - top, 100);
  engine::Texture cut(right - left, bottom - top);
  for (int y = 0; y < cut.height; ++y)
    for (int x = 0; x < cut.width; ++x)
      cut.pixels[size_t(y) * size_t(cut.width) + size_t(x)] =
          frame->pixels[size_t(top + y) * size_t(frame->width) + size_t(left + x)];
  engine::test::ExpectMatchesReference(cut, "tests/windows/pictures/sword-description.png");
}

}  // namespace
