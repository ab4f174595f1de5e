// The widgets that only templates place: the dead-zone camera and the rolling counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Grid.h"
#include "engine/render/Tilemap.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "progression/Counter.h"
#include "progression/FollowObjectCamera.h"
#include "tests/support/InlineTemplate.h"

using namespace engine;

namespace {

struct DeadZone : ::testing::Test {
  Engine engine;
  GameObject* target = GameObject::Create("hero");
  GameObject* cam = GameObject::Create("cam");
  game::FollowObjectCamera* follow = nullptr;
  void SetUp() override {
    follow = cam->AddComponent<game::FollowObjectCamera>();
    follow->gameCamera = cam->AddComponent<Camera>();
    follow->flexibleSize = {2, 2, 0};
    follow->followObject = target;
    engine.Step(1);  // boxPosition = 0: the box is centred on the camera
  }
  Vec3 CameraAfter(Vec3 targetAt) {
    target->transform()->SetPosition(targetAt);
    follow->RunCamera();
    return cam->transform()->position();
  }
};

TEST_F(DeadZone, TheTargetPushesTheBoxOnlyFromOutside) {
  EXPECT_EQ(CameraAfter({0.9f, -0.5f, 0}), (Vec3{0, 0, 0})) << "inside: still";
  EXPECT_EQ(CameraAfter({3, 0, 0}), (Vec3{2, 0, 0})) << "on the right edge";
  EXPECT_EQ(CameraAfter({2, -4, 0}), (Vec3{2, -3, 0})) << "on the bottom edge";
  EXPECT_EQ(CameraAfter({1.5f, -2.5f, 0}), (Vec3{2, -3, 0})) << "back inside: still";
}

TEST_F(DeadZone, TheViewStaysInsideTheMapOrCentresOnASmallOne) {
  // The view is 10 high and 5.625 wide (the portrait reference screen).
  GameObject* mapObject = GameObject::Create("map");
  mapObject->AddComponent<Grid>();
  auto* map = mapObject->AddComponent<Tilemap>();
  map->SetTile({0, 0}, "floor");
  map->SetTile({19, 29}, "floor");  // cells 0..19 x 0..29: a 20 x 30 map
  follow->myMap = map;
  struct Case {
    Vec3 target, camera;
  };
  const Case cases[] = {
      {{0, 0, 0}, {2.8125f, 5, -10}},      // pushed in from the bottom-left corner
      {{10, 15, 0}, {9, 14, -10}},         // free in the middle (the box lags by 1)
      {{30, 40, 0}, {17.1875f, 25, -10}},  // clamped at the top-right
  };
  for (const Case& c : cases) {
    Vec3 got = CameraAfter(c.target);
    EXPECT_NEAR(got.x, c.camera.x, 1e-4) << c.target.x;
    EXPECT_NEAR(got.y, c.camera.y, 1e-4) << c.target.y;
    EXPECT_EQ(got.z, -10);
  }
  // A map narrower than the view: x sits on its centre whatever the target does.
  map->SetTile({19, 29}, "");
  map->SetTile({3, 29}, "floor");  // 4 wide
  EXPECT_NEAR(CameraAfter({30, 10, 0}).x, 2, 1e-4);
}

TEST(DeadZoneMath, RotatePointAroundPivot) {
  Vec3 p = game::FollowObjectCamera::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, {0, 0, 90});
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
}

struct RollingCounter : ::testing::Test {
  Engine engine;
  game::Counter* counter = nullptr;
  void SetUp() override {
    RectTransform* rect = RectTransform::Create("counter");
    rect->SetSizeDelta({100, 10});
    RectTransform* column = RectTransform::Create("numbers", rect);
    counter = rect->gameObject()->AddComponent<game::Counter>();
    counter->numbersParent = column->transform();
    counter->numberTextPrefab = testing_support::MakeTemplate(
        "Number",
        {{"name", "Number"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Label"}}}}});
    counter->speed = 50;
    counter->value = 5;
    engine.Step(1);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& l : counter->labels()) out.push_back(l->GetComponent<Label>()->text);
    return out;
  }
  // Label heights above the oldest one (the column already took its first step: the scroll
  // runs at once up to its first wait).
  std::vector<float> Heights() const {
    std::vector<float> out;
    for (const auto& l : counter->labels())
      out.push_back(l->transform()->position().y - counter->labels()[0]->transform()->position().y);
    return out;
  }
};

TEST_F(RollingCounter, CountsUpWithLabelsStackedAboveAndScrollsToTheLast) {
  EXPECT_EQ(Shown(), std::vector<std::string>{"5"});
  counter->ChangeTo(8);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5", "6", "7", "8"}));
  EXPECT_EQ(Heights(), (std::vector<float>{0, 7, 14, 21}));
  EXPECT_TRUE(counter->isRunning);
  engine.Step(2);
  EXPECT_LT(counter->numbersParent->position().y, 0) << "the column moves down";
  engine.Step(30);  // 21 units at 50 a second
  EXPECT_FALSE(counter->isRunning);
  EXPECT_EQ(Shown(), std::vector<std::string>{"8"});
  EXPECT_EQ(counter->labels()[0]->transform()->position().y, 0) << "at the counter";
  EXPECT_EQ(counter->value, 8);
}

TEST_F(RollingCounter, CountsDownBelowAndASameValueDoesNothing) {
  counter->ChangeTo(5);
  EXPECT_FALSE(counter->isRunning);
  counter->ChangeTo(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5", "4", "3", "2"}));
  EXPECT_EQ(Heights(), (std::vector<float>{0, -7, -14, -21}));
  engine.Step(2);
  EXPECT_GT(counter->numbersParent->position().y, 0) << "the column moves up";
  // A change while rolling starts from the newest label.
  counter->ChangeTo(4);
  EXPECT_EQ(Shown().back(), "4");
  engine.Step(60);
  EXPECT_EQ(Shown(), std::vector<std::string>{"4"});
  counter->InstantChangeTo(40);
  EXPECT_EQ(Shown(), std::vector<std::string>{"40"});
}

}  // namespace
