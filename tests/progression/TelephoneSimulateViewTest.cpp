#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "progression/TelephoneSimulateView.h"
#include "tests/support/InlineTemplate.h"

using namespace engine;
using game::TelephoneSimulateView;

namespace {

Vec2 OnRing(float degrees, float radius) {
  const float r = degrees * float(M_PI) / 180.0f;
  return {std::cos(r) * radius, std::sin(r) * radius};
}

// Hole d rests at 60 + 30 d degrees, 275 from the dial's centre: digit 1 straight up.
struct Dial : ::testing::Test {
  Engine engine;
  GameObject* root = GameObject::Create("phone");
  GameObject* dial = GameObject::Create("dial");
  std::vector<Label*> labels;
  std::vector<RectTransform*> holes;
  TelephoneSimulateView* view = nullptr;

  void SetUp() override {
    root->SetActive(false);
    view = root->AddComponent<TelephoneSimulateView>();
    view->mRotateTran = dial->transform();
    for (int d = 1; d <= 10; ++d) {
      RectTransform* hole = RectTransform::Create(std::to_string(d % 10));
      Vec2 p = OnRing(60 + 30.0f * float(d), 275);
      hole->transform()->SetPosition({p.x, p.y, 0});
      holes.push_back(hole);
      view->mEffectRoots.emplace_back(hole->transform());
    }
    for (int i = 0; i < 3; ++i) {
      labels.push_back(GameObject::Create("n")->AddComponent<Label>());
      labels.back()->text = "x";
      view->mNumList.emplace_back(labels.back());
    }
    root->SetActive(true);
  }
  // Drags hole `digit` clockwise round the ring by `degrees`, 10 degrees a move.
  void Dial_(int digit, float degrees, float radius = 275) {
    auto* hole = holes[size_t(digit - 1)]->gameObject()->GetComponent<game::TelephoneDialHole>();
    ASSERT_NE(hole, nullptr);
    PointerEventData e;
    hole->OnPointerDown(e);
    hole->OnBeginDrag(e);
    const float start = 60 + 30.0f * float(digit);
    Vec3 at = holes[size_t(digit - 1)]->transform()->position();
    for (float turned = 10; turned <= degrees + 1e-3f; turned += 10) {
      Vec2 next = OnRing(start - turned, radius);
      e.delta = {next.x - at.x, next.y - at.y};
      hole->OnDrag(e);
      at = holes[size_t(digit - 1)]->transform()->position();
    }
  }
  void Release(int digit) {
    PointerEventData e;
    holes[size_t(digit - 1)]->gameObject()->GetComponent<game::TelephoneDialHole>()->OnEndDrag(e);
  }
};

TEST_F(Dial, DialledDigitsFillTheLabelsInTurnThenInputStops) {
  EXPECT_EQ(labels[0]->text, "") << "cleared at creation";
  EXPECT_NEAR(view->mOneAngle, 30, 1e-3) << "from the holes' resting places";

  Dial_(1, 90);  // digit 1 turns at most 60 degrees
  EXPECT_NEAR(view->dialAngle(), 60, 1e-3);
  EXPECT_NEAR(dial->transform()->localRotation(), 300, 1e-3) << "turned clockwise";
  Release(1);
  engine.Step(20);  // rolls back 5 degrees a frame
  EXPECT_NEAR(view->dialAngle(), 0, 1e-3);
  EXPECT_EQ(labels[0]->text, "1");

  Dial_(10, 330);  // the tenth hole dials 0 and may turn 60 + 9 x 30 degrees
  EXPECT_NEAR(view->dialAngle(), 330, 1e-3);
  Release(10);
  engine.Step(80);
  EXPECT_EQ(labels[1]->text, "0");

  Dial_(3, 20);  // less than half of 60: no digit
  Release(3);
  engine.Step(10);
  EXPECT_EQ(labels[2]->text, "");
  Dial_(3, 100);
  Release(3);
  engine.Step(30);
  EXPECT_EQ(labels[2]->text, "3");
  EXPECT_FALSE(view->enabled()) << "after the last label";
  Dial_(2, 60);
  EXPECT_EQ(view->dialAngle(), 0);

  view->InitData();
  EXPECT_TRUE(view->enabled());
  EXPECT_EQ(labels[0]->text, "");
}

TEST_F(Dial, DragsOutsideTheRingOrAnticlockwiseDoNotTurnIt) {
  Dial_(1, 40, 150);  // inside the 200 to 350 ring
  EXPECT_EQ(view->dialAngle(), 0);
  Release(1);
  engine.Step(5);
  auto* hole = holes[1]->gameObject()->GetComponent<game::TelephoneDialHole>();
  PointerEventData e;
  hole->OnBeginDrag(e);
  Vec2 p = OnRing(60 + 30 * 2 + 10, 275) - OnRing(60 + 30 * 2, 275);
  e.delta = p;
  hole->OnDrag(e);
  EXPECT_EQ(view->dialAngle(), 0) << "the wrong way round";
}

TEST(DialAlone, PlacedWithoutHolesItStillWorks) {
  Engine engine;
  auto* view = GameObject::Create("phone")->AddComponent<TelephoneSimulateView>();
  EXPECT_EQ(view->mOneAngle, 0);
  view->OnNumDown(1);
  view->OnNumBeginDrag(1);
  view->OnNumDrag(1, {10, 10});
  view->OnNumEndDrag(1);
  engine.Step(3);
  EXPECT_TRUE(view->enabled());
  EXPECT_EQ(view->dialAngle(), 0);
}

TEST(DialTemplate, PlacedFromATemplateItDialsAndResets) {
  Engine engine;
  std::ifstream file(std::string(PD_SOURCE_DIR) + "/tests/progression/templates/Dial.json");
  ASSERT_TRUE(file);
  auto source = testing_support::MakeTemplate("tests/Dial.json", nlohmann::json::parse(file));
  ASSERT_TRUE(source);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* phone = Instantiate(*source, std::nullopt, std::nullopt, canvas->transform());
  ASSERT_TRUE(phone);
  auto* view = phone->GetComponent<TelephoneSimulateView>();
  ASSERT_TRUE(view);
  engine.Step(1);
  EXPECT_NEAR(view->mOneAngle, 30, 1e-3);
  Transform* two = phone->transform()->Find("2");
  auto* hole = two->gameObject()->GetComponent<game::TelephoneDialHole>();
  ASSERT_TRUE(hole) << "the dial fits its holes with what passes their drags on";
  const Vec3 rest = two->position();
  PointerEventData e;
  hole->OnPointerDown(e);
  EXPECT_TRUE(phone->transform()->Find("TouchFlash")->gameObject()->activeSelf());
  EXPECT_EQ(phone->transform()->Find("TouchFlash")->position(), two->position());
  hole->OnBeginDrag(e);
  Vec2 at = OnRing(120, 275);
  for (float a = 110; a >= 30; a -= 10) {  // 90 degrees clockwise: the most digit 2 turns
    Vec2 next = OnRing(a, 275);
    e.delta = next - at;
    hole->OnDrag(e);
    at = next;
  }
  EXPECT_NEAR(view->dialAngle(), 90, 1e-3);
  hole->OnEndDrag(e);
  engine.Step(20);
  auto* first = phone->transform()->Find("Digit0")->gameObject()->GetComponent<Label>();
  EXPECT_EQ(first->text, "2");
  EXPECT_NEAR(two->position().x, rest.x, 1e-3) << "the hole is back in its place";
  EXPECT_NEAR(two->position().y, rest.y, 1e-3);
  phone->transform()->Find("Reset")->gameObject()->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(first->text, "");
}

}  // namespace
