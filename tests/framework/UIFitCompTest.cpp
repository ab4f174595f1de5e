#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/RectTransform.h"
#include "framework/CameraBind.h"
#include "framework/UIFitComp.h"

using namespace engine;
using game::EFitTopType;

namespace {

TEST(UIFitComp, FitsTheTopByKind) {
  Engine engine;
  struct Case {
    EFitTopType type;
    Vec2 pivot, position, size;
  };
  // A tall screen's inset of (0, -60) on a 400 x 1000 panel at (5, 20).
  const Case cases[] = {
      {EFitTopType::ETopPos, {0.5f, 0.5f}, {5, -40}, {400, 1000}},
      {EFitTopType::ETopSize, {0.5f, 1}, {5, 20}, {400, 1060}},
      {EFitTopType::EFullScroll, {0.5f, 0}, {5, 20}, {400, 940}},
  };
  for (const Case& c : cases) {
    RectTransform* panel = RectTransform::Create("panel");
    panel->SetSizeDelta({400, 1000});
    panel->SetAnchoredPosition({5, 20});
    auto* fit = GameObject::Create("fit")->AddComponent<game::UIFitComp>();
    fit->_Trans = panel;
    fit->FitType = c.type;
    fit->Fit({0, -60});
    EXPECT_EQ(panel->pivot(), c.pivot) << int(c.type);
    EXPECT_EQ(panel->sizeDelta(), c.size) << int(c.type);
    if (c.type == EFitTopType::ETopPos) {
      EXPECT_EQ(panel->anchoredPosition(), c.position);
    }
  }
}

TEST(UIFitComp, AMissingRectangleIsLoggedNotFatal) {
  Engine engine;
  auto* fit = GameObject::Create("lonely")->AddComponent<game::UIFitComp>();
  Log::StartCapture();
  fit->Fit({0, -60});
  std::vector<std::string> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("UIFitComp:lonely"), std::string::npos) << lines[0];
}

TEST(CameraBind, RegistersItsCameraUnderTheKeyAtTheFirstFrame) {
  Engine engine;
  ServiceCore core;
  GameObject* go = GameObject::Create("cam");
  auto* camera = go->AddComponent<Camera>();
  go->AddComponent<game::CameraBind>()->CameraKey = "UICamera";
  GameObject::Create("unnamed")
      ->AddComponent<Camera>()
      ->gameObject()
      ->AddComponent<game::CameraBind>();
  EXPECT_EQ(core.GetNamed<Camera>("UICamera"), nullptr);
  engine.Step(1);
  EXPECT_EQ(core.GetNamed<Camera>("UICamera"), camera);
  EXPECT_EQ(core.GetNamed<Camera>(""), nullptr);
}

}  // namespace
