/*
 * Checks the order in which DrawList hands out its quads for drawing. Each table row gives quads
 * in their expected order plus a scrambled order of submission; the parameterised test adds them
 * in the scrambled order, sorts, and reads back a tag stored in each quad's colour. A separate
 * test covers reuse of a list after Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

// The sort keys of one quad, with a label that only serves the failure message.
struct Case {
  const char* label;
  DrawSpace space;
  int layer;
  int order;
  float depth;
};

// Each table lists quads in the order they must be drawn; they are submitted in a scrambled order
// (ties keep their relative submission order, which the table also fixes).
struct SortCase {
  const char* name;
  // A quad's index in this list is also the tag it carries through the sort.
  std::vector<Case> expected;
  // Must name each index of expected exactly once: a missing one fails the size check, and a
  // repeated one would put the same tag in two places.
  std::vector<int> submission;  // indices into expected, in submission order
};

class DrawListSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(DrawListSortTest, DrawsInSortingOrder) {
  const SortCase& sc = GetParam();
  DrawList list;
  for (int i : sc.submission) {
    DrawQuad q;
    q.space = sc.expected[size_t(i)].space;
    q.sortingLayer = sc.expected[size_t(i)].layer;
    q.sortingOrder = sc.expected[size_t(i)].order;
    q.depth = sc.expected[size_t(i)].depth;
    q.color = {float(i), 0, 0, 1};  // tags the quad with its expected place
    list.Add(q);
  }
  // The result points at quads rather than copying them, so the list stays alive and unchanged
  // while it is read.
  std::vector<const DrawQuad*> sorted = list.Sorted();
  // An assert, because the loop below uses the same index for both vectors.
  ASSERT_EQ(sorted.size(), sc.expected.size());
  for (size_t i = 0; i < sorted.size(); ++i)
    EXPECT_EQ(int(sorted[i]->color.r), int(i))
        << "position " << i << " should be " << sc.expected[i].label;
}

// World quads sort by layer, then order, then depth with the farthest first, then submission.
// Screen quads come after all world quads, even order -100 against layer 5, order 100. Among
// themselves depth plays no part: in ScreenByOrderThenSubmission the quad at depth 0 precedes the
// one at 99 because it was added first, where farthest-first would swap them. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, DrawListSortTest,
    ::testing::Values(SortCase{"LayerBeforeOrder",
                               {{"layer0 order9", DrawSpace::World, 0, 9, 0},
                                {"layer1 order-5", DrawSpace::World, 1, -5, 0}},
                               {1, 0}},
                      SortCase{"OrderWithinLayer",
                               {{"order-1", DrawSpace::World, 0, -1, 0},
                                {"order0", DrawSpace::World, 0, 0, 0},
                                {"order3", DrawSpace::World, 0, 3, 0}},
                               {2, 0, 1}},
                      SortCase{"FartherFirstOnEqualOrder",
                               {{"depth 10", DrawSpace::World, 0, 0, 10},
                                {"depth 2", DrawSpace::World, 0, 0, 2},
                                {"depth -1", DrawSpace::World, 0, 0, -1}},
                               {1, 2, 0}},
                      SortCase{"OrderBeatsDepth",
                               {{"order0 near", DrawSpace::World, 0, 0, 1},
                                {"order1 far", DrawSpace::World, 0, 1, 50}},
                               {1, 0}},
                      SortCase{"ScreenOverWorld",
                               {{"world top layer", DrawSpace::World, 5, 100, 0},
                                {"screen", DrawSpace::Screen, 0, -100, 0}},
                               {1, 0}},
                      SortCase{"ScreenByOrderThenSubmission",
                               {{"screen order0 first", DrawSpace::Screen, 0, 0, 0},
                                {"screen order0 second", DrawSpace::Screen, 0, 0, 99},
                                {"screen order2", DrawSpace::Screen, 0, 2, 0}},
                               {2, 0, 1}},
                      SortCase{"TiesKeepSubmissionOrder",
                               {{"a", DrawSpace::World, 0, 0, 0},
                                {"b", DrawSpace::World, 0, 0, 0},
                                {"c", DrawSpace::World, 0, 0, 0}},
                               {0, 1, 2}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// The two quads before Clear used up sequence numbers 0 and 1. The next one must get 0 again, not
// 2.
TEST(DrawListTest, ClearEmptiesAndRestartsSequence) {
  DrawList list;
  list.Add({});
  list.Add({});
  list.Clear();
  list.Add({});
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(list.quads()[0].sequence, 0u);
}

}  // namespace
}  // namespace engine
