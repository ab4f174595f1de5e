/*
 * Pins down the list helpers of Arr, and Dict::ToArray, by small worked calls. Some helpers return
 * a new list and leave the source alone, while others change the list they are given, so the steps
 * that share one list depend on their order. ErrorOf turns a refused argument into its message,
 * which lets a refusal be compared like a result.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Arr.h"

using game::Arr;
using V = std::vector<int>;

namespace {

// Only std::invalid_argument is caught, so another exception type fails the test; a call that does
// not throw gives an empty string.
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}

TEST(Arr, PopAndShiftRefuseMissingAndEmptyLists) {
  V list{1, 2, 3};
  EXPECT_EQ(Arr::Pop(&list), 3);
  EXPECT_EQ(Arr::Shift(&list), 1);
  EXPECT_EQ(list, V{2});
  EXPECT_EQ(Arr::Pop(&list), 2);
  EXPECT_EQ(ErrorOf([&] { Arr::Pop(&list); }),
            "The number of elements needs to be greater than 0.");
  EXPECT_EQ(ErrorOf([&] { Arr::Shift(&list); }),
            "The number of elements needs to be greater than 0.");
  EXPECT_EQ(ErrorOf([] { Arr::Pop<int>(nullptr); }), "sources should not be null.");
  EXPECT_EQ(ErrorOf([&] { Arr::Filter<int>(list, nullptr); }), "Must set a predicate.");
  EXPECT_EQ(ErrorOf([&] { Arr::Map<int, int>(list, nullptr); }), "Must set a function.");
}

TEST(Arr, RangesFollowTheNormalisedStartAndLength) {
  const V ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(Arr::Slice(ten, -3), (V{7, 8, 9}));
  // A negative length stops that far from the end: from 2 up to 10 - 6 = 4, so elements 2 and 3.
  EXPECT_EQ(Arr::Slice(ten, 2, -6), (V{2, 3}));
  EXPECT_EQ(Arr::Slice(ten, 12), V{}) << "a start past the end is the end";
  EXPECT_EQ(Arr::Reverse(ten, 1, 3), (V{3, 2, 1}));

  V list = ten;
  EXPECT_EQ(Arr::Splice(list, 2, 3, V{20, 21}), (V{2, 3, 4}));
  EXPECT_EQ(list, (V{0, 1, 20, 21, 5, 6, 7, 8, 9}));
  // A positive count cuts from the front and a negative one from the back: nine elements become
  // seven, then four.
  Arr::Cut(list, 2);
  EXPECT_EQ(list.front(), 20);
  Arr::Cut(list, -3);
  EXPECT_EQ(list, (V{20, 21, 5, 6}));
  Arr::Cut(list, -10);
  EXPECT_TRUE(list.empty()) << "cutting more than there is empties the list";
}

TEST(Arr, ListOperations) {
  const V src{1, 2, 3, 2, 5};
  EXPECT_EQ(Arr::Merge<int>({{1}, {}, {2, 3}}), (V{1, 2, 3}));
  EXPECT_EQ(Arr::Chunk(src, 2), (std::vector<V>{{1, 2}, {3, 2}, {5}}));
  EXPECT_EQ(Arr::Fill(1, 2, 9, V{1, 2}), (V{1, 9, 9, 2}));
  EXPECT_FALSE(ErrorOf([] { Arr::Fill(0, 0, 9, V{}); }).empty()) << "a length of 0 is refused";
  EXPECT_EQ(Arr::IndexOf(src, V{3, 2}), 2);
  EXPECT_EQ(Arr::IndexOf(src, V{2, 2}), -1);
  // The earliest position in the source wins, not the order of the candidates: 5 sits at index 4
  // and 3 at index 2.
  EXPECT_EQ(Arr::IndexOfAny(src, V{9, 5, 3}), 2);
  EXPECT_EQ(Arr::Difference(src, V{2}), (V{1, 3, 5}));
  // The last argument is the predicate result to keep, so false keeps the values up to 2.
  EXPECT_EQ(Arr::Filter<int>(
                src, [](const int& v) { return v > 2; }, false),
            (V{1, 2, 2}));
  EXPECT_EQ((Arr::Map<std::string, int>(src, [](const int& v) { return std::to_string(v); }))[4],
            "5");
  // Starts from 10 and adds the 13 of the list; the total comes back as text.
  EXPECT_EQ((Arr::Reduce<int, int>(
                src, [](const int& a, const int& v) { return a + v; }, 10)),
            "23");

  V list = src;
  EXPECT_EQ(Arr::Remove<int>(list, [](const int& v) { return v == 2; }), (V{2, 2}));
  EXPECT_EQ(list, (V{1, 3, 5}));
  EXPECT_EQ(Arr::Push(list, V{7}), 4);
  EXPECT_EQ(Arr::Unshift(list, V{0}), 5);
  EXPECT_EQ(Arr::RemoveAt(list, 9, -1), -1) << "out of range gives the default";
  EXPECT_EQ(Arr::RemoveAt(list, 0, -1), 0);
  int found = 0;
  EXPECT_TRUE(Arr::Test<int>(
      list, [](const int& v) { return v > 4; }, &found));
  EXPECT_EQ(found, 5);
  Arr::Set<int>(
      list, [](const int& v) { return v == 3; }, 30);
  // Nothing equals 99, so the value is appended instead of replacing an element.
  Arr::Set<int>(
      list, [](const int& v) { return v == 99; }, 99);
  EXPECT_EQ(list, (V{1, 30, 5, 7, 99}));
}

TEST(Arr, ShufflesAndDraws) {
  const V src{1, 2, 3, 4, 5, 6};
  V shuffled = Arr::Shuffle(src, 11);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), src.begin(), src.end()));
  EXPECT_EQ(Arr::Shuffle(src, 11), shuffled) << "a seed repeats the order";
  EXPECT_EQ(Arr::Rand(src, 3).size(), 3u);
  EXPECT_EQ(Arr::Rand(V{}, 2), (V{0, 0})) << "an empty source gives empty elements";
  EXPECT_EQ(Arr::Rand(src, 0).size(), 1u);
  // A std::map iterates in key order, so the value of a comes before that of b.
  EXPECT_EQ(game::Dict::ToArray(std::map<std::string, int>{{"b", 2}, {"a", 1}}), (V{1, 2}));
  EXPECT_TRUE(game::Dict::ToArray(std::map<int, int>{}).empty());
}

}  // namespace
