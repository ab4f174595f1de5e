// A battle of the shipped game as a player sees it: both sides' bars with their health texts and
// the enemy's intent icon stand on the screen by their figures (the bars under, the icon above),
// and the cards a player asks for (a held press on the intent icon, a tap on the targeted enemy)
// come up on the screen, wide enough to read and drawn in front of the backpack and the figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "combat/EnemyActionPreview.h"
#include "combat/GameFlowManager.h"
#include "dungeon/DungeonEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "items/Status.h"
#include "presentation/Card.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "tests/run/ShippedScenePlay.h"

namespace {

using BattlePhase = game::GameFlowManager::BattlePhase;
using EventType = game::DungeonEvent::DungeonEventType;

constexpr float kWidth = 1080, kHeight = 1920;

// A screen rectangle in reference pixels.
struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Inside() const { return left >= 0 && bottom >= 0 && right <= kWidth && top <= kHeight; }
  engine::Vec2 Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
  std::string Text() const {
    return "(" + std::to_string(int(left)) + ", " + std::to_string(int(bottom)) + ")-(" +
           std::to_string(int(right)) + ", " + std::to_string(int(top)) + ")";
  }
};

// Where a UI rectangle shows on the screen, whatever kind of canvas it hangs in.
Box ScreenBox(engine::GameObject* g) {
  auto* rect = g->GetComponent<engine::RectTransform>();
  auto* canvas = g->GetComponentInParent<engine::Canvas>();
  EXPECT_TRUE(rect && canvas) << g->name() << " is not on a canvas";
  if (!rect || !canvas) return {};
  const engine::Camera* camera = canvas->rootCanvas()->eventCamera();
  engine::Vec3 c[4];
  rect->GetWorldCorners(c);
  const engine::Vec2 a = engine::RectTransform::WorldToScreenPoint(camera, c[0]);
  const engine::Vec2 b = engine::RectTransform::WorldToScreenPoint(camera, c[2]);
  return {a.x, a.y, b.x, b.y};
}

// The top of a figure's picture on the screen.
float FigureTop(const engine::SpriteRenderer& figure) {
  const engine::Rect r = figure.bounds();
  return engine::Camera::main()->WorldToScreenPoint({r.x, r.y + r.height, 0}).y;
}

// The highest sorting order of the world sprites a card must cover: the backpack, its items, the
// figures.
int HighestSpriteOrder() {
  int highest = -1000;
  for (auto* sprite : engine::World::FindObjectsOfType<engine::SpriteRenderer>())
    highest = std::max(highest, sprite->sortingOrder);
  return highest;
}

