// The side view's corridor: segments scrolling and looping on the stepped clock, each layer's
// pictures shown in their run's order, scenery gone for good, and the sky following the zone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dungeon/DungeonLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "run/BackgroundController.h"
#include "run/GameManager.h"

using game::BackgroundController;
using game::DungeonLevel;
using SpritePtr = std::shared_ptr<engine::Sprite>;

namespace {

std::vector<SpritePtr> Pictures(int n) {
  std::vector<SpritePtr> out;
  for (int i = 0; i < n; ++i) out.push_back(std::make_shared<engine::Sprite>());
  return out;
}

DungeonLevel::SpriteList Run(std::vector<SpritePtr> pictures) {
  DungeonLevel::SpriteList run;
  run.spritesThatMustSpawnInOrder = std::move(pictures);
  return run;
}

// A zone with one ceiling run of three pictures, one wall run of one and one floor run of two.
struct ZonePictures {
  std::vector<SpritePtr> ceilings = Pictures(3), walls = Pictures(1), floors = Pictures(2);
  std::shared_ptr<DungeonLevel> level = std::make_shared<DungeonLevel>();

  explicit ZonePictures(game::Zone zone) {
    level->zone = zone;
    level->skySprite = std::make_shared<engine::Sprite>();
    level->stageSprites.ceilings = {Run(ceilings)};
    level->stageSprites.walls = {Run(walls)};
    level->stageSprites.floors = {Run(floors)};
  }
};

// Four plain segments six apart over the 24-unit loop, then one piece of scenery.
class Background : public ::testing::Test {
 protected:
  Background() {
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->dungeonLevel = first.level;
    engine::GameObject* root = engine::GameObject::Create("Background");
    for (float x : {-9.f, -3.f, 3.f, 9.f}) {
      engine::GameObject* segment = engine::GameObject::Create("Segment", root->transform());
      segment->transform()->SetLocalPosition({x, 0, 0});
      for (const char* layer : {"Ceiling", "Wall", "Floor"})
        engine::GameObject::Create(layer, segment->transform())
            ->AddComponent<engine::SpriteRenderer>();
      segments.push_back(segment->transform());
    }
    background = root->AddComponent<BackgroundController>();
    background->speed = 10;
    background->Sky = engine::GameObject::Create("Sky")->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* visuals = engine::GameObject::Create("Visuals");
    background->visuals = visuals->transform();
    figure = engine::GameObject::Create("Figure", visuals->transform())->transform();
    enemy = engine::GameObject::Create("Enemy", visuals->transform())->transform();
    background->playerTransform = figure;
    e.Step(1);  // the director's first frame dresses every segment
    // Scenery comes later: a redress destroys it like leaving the screen does.
    scenery = engine::GameObject::Create("Pillar", root->transform());
    scenery->SetTag("Scenery");
    scenery->transform()->SetLocalPosition({-9.5f, 0, 0});
  }

  SpritePtr Shown(size_t segment, size_t layer) const {
    return segments[segment]
        ->GetChild(layer)
        ->gameObject()
        ->GetComponent<engine::SpriteRenderer>()
        ->sprite;
  }

  engine::Engine e;
  ZonePictures first{game::Zone::dungeon}, second{game::Zone::deepCave};
  game::GameManager* gm = nullptr;
  BackgroundController* background = nullptr;
  std::vector<engine::Transform*> segments;
  engine::Ref<engine::GameObject> scenery;
  engine::Transform* figure = nullptr;
  engine::Transform* enemy = nullptr;
};

TEST_F(Background, EachLayerShowsItsRunInOrderAndDrawsANewRunWhenUsedUp) {
  const auto& c = first.ceilings;
  const auto& f = first.floors;
  EXPECT_EQ((std::vector<SpritePtr>{Shown(0, 0), Shown(1, 0), Shown(2, 0), Shown(3, 0)}),
            (std::vector<SpritePtr>{c[0], c[1], c[2], c[0]}));
  EXPECT_EQ((std::vector<SpritePtr>{Shown(0, 2), Shown(1, 2), Shown(2, 2), Shown(3, 2)}),
            (std::vector<SpritePtr>{f[0], f[1], f[0], f[1]}));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Shown(i, 1), first.walls[0]);
  EXPECT_EQ(background->Sky->sprite, first.level->skySprite);

  // A recycled segment goes on with the run in use: the ceiling run stands at its second picture.
  background->ScrollBackground(400);  // 8 units in one 0.02 s frame
  EXPECT_FLOAT_EQ(segments[0]->localPosition().x, -17 + 24);
  EXPECT_EQ(Shown(0, 0), c[1]);
  EXPECT_EQ(Shown(0, 2), f[0]);
}

TEST_F(Background, ScrollsOnTheClockWhileRunningAndScenerySwept) {
  background->running = true;
  figure->SetLocalPosition({-1, 0, 0});
  e.Step(10, 0.02f);  // 0.2 s at 5.2 units per second: the figure runs into place first
  EXPECT_NEAR(figure->localPosition().x, 0.04, 1e-4);
  EXPECT_FLOAT_EQ(segments[1]->localPosition().x, -3);

  e.Step(10, 0.02f);  // 0.2 s at speed 10 moves everything but the figure 2 units left
  EXPECT_NEAR(segments[1]->localPosition().x, -5, 1e-4);
  EXPECT_NEAR(segments[0]->localPosition().x, -11, 1e-4);
  EXPECT_NEAR(enemy->position().x, -2, 1e-4);
  EXPECT_NEAR(figure->localPosition().x, 0.04, 1e-4);
  EXPECT_TRUE(scenery);

  e.Step(10, 0.02f);  // the first segment crosses -12 and comes back at the right end
  EXPECT_NEAR(segments[0]->localPosition().x, -13 + 24, 1e-4);
  EXPECT_FALSE(segments[0]->gameObject()->IsDestroyed());
  EXPECT_FALSE(scenery);  // the scenery crossed too and is gone for good
  EXPECT_EQ(background->transform()->childCount(), 4u);

  // Walking into an event: not running, the figure scrolls with the rest.
  background->running = false;
  const float before = figure->position().x;
  e.Step(10, 0.02f);
  EXPECT_FLOAT_EQ(figure->position().x, before);  // nothing moves by itself
  background->ScrollBackground(8);
  EXPECT_LT(figure->position().x, before);
}

TEST_F(Background, ANewZoneRedressesEverySegmentAndChangesTheSkyOnce) {
  gm->dungeonLevel = second.level;
  background->UpdateAllSprites();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Shown(i, 0), second.ceilings[i % 3]) << i;
    EXPECT_EQ(Shown(i, 1), second.walls[0]) << i;
  }
  EXPECT_EQ(background->Sky->sprite, second.level->skySprite);

  background->Sky->sprite = nullptr;  // within the same zone the sky is not set again
  background->UpdateAllSprites();
  EXPECT_EQ(background->Sky->sprite, nullptr);
  EXPECT_EQ(Shown(0, 0), second.ceilings[0]);  // the runs were forgotten and drawn anew
}

}  // namespace
