/*
 * Checks rounding to the nearest integer with ties to even, and the conversion of floating-point
 * numbers to text and back. The rounding and text checks are table-driven helpers, so they can run
 * again under another rounding mode or another locale, where the results must not change.
 * Conversions are compared bit by bit, because the text must read back as exactly the same number.
 * Parsing is strict: the whole text must be a number in range, or the output variable keeps its
 * old value.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/core/Numbers.h"

namespace {
using engine::DoubleToText;
using engine::FloatToText;
using engine::ParseFloat;
using engine::RoundToEven;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct RoundCase {
  double value;
  int expected;
};

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.5001 is past the half
// and gives 3. Values that int can't hold stop at its limits: 1e10 gives INT_MAX.
const RoundCase kRoundCases[] = {
    {0.0, 0},        {-0.0, 0},        {0.5, 0},        {1.5, 2},         {2.5, 2},
    {3.5, 4},        {-0.5, 0},        {-1.5, -2},      {-2.5, -2},       {2.4999, 2},
    {2.5001, 3},     {-2.4999, -2},    {-2.5001, -3},   {7.0, 7},         {-7.0, -7},
    {1e10, INT_MAX}, {-1e10, INT_MIN}, {1e30, INT_MAX}, {-1e30, INT_MIN},
};

void CheckRoundTable() {
  for (const RoundCase& c : kRoundCases) {
    EXPECT_EQ(RoundToEven(c.value), c.expected) << "double " << c.value;
    EXPECT_EQ(RoundToEven(static_cast<float>(c.value)), c.expected) << "float " << c.value;
  }
}

TEST(Numbers, RoundToEvenTable) { CheckRoundTable(); }

TEST(Numbers, RoundToEvenEdges) {
  // floor(x + 0.5) gets this one wrong: the sum rounds up to 1.
  EXPECT_EQ(RoundToEven(0.49999997f), 0);
  EXPECT_EQ(RoundToEven(-0.49999997f), 0);
  // The largest double below one half: adding 0.5 to it would round up to 1.
  EXPECT_EQ(RoundToEven(0.49999999999999994), 0);
  // Above 2^23 every float is whole; odd ones must survive.
  EXPECT_EQ(RoundToEven(8388609.0f), 8388609);
  // A tie between 2147483646 and INT_MAX, which is odd, so the even one wins. The tie at
  // -2147483647.5 goes to -2147483648, which is INT_MIN and still fits.
  EXPECT_EQ(RoundToEven(2147483646.5), 2147483646);
  EXPECT_EQ(RoundToEven(2147483647.0), INT_MAX);
  EXPECT_EQ(RoundToEven(-2147483647.5), INT_MIN);
  EXPECT_EQ(RoundToEven(kInf), INT_MAX);
  EXPECT_EQ(RoundToEven(-kInf), INT_MIN);
  // NaN has no nearest integer and gives 0.
  EXPECT_EQ(RoundToEven(kNaN), 0);
  EXPECT_EQ(RoundToEven(static_cast<double>(kNaN)), 0);
}

TEST(Numbers, RoundToEvenIgnoresTheRoundingMode) {
  for (int mode : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    CheckRoundTable();
  }
  // The rounding mode stays set beyond this test, so the default has to be put back for the tests
  // that follow.
  std::fesetround(FE_TONEAREST);
}

struct FloatText {
  float value;
  const char* text;
};

const FloatText kFloatTexts[] = {
    {1.0f, "1"},
    {0.0f, "0"},
    {-0.0f, "-0"},
    {0.1f, "0.1"},
    {-2.5f, "-2.5"},
    {1.0f / 3.0f, "0.33333334"},
    {100.0f, "100"},
    {123456.0f, "123456"},
    {1e6f, "1e+06"},
    {16777217.0f, "1.6777216e+07"},  // not representable: reads as 2^24
    {0.0001f, "0.0001"},
    {1e-5f, "1e-05"},
    {1e-7f, "1e-07"},
    {std::numeric_limits<float>::max(), "3.4028235e+38"},
    {std::numeric_limits<float>::denorm_min(), "1e-45"},
    {kInf, "inf"},
    {-kInf, "-inf"},
    {kNaN, "nan"},
    {-kNaN, "nan"},
};

void CheckFloatTexts() {
  for (const FloatText& c : kFloatTexts) {
    EXPECT_EQ(FloatToText(c.value), c.text);
    float back = 42;
    ASSERT_TRUE(ParseFloat(c.text, back)) << c.text;
    // NaN is checked apart because its sign is not kept: both signs are written as "nan". The
    // others are compared as bits, since == would take -0 for 0.
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(back)) << c.text;
    else
      EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(c.value)) << c.text;
  }
  EXPECT_EQ(DoubleToText(0.1), "0.1");
  EXPECT_EQ(DoubleToText(1.0 / 3.0), "0.3333333333333333");
  // The sum is not the double nearest to 0.3, so it needs all 17 digits to read back as itself.
  EXPECT_EQ(DoubleToText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(DoubleToText(-0.0), "-0");
  EXPECT_EQ(DoubleToText(2.5), "2.5");
  EXPECT_EQ(DoubleToText(1e21), "1e+21");
  EXPECT_EQ(DoubleToText(5e-324), "5e-324");
  EXPECT_EQ(DoubleToText(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(DoubleToText(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(Numbers, FloatTextTable) { CheckFloatTexts(); }

TEST(Numbers, EveryNumberReadsBackAsItself) {
  // The fixed seed gives the same numbers on every run, so a failure can be repeated.
  std::mt19937_64 bits(2024);
  for (int i = 0; i < 100000; ++i) {
    uint64_t word = bits();
    // The low 32 bits make the float and all 64 make the double. Random bits reach every kind of
    // number, tiny and huge exponents included; NaN is left out below because its text doesn't
    // keep its bits.
    float f = std::bit_cast<float>(static_cast<uint32_t>(word));
    double d = std::bit_cast<double>(word);
    if (!std::isnan(f)) {
      float back = 0;
      ASSERT_TRUE(ParseFloat(FloatToText(f), back)) << FloatToText(f);
      ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << FloatToText(f);
    }
    if (!std::isnan(d)) {
      double back = 0;
      ASSERT_TRUE(ParseFloat(DoubleToText(d), back)) << DoubleToText(d);
      ASSERT_EQ(std::bit_cast<uint64_t>(back), word) << DoubleToText(d);
    }
  }
}

struct ParseCase {
  const char* text;
  bool ok;
  float value;
};

TEST(Numbers, ParseFloatIsStrict) {
  // Range counts as well as form: 1e39 is too large for a float and 1e-50 too small, while 1e-45
  // still reads as the smallest one above zero.
  const ParseCase cases[] = {
      {"2", true, 2},     {"-0.5", true, -0.5f}, {"1.5e3", true, 1500}, {"1.5E3", true, 1500},
      {".5", true, 0.5f}, {"5.", true, 5},       {"-inf", true, -kInf}, {"1e-45", true, 1e-45f},
      {"", false, 0},     {" 1", false, 0},      {"1 ", false, 0},      {"+1", false, 0},
      {"1,5", false, 0},  {"1e", false, 0},      {"abc", false, 0},     {"0x10", false, 0},
      {"1.5f", false, 0}, {"--1", false, 0},     {"1e39", false, 0},    {"1e-50", false, 0},
      {"-", false, 0},    {".", false, 0},
  };
  for (const ParseCase& c : cases) {
    // 42 is not the value of any row, so a refused text that still wrote to the output would show.
    float out = 42;
    EXPECT_EQ(ParseFloat(c.text, out), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(out, c.ok ? c.value : 42.0f) << "'" << c.text << "'";
  }
  double d = 0;
  EXPECT_TRUE(ParseFloat("1e39", d));
  EXPECT_EQ(d, 1e39);
  // 1e39 fits a double but 1e309 does not, and d keeps the earlier result.
  EXPECT_FALSE(ParseFloat("1e309", d));
  EXPECT_EQ(d, 1e39);
}

// Switches the C and C++ global locales to one that writes "0,5", and back on leaving.
class CommaLocale {
 public:
  // The name is copied into a string because later setlocale calls may overwrite the buffer it
  // points to.
  CommaLocale() : oldC_(std::setlocale(LC_ALL, nullptr)), oldCpp_() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (!std::setlocale(LC_ALL, name)) continue;
      try {
        std::locale::global(std::locale(name));
      } catch (const std::runtime_error&) {
        // The C locale was already switched when the C++ one turned out not to exist, so it is put
        // back before the next name is tried.
        std::setlocale(LC_ALL, oldC_.c_str());
        continue;
      }
      name_ = name;
      return;
    }
  }
  ~CommaLocale() {
    // The C++ locale goes first: setting a named global locale also sets the C locale, so the
    // saved C name must have the last word.
    std::locale::global(oldCpp_);
    std::setlocale(LC_ALL, oldC_.c_str());
  }
  bool active() const { return !name_.empty(); }

 private:
  std::string oldC_;
  std::locale oldCpp_;
  std::string name_;
};

TEST(Numbers, TextIgnoresTheLocale) {
  CommaLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
  char printed[16];
  // Shows that the comma is really in force; without it the checks below would pass and prove
  // nothing.
  std::snprintf(printed, sizeof printed, "%.1f", 0.5);
  ASSERT_STREQ(printed, "0,5") << "the locale did not take effect";
  CheckFloatTexts();
  float out = 0;
  EXPECT_FALSE(ParseFloat("0,5", out));
  EXPECT_TRUE(ParseFloat("0.5", out));
  EXPECT_EQ(out, 0.5f);
}

}  // namespace