class BattleCards : public run_test::ShippedScenePlay {
 protected:
  // A data folder per test, since ctest runs them side by side.
  BattleCards()
      : ShippedScenePlay(std::string("pd-battle-cards-") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void SetUp() override {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    e.Step(20);
    gm = game::GameManager::Instance.Get();
    ASSERT_TRUE(gm);
    token = BuildFirstFloor(*gm, 11);
    ASSERT_TRUE(token);
  }

  // To the first fight's player turn, with the backpack view up.
  void ToBattle() {
    game::DungeonRoom* fight = RoomWith(EventType::Enemy);
    ASSERT_TRUE(fight);
    Walk(token, fight);
    game::GameFlowManager* flow = gm->gameFlowManager.Get();
    ASSERT_TRUE(StepUntil([&] { return flow->battlePhase == BattlePhase::playerTurn; }, 900));
    e.Step(30);  // the intent icons come in
    gm->ShowInventory();
    e.Step(30);
    enemy = gm->targetedEnemy.Get();
    ASSERT_TRUE(enemy) << "the battle targets no enemy";
  }

  void Play(const std::string& script, int frames) { run_test::PlayPointer(e, script, frames); }
  static std::string At(engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  // A card a player asked for: on the screen, wide enough for its lines, and above every world
  // sprite.
  static void ExpectReadable(engine::GameObject* card, const std::string& what) {
    ASSERT_TRUE(card) << what << ": no card";
    auto* inner = card->GetComponentInChildren<game::Card>(true);
    ASSERT_TRUE(inner) << what;
    const Box box = ScreenBox(inner->gameObject());
    EXPECT_TRUE(box.Inside()) << what << " at " << box.Text();
    EXPECT_GE(box.right - box.left, 600) << what << " is too narrow to read";
    const engine::Canvas* canvas =
        inner->gameObject()->GetComponentInParent<engine::Canvas>()->sortingCanvas();
    EXPECT_GT(canvas->sortingOrder, HighestSpriteOrder())
        << what << " is drawn under the backpack or the figures";
    EXPECT_EQ(canvas->rootCanvas()->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera)
        << what << " is not on the screen's canvas";
  }

  game::GameManager* gm = nullptr;
  game::DungeonPlayer* token = nullptr;
  game::Enemy* enemy = nullptr;
};

TEST_F(BattleCards, AHeldPressOnAMapRoomShowsWhatItHoldsAndTheTokenStays) {
  game::DungeonRoom* fight = RoomWith(EventType::Enemy);
  ASSERT_TRUE(fight);
  const engine::Vec3 start = token->transform()->position();
  const std::string at =
      At(engine::Camera::main()->WorldToScreenPoint(fight->transform()->position()));
  Play("down " + at + "\nwait 30\n", 32);
  ExpectReadable(fight->previewCard.Get(), "the room's card");
  Play("up " + at + "\nmove 540 1800\n", 30);
  EXPECT_FALSE(fight->previewCard) << "the card goes when the pointer leaves the room";
  EXPECT_EQ(token->transform()->position(), start) << "a held press is no tap: the token stays";
}

TEST_F(BattleCards, BothSidesShowTheirBarsAndTheEnemyItsIntentAboveTheirFigures) {
  ToBattle();
  ASSERT_FALSE(HasFatalFailure());
  struct Side {
    std::string name;
    game::Status* status;
    engine::SpriteRenderer* figure;
  };
  auto* hero = gm->playerTransform->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(hero && gm->player && gm->player->stats);
  const std::vector<Side> sides{
      {"the hero", gm->player->stats.Get(), hero},
      {enemy->gameObject()->name(), enemy->stats.Get(), enemy->spriteRenderer.Get()}};
  for (const Side& side : sides) {
    SCOPED_TRACE(side.name);
    ASSERT_TRUE(side.status && side.figure);
    engine::Label* text = side.status->healthText.Get();
    ASSERT_TRUE(text && text->gameObject()->activeInHierarchy());
    EXPECT_EQ(text->text,
              std::to_string(side.status->health) + "/" + std::to_string(side.status->maxHealth));
    const Box bar = ScreenBox(text->gameObject());
    EXPECT_TRUE(bar.Inside()) << bar.Text();
    const engine::Rect r = side.figure->bounds();
    const float feet = engine::Camera::main()->WorldToScreenPoint({r.x, r.y, 0}).y;
    EXPECT_LT(bar.top, feet) << "the bar is not under its figure";
    EXPECT_GT(bar.top, feet - 40) << "the bar hangs away from its figure";
    // Its centre right under its figure.
    const engine::Rect f = side.figure->bounds();
    const float figureX = engine::Camera::main()->WorldToScreenPoint({f.x + f.width / 2, 0, 0}).x;
    EXPECT_NEAR(bar.Centre().x, figureX, 20);
  }
  ASSERT_FALSE(enemy->IntentIcons().empty()) << "the enemy shows no intent";
  engine::GameObject* icon = enemy->IntentIcons().front().object.Get();
  ASSERT_TRUE(icon && icon->activeInHierarchy());
  const Box box = ScreenBox(icon);
  EXPECT_TRUE(box.Inside()) << box.Text();
  EXPECT_GT(box.bottom, FigureTop(*enemy->spriteRenderer)) << "the icon is not above its enemy";
  EXPECT_GE(box.right - box.left, 40) << "the icon is too small to press";
}

TEST_F(BattleCards, AHeldPressOnTheIntentIconShowsItsCardAndAQuickTapDoesNot) {
  ToBattle();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(enemy->IntentIcons().empty());
  engine::GameObject* icon = enemy->IntentIcons().front().object.Get();
  auto* preview = icon->GetComponent<game::EnemyActionPreview>();
  ASSERT_TRUE(preview);
  const std::string at = At(ScreenBox(icon).Centre());

  Play("tap " + at + "\n", 20);
  EXPECT_FALSE(preview->previewCard) << "a quick tap shows no card";

  Play("down " + at + "\nwait 30\n", 32);
  ExpectReadable(preview->previewCard.Get(), "the intent card");
  Play("up " + at + "\nmove 540 1800\n", 4);
  EXPECT_FALSE(preview->previewCard) << "the card goes when the pointer leaves the icon";
}

TEST_F(BattleCards, ATapOnTheTargetedEnemyShowsItsCardAndATapOnItsMaskClosesIt) {
  ToBattle();
  ASSERT_FALSE(HasFatalFailure());
  const engine::Vec2 at =
      engine::Camera::main()->WorldToScreenPoint(enemy->transform()->position());
  Play("tap " + At(at) + "\n", 10);
  engine::GameObject* card = enemy->previewCard.Get();
  ExpectReadable(card, "the enemy's card");
  auto* name = card ? card->GetComponentInChildren<game::Card>(true)->displayName.Get() : nullptr;
  ASSERT_TRUE(name);
  EXPECT_FALSE(name->text.empty()) << "the card names no enemy";

  engine::GameObject* mask = card->transform()->Find("Mask")->gameObject();
  ASSERT_TRUE(mask);
  Play("tap " + At(ScreenBox(mask).Centre() + engine::Vec2{0, 700}) + "\n", 5);
  EXPECT_FALSE(enemy->previewCard) << "a tap on the mask leaves the card up";
}

}  // namespace
