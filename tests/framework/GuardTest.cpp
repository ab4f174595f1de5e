/*
 * Checks how Guard turns a failed condition into an exception of the type the caller names, and
 * which message that exception carries.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/Guard.h"

using game::Guard;

namespace {

struct Refused : std::runtime_error {
  explicit Refused(const std::string& m) : std::runtime_error("refused: " + m) {}
};

TEST(Guard, RequiresThrowsTheChosenTypeOrTheRegisteredOne) {
  Guard& g = Guard::That();
  EXPECT_NO_THROW(g.Requires<std::logic_error>(true, "fine"));
  try {
    g.Requires<std::logic_error>(false, "broken");
    // Without this line a call that throws nothing would leave the try block quietly and the test
    // would pass.
    FAIL() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "broken");
  }
  // std::out_of_range can be built from a string by itself, so the "made " prefix shows that a
  // registered maker is preferred to the type's own constructor.
  g.Extend<std::out_of_range>([](const std::string& m) { return std::out_of_range("made " + m); });
  try {
    g.Requires<std::out_of_range>(false, "x");
    FAIL() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "made x");
  }
  EXPECT_THROW(g.Requires<Refused>(false, "y"), Refused);
  // std::bad_alloc has no constructor that takes a message, hence the default constructor.
  EXPECT_THROW(g.Requires<std::bad_alloc>(false), std::bad_alloc) << "default constructed";
}

TEST(Guard, ParameterNotNullNamesTheParameter) {
  const int value = 1;
  EXPECT_NO_THROW(Guard::That().ParameterNotNull(&value, "value"));
  try {
    Guard::That().ParameterNotNull<int>(nullptr, "count");
    FAIL() << "no throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "Parameter count not allowed for null. please check the function input.");
  }
  EXPECT_THROW(Guard::That().ParameterNotNull<int>(nullptr, "count", "custom"),
               std::invalid_argument);
}

}  // namespace
