// The shared text helpers: one whitespace set and ASCII-only case folding for every caller.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Text.h"

namespace {

// An empty string and one made up wholly of whitespace both trim to an empty string, while spaces
// between words stay.
TEST(Text, TrimRemovesEveryKindOfSpaceAtBothEndsOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c :
       {Case{"", ""}, Case{" \t\r\n\v\f", ""}, Case{"  honey badger\r\n", "honey badger"},
        Case{"a", "a"}, Case{"\ta b\t", "a b"}})
    EXPECT_EQ(engine::Trim(c.in), c.out) << '"' << c.in << '"';
}

TEST(Text, CaseFoldingLeavesNonAsciiBytesAlone) {
  // "Épée" in UTF-8: the accented letters' bytes must pass through unchanged.
  const std::string word =
      "\xc3\x89p\xc3\xa9"
      "e Tasty";
  // Each literal is split before its e because a hex escape takes every hex digit that follows, so
  // \xa9e would be read as a single escape.
  EXPECT_EQ(engine::ToLower(word),
            "\xc3\x89p\xc3\xa9"
            "e tasty");
  EXPECT_EQ(engine::ToUpper(word),
            "\xc3\x89P\xc3\xa9"
            "E TASTY");
  EXPECT_TRUE(engine::EqualsIgnoreCase("TASTY FLY", "tasty fly"));
  EXPECT_FALSE(engine::EqualsIgnoreCase("tasty fly", "tasty fl"));
  // These two letters differ only in their second byte, 0x89 against 0xa9. Neither is ASCII, so no
  // folding brings them together.
  EXPECT_FALSE(engine::EqualsIgnoreCase("\xc3\x89", "\xc3\xa9"));
}

TEST(Text, ContainsIgnoreCase) {
  EXPECT_TRUE(engine::ContainsIgnoreCase("Rusty Sword", "sWORD"));
  EXPECT_TRUE(engine::ContainsIgnoreCase("Rusty Sword", ""));
  EXPECT_FALSE(engine::ContainsIgnoreCase("Sword", "Swords"));
  EXPECT_FALSE(engine::ContainsIgnoreCase("", "a"));
}

TEST(Text, ReplaceAllDoesNotRescanReplacedTextAndIgnoresAnEmptyPattern) {
  // The replacement contains the pattern, so a search that looked again at its own output would
  // never finish.
  EXPECT_EQ(engine::ReplaceAll("x and x", "x", "xx"), "xx and xx");
  EXPECT_EQ(engine::ReplaceAll("aaa", "a", ""), "");
  EXPECT_EQ(engine::ReplaceAll("abc", "", "z"), "abc");
  EXPECT_EQ(engine::ReplaceAll("{0} of {0}", "{0}", "3"), "3 of 3");
}

}  // namespace
