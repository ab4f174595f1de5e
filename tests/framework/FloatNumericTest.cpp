/*
 * Checks how FloatNumeric folds a base and four kinds of modifiers into one value, and how
 * HealthPoint keeps a whole number between zero and a maximum. Reads of Value() between the
 * changes pin down when a modifier's amount is summed, as well as the arithmetic itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/FloatNumeric.h"

using game::FloatModifier;
using game::FloatNumeric;
using game::HealthPoint;

namespace {

std::shared_ptr<FloatModifier> Mod(float v) {
  auto m = std::make_shared<FloatModifier>();
  m->Value = v;
  return m;
}

TEST(FloatNumeric, FlatActsBeforePercentAndFinalFlatIsScaledByFinalPercent) {
  FloatNumeric n;
  n.SetBase(100);
  n.AddAddModifier(Mod(20));
  n.AddPctAddModifier(Mod(10));
  n.AddFinalAddModifier(Mod(5));
  n.AddFinalPctAddModifier(Mod(50));
  // Percentages are whole numbers, so 10 means 10%: (100 + 20) * 1.10 = 132, then (132 + 5) * 1.50
  // = 205.5.
  EXPECT_FLOAT_EQ(n.Value(), 205.5f);

  FloatNumeric cancelling;
  cancelling.SetBase(40);
  cancelling.AddAddModifier(Mod(2));
  auto up = Mod(10);
  cancelling.AddPctAddModifier(up);
  cancelling.AddPctAddModifier(Mod(-10));
  EXPECT_FLOAT_EQ(cancelling.PctAddCollection().TotalValue(), 0);
  EXPECT_FLOAT_EQ(cancelling.Value(), 42);
  cancelling.RemovePctAddModifier(up);
  EXPECT_FLOAT_EQ(cancelling.Value(), 42 * 0.9f);
}

TEST(FloatNumeric, RemovalIsByIdentityAndAChangedValueCountsAtTheNextChange) {
  FloatNumeric n;
  n.SetBase(10);
  auto a = Mod(5);
  n.AddAddModifier(a);
  n.AddAddModifier(a);  // the same modifier twice
  EXPECT_FLOAT_EQ(n.Value(), 20);
  n.RemoveAddModifier(Mod(5));  // equal value, another modifier: nothing removed
  EXPECT_FLOAT_EQ(n.Value(), 20);
  n.RemoveAddModifier(a);
  EXPECT_FLOAT_EQ(n.Value(), 15) << "one occurrence goes";

  a->Value = 7;
  n.Update();
  EXPECT_FLOAT_EQ(n.Value(), 15) << "Update does not sum the modifiers again";
  n.AddFinalAddModifier(Mod(1));
  EXPECT_FLOAT_EQ(n.Value(), 16) << "another kind's change does not either";
  // The new modifier adds 0 itself, but it makes the flat sum be taken afresh, which picks up the
  // 7: 10 + 7 + 1 = 18.
  n.AddAddModifier(Mod(0));
  EXPECT_FLOAT_EQ(n.Value(), 18) << "a change of the same kind does";

  n.Initialize();
  EXPECT_FLOAT_EQ(n.Value(), 18) << "Initialize keeps the value";
  n.Update();
  EXPECT_FLOAT_EQ(n.Value(), 0);
  EXPECT_EQ(n.AddCollection().modifiers().size(), 2u) << "and the collections";
}

TEST(HealthPoint, StaysBetweenZeroAndItsMaximum) {
  HealthPoint hp;
  EXPECT_EQ(hp.Value(), 0);
  hp.SetMaxValue(10);
  EXPECT_EQ(hp.Value(), 0) << "a new maximum does not touch the value";
  hp.Add(3);
  hp.Minus(5);
  EXPECT_EQ(hp.Value(), 0);
  hp.Add(20);
  EXPECT_EQ(hp.Value(), 10);
  EXPECT_TRUE(hp.IsFull());
  // 10 * 0.55 is 5.5, and the fraction is dropped rather than rounded up.
  EXPECT_EQ(hp.PercentHealth(0.55f), 5);
  hp.Minus(4);
  EXPECT_FLOAT_EQ(hp.Percent(), 0.6f);
  hp.Reset();
  EXPECT_EQ(hp.Value(), 10);
  // The value is already 10, so a plain int sum would pass the largest int before any clamp could
  // see it.
  hp.Add(2147483647);
  EXPECT_EQ(hp.Value(), 10) << "no overflow past the int range";

  HealthPoint none;
  EXPECT_TRUE(std::isnan(none.Percent())) << "0 / 0";
}

}  // namespace
