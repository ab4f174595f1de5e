/*
 * Checks the easing curves as plain functions from progress to value, without an engine or a
 * running tween. Some curves are compared with a table of reference values, then each member of
 * the enum's registered name list is swept for its end points, clamping and continuity. The last
 * test covers the way back from a name to a curve.
 */
#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {

struct EaseRow {
  Ease ease;
  // The two points complement each other: the InOut curves in the table pass through 0.5 at half
  // time, as Linear does, so the value at a quarter is what tells them apart. OutQuad at a quarter
  // is 1 - 0.75 * 0.75 = 0.4375.
  float at25, at50;  // reference values of the textbook formulas
};

TEST(TweenEase, CurvesMatchTheirReferenceValues) {
  const EaseRow rows[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InSine, 0.0761205f, 0.2928932f},
      {Ease::OutSine, 0.3826834f, 0.7071068f},
      {Ease::InOutSine, 0.1464466f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f},
      {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
      {Ease::InCirc, 0.0317542f, 0.1339746f},
      {Ease::InBack, -0.0641366f, -0.0876975f},
      {Ease::OutBack, 0.8174097f, 1.0876975f},
      {Ease::OutElastic, 0.9116117f, 1.015625f},
      {Ease::OutBounce, 0.4726563f, 0.765625f},
  };
  for (const EaseRow& r : rows) {
    // The null pointer is passed for its type, which picks the name table of Ease.
    const std::string name = *engine::EnumInfoOf(static_cast<Ease*>(nullptr)).NameOf(int(r.ease));
    // The end points are compared exactly and the middle with a tolerance, because a tween has to
    // land on its target without a rounding remainder.
    EXPECT_EQ(EvaluateEase(r.ease, 0.0f), 0.0f) << name;
    EXPECT_NEAR(EvaluateEase(r.ease, 0.25f), r.at25, 1e-5f) << name;
    EXPECT_NEAR(EvaluateEase(r.ease, 0.5f), r.at50, 1e-5f) << name;
    EXPECT_EQ(EvaluateEase(r.ease, 1.0f), 1.0f) << name;
  }
}

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
  for (const auto& [name, value] : engine::EnumInfoOf(static_cast<Ease*>(nullptr)).members) {
    Ease e = static_cast<Ease>(value);
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f) << name;
    EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f) << name;
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f) << name;
    EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f) << name;
    // No curve jumps: a step of a thousandth moves it only a little (Elastic is the steepest).
    for (int i = 0; i < 1000; ++i) {
      float a = EvaluateEase(e, i / 1000.0f), b = EvaluateEase(e, (i + 1) / 1000.0f);
      // The bound allows a slope of up to 50. ASSERT ends the test at the first jump, where EXPECT
      // could report up to a thousand of them for one curve.
      ASSERT_LT(std::abs(b - a), 0.05f) << name << " at " << i / 1000.0f;
    }
  }
}

TEST(TweenEase, NamesParseAndUnknownNamesAreRefused) {
  Ease e = Ease::Linear;
  EXPECT_TRUE(engine::EaseFromName("OutBack", e));
  EXPECT_EQ(e, Ease::OutBack);
  // Names are case-sensitive, and a refused name leaves the output as it was, which is why e still
  // holds OutBack.
  EXPECT_FALSE(engine::EaseFromName("outback", e));
  EXPECT_EQ(e, Ease::OutBack);
}

}  // namespace
