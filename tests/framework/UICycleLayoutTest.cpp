#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/UICycleLayout.h"

using namespace engine;

namespace {

TEST(UICycleLayout, CirclesForFourAndSevenChildrenFacingTheCentre) {
  for (int n : {4, 7}) {
    Engine engine;
    GameObject* root = GameObject::Create("wheel");
    for (int i = 0; i < n; ++i) GameObject::Create("slot", root->transform());
    auto* layout = root->AddComponent<game::UICycleLayout>();
    layout->SetCycleLayout();
    const int step = 360 / n;  // 90, then 51 (whole degrees)
    for (int i = 0; i < n; ++i) {
      Transform* child = root->transform()->GetChild(size_t(i));
      const double a = double(90 - i * step) * std::numbers::pi / 180;
      EXPECT_NEAR(child->localPosition().x, 300 * std::cos(a), 1e-3) << n << " " << i;
      EXPECT_NEAR(child->localPosition().y, 300 * std::sin(a), 1e-3) << n << " " << i;
      EXPECT_EQ(child->localPosition().z, 0);
      // The child's own down direction, turned by its rotation, points at the centre.
      const double r = double(child->localRotation()) * std::numbers::pi / 180;
      const double downX = std::sin(r), downY = -std::cos(r);
      EXPECT_NEAR(downX, -std::cos(a), 1e-4) << n << " " << i;
      EXPECT_NEAR(downY, -std::sin(a), 1e-4) << n << " " << i;
    }
  }
}

TEST(UICycleLayout, FourChildrenAtTheQuarterTurnsWithoutTurning) {
  Engine engine;
  GameObject* root = GameObject::Create("wheel");
  for (int i = 0; i < 4; ++i) GameObject::Create("slot", root->transform());
  auto* layout = root->AddComponent<game::UICycleLayout>();
  layout->IsAutoRotateSelfToCenter = false;
  layout->SetCycleLayout();
  const float want[4][2] = {{0, 300}, {300, 0}, {0, -300}, {-300, 0}};  // 90, 0, -90, -180
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(root->transform()->GetChild(i)->localPosition().x, want[i][0], 1e-3) << i;
    EXPECT_NEAR(root->transform()->GetChild(i)->localPosition().y, want[i][1], 1e-3) << i;
    EXPECT_EQ(root->transform()->GetChild(i)->localRotation(), 0) << i;
  }
}

}  // namespace
