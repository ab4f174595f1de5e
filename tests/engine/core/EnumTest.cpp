// Enumeration tables read from the text of a member list, and the registry of declared ones.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"

namespace enumtest {

// Mixes a negative, a zero and a hexadecimal value, so the checks below can compare what the
// compiler made of the list with what the table read from the same text.
PD_ENUM(Signal, int, Off = -1, Idle = 0, Busy = 0x10);

struct Lamp {
  PD_NESTED_ENUM(Color, int, Red = 2, Green = 4);
};

}  // namespace enumtest

namespace {

using Members = std::vector<std::pair<std::string, int>>;

TEST(MakeEnumInfo, ReadsTheMemberListAsTheCompilerDoes) {
  struct Row {
    const char* list;
    Members members;
  };
  // An empty list gives no members, and one comma after the last member adds none; a gap between
  // two commas is refused in the death test below. Counting goes on from a negative value too:
  // after low = -2, mid is -1.
  const Row rows[] = {
      {"a = 0, b = 3, c = 7", {{"a", 0}, {"b", 3}, {"c", 7}}},
      // A member without a value follows the one before it, from 0 at the start.
      {"a, b = 5, c", {{"a", 0}, {"b", 5}, {"c", 6}}},
      {"low = -2, mid, high = -2147483648", {{"low", -2}, {"mid", -1}, {"high", INT32_MIN}}},
      {"x = 0x1F, y = 0XA0, z", {{"x", 31}, {"y", 160}, {"z", 161}}},
      {"  spaced  =  4 ,\n  trailing , ", {{"spaced", 4}, {"trailing", 5}}},
      {"", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.list);
    EXPECT_EQ(engine::MakeEnumInfo("Test", r.list).members, r.members);
  }
}

TEST(MakeEnumInfo, NamesAndValuesLookUpBothWays) {
  const engine::EnumInfo info = engine::MakeEnumInfo("Test", "a = 1, b = 2, alias = 1");
  int v = -1;
  EXPECT_TRUE(info.ValueOf("b", v));
  EXPECT_EQ(v, 2);
  EXPECT_FALSE(info.ValueOf("B", v)) << "names are case-sensitive";
  EXPECT_EQ(v, 2) << "a failed lookup leaves the value alone";
  ASSERT_NE(info.NameOf(1), nullptr);
  EXPECT_EQ(*info.NameOf(1), "a") << "a shared value is named by its first member";
  EXPECT_EQ(info.NameOf(3), nullptr);
}

// EXPECT_DEATH runs each call in a child process and matches the pattern against its error output,
// so the stop doesn't end this program. 0x100000000 is 2^32, one past what 32 bits can hold.
TEST(MakeEnumInfoDeathTest, ABadDeclarationStopsWithTheTypeAndMember) {
  EXPECT_DEATH(engine::MakeEnumInfo("Bad", "a = 1 << 2"), "Bad: member \"a = 1 << 2\".*literal");
  EXPECT_DEATH(engine::MakeEnumInfo("Bad", "a, a"), "Bad: member \"a\": named twice");
  EXPECT_DEATH(engine::MakeEnumInfo("Bad", "a = 0x100000000"), "Bad.*32 bits");
  EXPECT_DEATH(engine::MakeEnumInfo("Bad", "a, , b"), "Bad.*empty member");
}

TEST(EnumMacros, DeclareTheTypeItsTableAndItsRegistration) {
  static_assert(static_cast<int>(enumtest::Signal::Off) == -1);
  static_assert(static_cast<int>(enumtest::Signal::Busy) == 16);
  static_assert(static_cast<int>(enumtest::Lamp::Color::Green) == 4);
  EXPECT_EQ(EnumInfoOf(static_cast<enumtest::Signal*>(nullptr)).members,
            (Members{{"Off", -1}, {"Idle", 0}, {"Busy", 16}}));
  // Found by argument-dependent lookup only: the table of a nested enumeration is a hidden friend.
  EXPECT_EQ(EnumInfoOf(static_cast<enumtest::Lamp::Color*>(nullptr)).members,
            (Members{{"Red", 2}, {"Green", 4}}));

  // The address of the table is compared as well as the name, because the registry holds the short
  // name, "Color" without Lamp, which another enumeration of the program may share. Counts of 1
  // show that each type was registered once and that EnumInfoOf returns the same object on every
  // call.
  int signals = 0, colors = 0;
  for (const engine::RegisteredEnum& e : engine::RegisteredEnums()) {
    const engine::EnumInfo& info = e.info();
    if (std::string(e.typeName) == "Signal" &&
        &info == &EnumInfoOf(static_cast<enumtest::Signal*>(nullptr)))
      ++signals;
    if (std::string(e.typeName) == "Color" &&
        &info == &EnumInfoOf(static_cast<enumtest::Lamp::Color*>(nullptr)))
      ++colors;
  }
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(colors, 1);
}

}  // namespace
