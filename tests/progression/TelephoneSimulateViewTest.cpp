/*
 * Turns a rotary telephone dial by sending pointer events to its holes, then checks the dial's
 * angle, the labels that take the digits and whether the view still accepts input. The fixture
 * lays ten holes on a ring, and its tests drag a hole in small moves. Letting go does not finish a
 * digit at once: the engine has to be stepped until the dial has rolled back. The last test calls
 * the view's handlers directly, with no holes, labels or dial attached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "progression/TelephoneSimulateView.h"

using namespace engine;
using game::TelephoneSimulateView;

namespace {

Vec2 OnRing(float degrees, float radius) {
  const float r = degrees * float(M_PI) / 180.0f;
  return {std::cos(r) * radius, std::sin(r) * radius};
}

// Hole d rests at 60 + 30 d degrees, 275 from the dial's centre: digit 1 straight up.
struct Dial : ::testing::Test {
  // Members are initialised in order, so the engine has to stay above the objects created by the
  // initialisers below it.
  Engine engine;
  GameObject* root = GameObject::Create("phone");
  GameObject* dial = GameObject::Create("dial");
  std::vector<Label*> labels;
  std::vector<RectTransform*> holes;
  TelephoneSimulateView* view = nullptr;

  void SetUp() override {
    // Kept inactive while the dial, holes and labels are attached, so that the view's setup runs
    // on the filled lists when the root is activated at the end.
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
      // A leftover text, so that the first test can tell a cleared label from one that was never
      // touched.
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
      // Angles grow anticlockwise, so a clockwise drag subtracts. Digit 1 starts at 90 degrees and
      // its first move aims at 80.
      Vec2 next = OnRing(start - turned, radius);
      e.delta = {next.x - at.x, next.y - at.y};
      hole->OnDrag(e);
      // The place is read back from the hole, since a limited or refused turn leaves it elsewhere
      // than aimed; the next delta still ends on the ring.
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
  // 60 degrees at 5 a frame take 12 frames, so 20 leave some to spare; the 330 degrees below need
  // 66 of their 80.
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
  // Digit 3 may turn 60 + 2 x 30 = 120 degrees. 100 is past half of that, so the digit counts
  // without reaching the stop.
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
  // Hole 2 rests at 120 degrees and this delta leads to 130, which is anticlockwise.
  Vec2 p = OnRing(60 + 30 * 2 + 10, 275) - OnRing(60 + 30 * 2, 275);
  e.delta = p;
  hole->OnDrag(e);
  EXPECT_EQ(view->dialAngle(), 0) << "the wrong way round";
}

TEST(DialAlone, PlacedWithoutHolesItStillWorks) {
  Engine engine;
  auto* view = GameObject::Create("phone")->AddComponent<TelephoneSimulateView>();
  // There are no resting places to measure an angle from.
  EXPECT_EQ(view->mOneAngle, 0);
  view->OnNumDown(1);
  view->OnNumBeginDrag(1);
  view->OnNumDrag(1, {10, 10});
  view->OnNumEndDrag(1);
  engine.Step(3);
  EXPECT_TRUE(view->enabled());
  EXPECT_EQ(view->dialAngle(), 0);
}

}  // namespace
