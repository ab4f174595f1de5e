// The two ways item type lists match: plain overlap, and a wanted list where Any takes every item.
#include <gtest/gtest.h>

#include <vector>

#include "items/ItemTypeMatching.h"

namespace {

using game::Item2Types;
using Type = Item2Types::ItemType;
using Types = std::vector<Type>;

// Each row runs through both functions: share is the expected result of ShareItemTypes, match that
// of MatchesItemTypes. Rows are filled by position, and itemTypes and wanted have the same type,
// so swapping them still compiles but tests the wrong direction.
struct Case {
  const char* what;
  Types itemTypes;
  Types wanted;
  bool share;
  bool match;
};

TEST(ItemTypeMatching, OverlapAndWantedListsFollowOneRule) {
  const Case cases[] = {
      {"one type in common", {Type::Bow, Type::Gem}, {Type::Arrow, Type::Gem}, true, true},
      {"nothing in common", {Type::Bow}, {Type::Arrow, Type::Weapon}, false, false},
      {"Any wanted takes an item of another type", {Type::Bow}, {Type::Any}, false, true},
      {"Any beside other wanted types", {Type::Curse}, {Type::Weapon, Type::Any}, false, true},
      {"Any wanted takes an item without types", {}, {Type::Any}, false, true},
      {"an item without types", {}, {Type::Weapon}, false, false},
      {"nothing wanted", {Type::Weapon}, {}, false, false},
      {"both empty", {}, {}, false, false},
      // Any on the item's side is no wildcard: only the wanted list's Any is.
      {"Any on the item's side", {Type::Any}, {Type::Weapon}, false, false},
      {"Any on both sides", {Type::Any}, {Type::Any}, true, true},
      {"Grid is an ordinary member", {Type::Grid}, {Type::Grid}, true, true},
  };
  // The two results differ only where the wanted list holds Any and the item has no type in common
  // with it: {Bow} against {Any} gives share false, match true.
  for (const Case& c : cases) {
    EXPECT_EQ(game::ShareItemTypes(c.itemTypes, c.wanted), c.share) << c.what;
    EXPECT_EQ(game::MatchesItemTypes(c.itemTypes, c.wanted), c.match) << c.what;
  }
}

TEST(ItemTypeMatching, OverlapIsSymmetricAndTheWantedListIsNot) {
  const Types bow{Type::Bow}, any{Type::Any}, mixed{Type::Bow, Type::Arrow};
  EXPECT_EQ(game::ShareItemTypes(bow, mixed), game::ShareItemTypes(mixed, bow));
  // This compares the two orders with each other, not with a fixed value; the table above pins
  // {Bow} against {Any} to false.
  EXPECT_EQ(game::ShareItemTypes(bow, any), game::ShareItemTypes(any, bow));
  EXPECT_TRUE(game::MatchesItemTypes(bow, any));
  // With the arguments swapped, Any belongs to the item and Bow is wanted, so nothing matches.
  EXPECT_FALSE(game::MatchesItemTypes(any, bow));
}

}  // namespace
