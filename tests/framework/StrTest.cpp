/*
 * Pins down the edge cases of the text helpers, mostly as tables of input and expected result.
 * Internal's position arithmetic comes first and Str's searching, padding, cutting and random
 * texts after it, with SubstringCount taking the same kind of negative start. Random and shuffled
 * texts are checked by their properties or by repeating a seed, not against fixed strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Internal.h"
#include "framework/Str.h"

using game::Internal;
using game::Str;

namespace {

// For a size of 10, a negative start counts from the end (-3 gives 7) and is held within 0 to 10.
// A negative length leaves that many off the end: from 2, -3 leaves 10 - 2 - 3 = 5, and from 8, -5
// would fall below zero and gives 0.
TEST(Internal, NormalizationPositionAtItsEdges) {
  struct Case {
    int start;
    std::optional<int> length;
    int wantStart, wantLength;
  };
  const Case cases[] = {
      {0, std::nullopt, 0, 10},
      {3, std::nullopt, 3, 7},
      {-3, std::nullopt, 7, 3},
      {-30, std::nullopt, 0, 10},
      {12, std::nullopt, 10, 0},
      {2, 3, 2, 3},
      {8, 5, 8, 2},
      {2, -3, 2, 5},
      {8, -5, 8, 0},
  };
  for (const Case& c : cases) {
    auto r = Internal::NormalizationPosition(10, c.start, c.length);
    // 999 merely marks an absent length in the failure message.
    EXPECT_EQ(r.start, c.wantStart) << c.start << " " << c.length.value_or(999);
    EXPECT_EQ(r.length, c.wantLength) << c.start << " " << c.length.value_or(999);
  }
}

TEST(Str, TextHelpersAtTheirEdges) {
  struct Case {
    std::string got, want, what;
  };
  // Truncate counts the dots in its limit: 8 leaves 5 characters before them. With a separator it
  // backs up further: limit 9 leaves "ab cd ", and the cut at its last space gives "ab cd...". Pad
  // with Both splits 3 missing characters into 1 before and 2 after.
  const Case cases[] = {
      {Str::Method("Foo.Bar_2()"), "Bar_2", "trailing name"},
      {Str::Method("a.9bc"), "bc", "leading digits dropped"},
      {Str::Method(""), "", "empty"},
      {Str::AsteriskWildcard("a.*"), "a\\..*?", "escaped, star lazy"},
      {Str::Repeat("ab", 3), "ababab", "repeat"},
      {Str::Repeat("ab", 0), "", "no count"},
      {Str::Reverse("abc"), "cba", "reverse"},
      {Str::Pad(5, "ab", "", Str::PadType::Right), "ab   ", "empty pad is a space"},
      {Str::Pad(5, "ab", "-", Str::PadType::Left), "---ab", "left"},
      {Str::Pad(5, "ab", "-", Str::PadType::Both), "-ab--", "odd character after"},
      {Str::Pad(1, "ab", "-", Str::PadType::Both), "ab", "already long enough"},
      {Str::After("k=v=w", "="), "v=w", "after the first"},
      {Str::After("kv", "="), "kv", "not found: all"},
      {Str::Replace({"a", "b"}, "x", "abcab"), "xxcxx", "every match"},
      {Str::Replace({"a"}, "aa", "aba"), "aabaa", "a replacement holding the match"},
      {Str::ReplaceFirst("a", "x", "aba"), "xba", "first"},
      {Str::ReplaceLast("a", "x", "aba"), "abx", "last"},
      {Str::Truncate("abcdefgh", 9), "abcdefgh", "shorter: unchanged"},
      {Str::Truncate("abcdefgh", 8), "abcde...", "exactly the length: cut"},
      {Str::Truncate("ab cd efgh", 9, " "), "ab cd...", "back to the separator"},
      {Str::Truncate("ab1cd2efgh", 9, "[0-9]", "...", true), "ab1cd...", "regex separator"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  EXPECT_EQ(Str::Split("abcde", 2), (std::vector<std::string>{"ab", "cd", "e"}));
  // A piece length of zero would make no progress, so it's raised to 1.
  EXPECT_EQ(Str::Split("ab", 0), (std::vector<std::string>{"a", "b"})) << "at least 1";
  EXPECT_TRUE(Str::Is("a*c", "abbc"));
  EXPECT_FALSE(Str::Is("a*c", "abcd")) << "the whole value must match";
  EXPECT_TRUE(Str::Is("a.c", "a.c"));
  EXPECT_FALSE(Str::Is("a.c", "abc")) << "a dot is not a wildcard";
  EXPECT_TRUE(Str::Is(std::vector<std::string>{"x", "b*"}, "bar"));
  EXPECT_TRUE(Str::Contains("hello", {"zz", "ell"}));
  EXPECT_FALSE(Str::Contains("hello", {"zz"}));
  // Matches at 0 and 2; the overlapping one at 1 doesn't count.
  EXPECT_EQ(Str::SubstringCount("aaaa", "aa"), 2) << "non-overlapping";
  EXPECT_EQ(Str::SubstringCount("abAB", "ab", 0, std::nullopt, true), 2);
  // Start -4 of 6 characters is position 2, and the length of 2 leaves just "ab" to search.
  EXPECT_EQ(Str::SubstringCount("ababab", "ab", -4, 2), 1);
}

TEST(Str, LevenshteinRefusesMissingAndLongTexts) {
  const std::string kitten = "kitten", sitting = "sitting", empty;
  const std::string max(255, 'a'), tooLong(256, 'a');
  // Two letters replaced and one added.
  EXPECT_EQ(Str::Levenshtein(&kitten, &sitting), 3);
  EXPECT_EQ(Str::Levenshtein(&empty, &kitten), 6);
  // 255 characters is the longest text accepted; one more, or a null pointer, gives -1, which
  // can't be mistaken for a distance.
  EXPECT_EQ(Str::Levenshtein(&max, &empty), 255);
  EXPECT_EQ(Str::Levenshtein(&tooLong, &kitten), -1);
  EXPECT_EQ(Str::Levenshtein(nullptr, &kitten), -1);
}

TEST(Str, RandomTextsShufflesAndJoins) {
  const std::string r = Str::Random(40, 7);
  EXPECT_EQ(r.size(), 40u);
  // The characters of base64 that aren't letters or digits must not appear.
  EXPECT_EQ(r.find_first_of("+/="), std::string::npos);
  EXPECT_EQ(Str::Random(40, 7), r) << "a seed repeats the text";
  EXPECT_EQ(Str::Random(0).size(), 1u) << "at least one character";

  std::string shuffled = Str::Shuffle("abcdefgh", 3);
  // Compares the letters without regard to order, so the test doesn't depend on how the shuffle
  // arranges them.
  EXPECT_TRUE(
      std::is_permutation(shuffled.begin(), shuffled.end(), std::string("abcdefgh").begin()));
  EXPECT_EQ(Str::Shuffle("a"), "a");

  std::vector<std::string> parts{"a", "b", "c"};
  // Works in place: each element becomes the join of all elements up to and including itself.
  Str::JoinList(parts, ".");
  EXPECT_EQ(parts, (std::vector<std::string>{"a", "a.b", "a.b.c"}));
}

}  // namespace
