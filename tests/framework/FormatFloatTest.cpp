/*
 * Pins down FormatFloat, a number held as a digit part, Num(), and a power of ten, Scale(), from
 * construction to text. Equal amounts must reach the same normal form however they were built, and
 * arithmetic and comparison must hold when the two scales differ. Input that is not finite is
 * refused at construction, division by zero at the operator.
 */
#include "framework/FormatFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using game::BigFloatFormat;
using game::FormatFloat;

namespace {

TEST(FormatFloatTest, ShowsEachFormatWithItsUnits) {
  struct Case {
    double value;
    BigFloatFormat format;
    std::string text;
  };
  const auto L = BigFloatFormat::UseLetters;
  const auto C = BigFloatFormat::ChineseAndLetters;
  const auto S = BigFloatFormat::Scientific;
  // Letter units step every three powers of ten: 1e16 is one power past 1e15, so it shows as 10.00
  // of the same unit. The Chinese units step every four, and from 1e16 on that format goes over to
  // the letter codes.
  for (const Case& c : std::vector<Case>{
           {1234567, L, "1.23M"},
           {999, L, "999.00"},
           {0, L, "0"},
           {0, C, "0"},
           {1234, L, "1.23K"},
           {12345678901.0, L, "12.35B"},
           {1e15, L, "1.00aa"},
           {1e16, L, "10.00aa"},
           {1e18, L, "1.00ab"},
           {-1500, L, "-1.50K"},
           {123456, C, "12.35万"},
           {1234, C, "1,234.00"},
           {123456789, C, "1.23亿"},
           {1e15, C, "1,000.00兆"},
           {1e16, C, "10.00aa"},
           {123456, S, "123456"},
           {1234.5, S, "1,234.50"},
           {12345678, S, "1.23e7"},
       }) {
    SCOPED_TRACE(std::to_string(c.value));
    EXPECT_EQ(FormatFloat(c.value).ToString(c.format), c.text);
  }
  // Past "z" the letter code carries over; made from the scale, as 1e90 is not exact in a double.
  EXPECT_EQ(FormatFloat(1, 90).ToString(), "1.00az");
  // Codes count from "aa" at scale 15: (93 - 15) / 3 = 26, one full alphabet, so the first letter
  // moves on to "b".
  EXPECT_EQ(FormatFloat(1, 93).ToString(), "1.00ba");
}

TEST(FormatFloatTest, KeepsOneDigitBeforeThePoint) {
  const FormatFloat big(1234567);
  EXPECT_DOUBLE_EQ(big.Num(), 1.234567);
  EXPECT_EQ(big.Scale(), 6);
  const FormatFloat up(0.05, 3);  // 50: the scale comes down until a whole digit shows
  // 0.05 at scale 3 becomes 0.5 at scale 2, then 5 at scale 1.
  EXPECT_DOUBLE_EQ(up.Num(), 5);
  EXPECT_EQ(up.Scale(), 1);
  const FormatFloat small(0.25);  // below 1 at scale 0 stays as it is
  EXPECT_DOUBLE_EQ(small.Num(), 0.25);
  EXPECT_EQ(small.Scale(), 0);
}

TEST(FormatFloatTest, ArithmeticAndComparisonWorkAcrossScales) {
  EXPECT_DOUBLE_EQ(static_cast<double>(FormatFloat(1e6) + FormatFloat(2500)), 1002500);
  EXPECT_DOUBLE_EQ(static_cast<double>(FormatFloat(1e6) - FormatFloat(1e6)), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(FormatFloat(3000) * FormatFloat(2e5)), 6e8);
  EXPECT_DOUBLE_EQ(static_cast<double>(FormatFloat(6e8) / FormatFloat(3000)), 2e5);
  EXPECT_NEAR(static_cast<double>(FormatFloat::Pow(FormatFloat(200), 2)), 40000, 1e-6);
  // 9.99 at scale 2 against 1 at scale 3: the larger digit part belongs to the smaller number, so
  // the scale has to decide first.
  EXPECT_TRUE(FormatFloat(999) < FormatFloat(1000));
  EXPECT_TRUE(FormatFloat(2e9) > FormatFloat(3e8));
  EXPECT_TRUE(FormatFloat(5000) == FormatFloat(0.5, 4));
  EXPECT_TRUE(FormatFloat(5000).Equals(FormatFloat(0.5, 4)));
  // A number 15 or more places smaller vanishes when added.
  EXPECT_DOUBLE_EQ(static_cast<double>(FormatFloat(1e20) + FormatFloat(1)), 1e20);
}

TEST(FormatFloatTest, RefusesDivisionByZeroAndNumbersThatAreNotFinite) {
  EXPECT_THROW(FormatFloat(5) / FormatFloat(0), std::domain_error);
  EXPECT_THROW(FormatFloat{std::nan("")}, std::domain_error);
  EXPECT_THROW(FormatFloat{HUGE_VAL}, std::domain_error);
}

}  // namespace
