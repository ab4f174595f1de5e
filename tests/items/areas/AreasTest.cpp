// The area search around an item on a 5 x 5 backpack: every area kind and distance mode from the
// middle, from an edge and turned, the own-cell rule, the duct-tape chain and the turn snap.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/Item2.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using game::GridSquare;
using game::Item2;
using Area = Item2::Area;
using Dist = Item2::AreaDistance;
using Type = Item2::ItemType;
using Cells = std::vector<std::pair<int, int>>;
using Names = std::vector<std::string>;

/// A grid of cells at (0..4, 0..4) and one-cell items named after where they lie around the
/// middle item M at (2, 2): N above, NN two above (the only Armor), E right, W two left, SW down
/// left, S2 two below, D two steps down-right on the diagonal.
class Areas : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Raw pointers into the scene of this test. gtest builds a new fixture for each test, so neither
  // the map nor the objects carry over. A second item made under the same name takes over the
  // entry, while the first one stays in the scene.
  std::map<std::string, Item2*> named;

  void SetUp() override {
    engine::Log::StartCapture();
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        GameObject* g = GameObject::Create("Cell");
        g->SetTag("GridSquare");
        g->transform()->SetPosition({float(x), float(y), 0});
        g->AddComponent<engine::BoxCollider2D>();
        g->AddComponent<GridSquare>();
      }
  }
  void TearDown() override { engine::Log::StopCapture(); }

  // No test of this fixture steps the engine, so the link to the movement component, the type, the
  // size and the grid flag are all set by hand here. The size is one cell; a wider item needs its
  // size and its collider changed afterwards. With inGrid false the item exists but does not count
  // as placed.
  Item2* MakeItem(const std::string& name, Vec2 at, Type type = Type::Weapon, bool inGrid = true) {
    GameObject* g = GameObject::Create(name);
    g->SetTag("Item");
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<engine::BoxCollider2D>();
    auto* item = g->AddComponent<Item2>();
    auto* move = g->AddComponent<game::ItemMovement>();
    item->itemMovement = move;
    item->itemType = {type};
    move->size = {1, 1};
    move->inGrid = inGrid;
    named[name] = item;
    return item;
  }
  // The gaps matter as much as the items. With (2, 1) and (1, 2) empty, a search below or to the
  // left of M finds nothing at one step but S2 or W at two, which tells adjacent apart from all
  // and closest. NN behind N does the same for the type filter.
  void Board() {
    for (auto [name, at] : std::vector<std::pair<std::string, Vec2>>{{"M", {2, 2}},
                                                                     {"N", {2, 3}},
                                                                     {"E", {3, 2}},
                                                                     {"W", {0, 2}},
                                                                     {"SW", {1, 1}},
                                                                     {"S2", {2, 0}},
                                                                     {"D", {4, 0}}})
      MakeItem(name, at);
    MakeItem("NN", {2, 4}, Type::Armor);
  }

  struct Found {
    Names items;
    Cells cells;
  };
  // Starts from empty lists on each call, so a result never holds finds of an earlier search. A
  // null types pointer means that no type is filtered out.
  static Found Search(Item2* from, std::vector<Area> areas, Dist d,
                      const std::vector<Type>* types = nullptr) {
    std::vector<Ref<Item2>> items;
    std::vector<Ref<GridSquare>> cells;
    from->FindItemsAndGridsinArea(items, cells, areas, d, nullptr, types);
    Found f;
    for (auto& r : items) f.items.push_back(r->gameObject()->name());
    for (auto& c : cells) {
      auto p = c->transform()->position();
      // Cells lie at whole coordinates, so the cast loses nothing.
      f.cells.emplace_back(int(p.x), int(p.y));
    }
    return f;
  }
};

// Items come back in reading order, top row first and left to right within a row, whatever order
// the cells were visited in. Column shows the difference: its cells start below M with (2, 1), yet
// its items start with NN at the top.
TEST_F(Areas, EachKindAndDistanceFindsItemsInReadingOrderAndCellsInFoundOrder) {
  Board();
  const std::vector<Type> armor{Type::Armor};
  struct Row {
    const char* from;
    float turn;
    Area area;
    Dist dist;
    // Null for any type. The armor list lets only NN through.
    const std::vector<Type>* types;
    Names items;
    Cells cells;
  };
  // Closest limits the items and not the cells: top still lists (2, 3) and (2, 4) but only N. The
  // type filter comes before the choice of the nearest, so with armor asked for, N is passed over
  // and NN is found. A row is two separate lines, each with its own nearest item, hence both W and
  // E. Adjacent shortens the cells as well, to one step each way.
  const std::vector<Row> rows{
      // From the middle, unturned.
      {"M", 0, Area::self, Dist::all, nullptr, {"M"}, {}},
      {"M", 0, Area::adjacent, Dist::all, nullptr, {"N", "E"}, {{2, 3}, {2, 1}, {1, 2}, {3, 2}}},
      {"M", 0, Area::diagonal, Dist::all, nullptr, {"SW"}, {{1, 3}, {1, 1}, {3, 3}, {3, 1}}},
      {"M", 0, Area::top, Dist::all, nullptr, {"NN", "N"}, {{2, 3}, {2, 4}}},
      {"M", 0, Area::top, Dist::adjacent, nullptr, {"N"}, {{2, 3}}},
      {"M", 0, Area::top, Dist::closest, nullptr, {"N"}, {{2, 3}, {2, 4}}},
      {"M", 0, Area::top, Dist::closest, &armor, {"NN"}, {{2, 3}, {2, 4}}},
      {"M", 0, Area::bottom, Dist::all, nullptr, {"S2"}, {{2, 1}, {2, 0}}},
      {"M", 0, Area::bottom, Dist::adjacent, nullptr, {}, {{2, 1}}},
      {"M",
       0,
       Area::column,
       Dist::all,
       nullptr,
       {"NN", "N", "S2"},
       {{2, 1}, {2, 0}, {2, 3}, {2, 4}}},
      {"M", 0, Area::column, Dist::adjacent, nullptr, {"N"}, {{2, 3}, {2, 1}}},
      {"M", 0, Area::left, Dist::all, nullptr, {"W"}, {{1, 2}, {0, 2}}},
      {"M", 0, Area::left, Dist::adjacent, nullptr, {}, {{1, 2}}},
      {"M", 0, Area::right, Dist::all, nullptr, {"E"}, {{3, 2}, {4, 2}}},
      {"M", 0, Area::row, Dist::all, nullptr, {"W", "E"}, {{1, 2}, {0, 2}, {3, 2}, {4, 2}}},
      {"M", 0, Area::row, Dist::closest, nullptr, {"W", "E"}, {{1, 2}, {0, 2}, {3, 2}, {4, 2}}},
      {"M", 0, Area::row, Dist::closest, &armor, {}, {{1, 2}, {0, 2}, {3, 2}, {4, 2}}},
      {"M", 0, Area::row, Dist::adjacent, nullptr, {"E"}, {{3, 2}, {1, 2}}},
      {"M",
       0,
       Area::oneSpaceOver,
       Dist::all,
       nullptr,
       {"NN", "W", "S2"},
       {{2, 4}, {2, 0}, {4, 2}, {0, 2}}},
      {"M",
       0,
       Area::diagonalLine,
       Dist::all,
       nullptr,
       {"SW", "D"},
       {{1, 3}, {1, 1}, {3, 3}, {3, 1}, {0, 4}, {0, 0}, {4, 4}, {4, 0}}},
      {"M", 0, Area::myPlaySpace, Dist::all, nullptr, {}, {{2, 2}}},
      {"M", 0, Area::comboTarget, Dist::all, nullptr, {}, {}},
      {"M", 0, Area::undefined, Dist::all, nullptr, {}, {}},
      {"M", 0, Area::rightRotational, Dist::adjacent, nullptr, {"E"}, {{3, 2}}},
      {"M", 0, Area::rowThenColumn, Dist::adjacent, nullptr, {"E"}, {{3, 2}, {1, 2}}},
      // From the left edge: nothing beyond the grid.
      {"W", 0, Area::left, Dist::all, nullptr, {}, {}},
      {"W", 0, Area::adjacent, Dist::all, nullptr, {}, {{0, 3}, {0, 1}, {1, 2}}},
      {"W", 0, Area::row, Dist::all, nullptr, {"M", "E"}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"W", 0, Area::oneSpaceOver, Dist::all, nullptr, {"M"}, {{0, 4}, {0, 0}, {2, 2}}},
      // Turned: a quarter counter-clockwise faces its right side up.
      {"M", 90, Area::rightRotational, Dist::all, nullptr, {"NN", "N"}, {{2, 3}, {2, 4}}},
      {"M", 90, Area::topRotational, Dist::adjacent, nullptr, {}, {{1, 2}}},
      {"M", 90, Area::bottomRotation, Dist::adjacent, nullptr, {"E"}, {{3, 2}}},
      {"M", 90, Area::rowThenColumn, Dist::adjacent, nullptr, {"N"}, {{2, 3}, {2, 1}}},
      {"M", 180, Area::leftRotational, Dist::adjacent, nullptr, {"E"}, {{3, 2}}},
      {"M", 270, Area::columnThenRow, Dist::adjacent, nullptr, {"E"}, {{3, 2}, {1, 2}}},
      // A reading just below a full turn counts as unturned.
      {"M", 350, Area::rightRotational, Dist::adjacent, nullptr, {"E"}, {{3, 2}}},
      {"M", 359.99f, Area::leftRotational, Dist::all, nullptr, {"W"}, {{1, 2}, {0, 2}}},
  };
  for (const Row& r : rows) {
    Item2* from = named.at(r.from);
    // The rotational areas are read against the turn of the searching item, so it has to be set
    // before the search.
    from->transform()->SetRotation(r.turn);
    const Found f = Search(from, {r.area}, r.dist, r.types);
    SCOPED_TRACE(std::string(r.from) + " turned " + std::to_string(r.turn) + " area " +
                 std::to_string(int(r.area)) + " distance " + std::to_string(int(r.dist)));
    EXPECT_EQ(f.items, r.items);
    EXPECT_EQ(f.cells, r.cells);
    // All rows share one board, so the item is turned back before another row searches it.
    from->transform()->SetRotation(0);
  }
}

// The turn goes to the nearest quarter before the area is translated: 359.99 counts as 0, so right
// stays right, and 89.6 counts as 90, so right becomes top. Without the wrap at the full turn,
// 359.99 would have no quarter to match.
TEST_F(Areas, TranslateSnapsJustBelowAFullTurnToUnturned) {
  GameObject* g = GameObject::Create("Turned");
  g->transform()->SetRotation(359.99f);
  EXPECT_EQ(Item2::TranslateArea(Area::rightRotational, *g->transform()), Area::right);
  EXPECT_EQ(Item2::TranslateArea(Area::columnThenRow, *g->transform()), Area::column);
  g->transform()->SetRotation(89.6f);
  EXPECT_EQ(Item2::TranslateArea(Area::rightRotational, *g->transform()), Area::top);
  // An area without a direction comes back unchanged at any turn.
  EXPECT_EQ(Item2::TranslateArea(Area::board, *g->transform()), Area::board);
}

// M searches and is left out together with its own cell, which leaves seven of the eight items on
// the board.
TEST_F(Areas, BoardFindsEveryPlacedItemAndEveryCellButTheOwn) {
  Board();
  // Not placed and beyond the cells, so it must be missing from the result.
  MakeItem("Loose", {7, 7}, Type::Weapon, false);
  const Found f = Search(named.at("M"), {Area::board}, Dist::all);
  EXPECT_EQ(f.items, (Names{"NN", "N", "W", "E", "SW", "S2", "D"}));
  // 5 x 5 cells less the one M lies on.
  EXPECT_EQ(f.cells.size(), 24u);
  EXPECT_EQ(std::count(f.cells.begin(), f.cells.end(), std::pair{2, 2}), 0);
}

// Undestroyed, M gets (2, 3) and (2, 4) for the same search. Once it is marked destroyed, its own
// cell (2, 2) is kept and comes first.
TEST_F(Areas, OwnCellsStayOnlyForADestroyedItemAndSelfOnlyWhenAsked) {
  Board();
  Item2* m = named.at("M");
  m->destroyed = true;
  EXPECT_EQ(Search(m, {Area::top}, Dist::all).cells, (Cells{{2, 2}, {2, 3}, {2, 4}}));
  // Far from every cell and item, so whatever is found can only come from the self area.
  Item2* loose = MakeItem("Loose", {7, 7}, Type::Weapon, false);
  EXPECT_EQ(Search(loose, {Area::self, Area::adjacent}, Dist::all).items, Names{"Loose"});
  EXPECT_TRUE(Search(loose, {Area::adjacent}, Dist::all).items.empty());
}

// The item is centred at x 0.5 and two wide, so it covers (0, 0) and (1, 0). A stands above the
// left cell and B above the right one; a single line from the centre could not account for both. A
// comes first because it lies a row higher.
TEST_F(Areas, TwoCellItemCastsALineFromEachCell) {
  MakeItem("Wide", {0.5f, 0}, Type::Weapon)->itemMovement->size = {2, 1};
  // The collider has a size of its own, apart from the one in the movement component, and both
  // must say two cells.
  named.at("Wide")->gameObject()->GetComponent<engine::BoxCollider2D>()->SetSize({2, 1});
  MakeItem("A", {0, 3});
  MakeItem("B", {1, 2});
  EXPECT_EQ(Search(named.at("Wide"), {Area::top}, Dist::all).items, (Names{"A", "B"}));
}

// Only X lies one step to the right of M. Being taped, X brings in Y, and Y, taped as well, brings
// in Z above it, so the chain also leaves the direction that was searched. M does not come back
// through X, Far touches nothing taped, and no item is listed twice.
TEST_F(Areas, DuctTapeChainsTheAreaThroughTapedItemsOnce) {
  Item2* m = MakeItem("M", {0, 0});
  Item2* x = MakeItem("X", {1, 0});
  Item2* y = MakeItem("Y", {2, 0});
  MakeItem("Z", {2, 1});
  MakeItem("Far", {4, 4});
  for (Item2* taped : {x, y}) {
    auto mark = std::make_shared<Item2::ItemStatusEffect>();
    mark->type = Item2::ItemStatusEffect::Type::ductTape;
    taped->activeItemStatusEffects.push_back(mark);
  }
  EXPECT_EQ(Search(m, {Area::right}, Dist::adjacent).items, (Names{"Z", "X", "Y"}));
}

TEST_F(Areas, ProbesAndLinesFromAnyPoint) {
  Board();
  Item2* m = named.at("M");
  std::vector<Ref<Item2>> items;
  std::vector<Ref<GridSquare>> cells;
  // Empties both lists, because the probes add to what they are given. A count of the cells
  // therefore has to be read before this is called.
  auto names = [&] {
    Names n;
    for (auto& r : items) n.push_back(r->gameObject()->name());
    items.clear();
    cells.clear();
    return n;
  };
  // The item's own probe passes over it; the public one, which the energy charges use, does not.
  m->TestAtVector(items, cells, {2, 2});
  EXPECT_TRUE(names().empty());
  Item2::TestAtVectorPublic(items, cells, {2, 2});
  EXPECT_EQ(cells.size(), 1u);
  EXPECT_EQ(names(), Names{"M"});
  // A box half a cell wide around 2.2 spans 1.95 to 2.45, inside the middle cell's 1.5 to 2.5, so
  // no neighbour is touched.
  Item2::TestAtVectorPublic(items, cells, {2.2f, 2.2f});
  EXPECT_EQ(names(), Names{"M"}) << "a half-cell box stays inside the cell it is centred in";
  Item2::TestAtVectorPublic(items, cells, {9, 9});
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(cells.empty());
  // A line from below the grid, nearest first, passing over the searching item.
  const std::vector<Type> armor{Type::Armor};
  // The line starts one step below the grid and crosses (2, 0) to (2, 4). M is passed over as an
  // item, but its cell still counts among the five. Items stay in line order here, not in the
  // reading order of the full area search.
  m->TestInLine(items, cells, {2, -1}, {0, 1}, Dist::all);
  EXPECT_EQ(cells.size(), 5u);
  EXPECT_EQ(names(), (Names{"S2", "N", "NN"}));
  // S2 and N are nearer but not armor, so the line goes on to NN.
  m->TestInLine(items, cells, {2, -1}, {0, 1}, Dist::closest, &armor);
  EXPECT_EQ(names(), Names{"NN"});
  // In this mode the line adds no item, even with S2 on its first cell, yet it still collects all
  // five cells.
  m->TestInLine(items, cells, {2, -1}, {0, 1}, Dist::adjacent);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(cells.size(), 5u);
}

// The centre is the position plus half the size, so A at (2, 0) with size (1, 1) counts as (2.5,
// 0.5), and a zero size leaves the position as it is.
TEST_F(Areas, SortsByCentreAcrossAndDownKeepTiesInOrder) {
  // Centres: A (2.5, 0.5) wide, B (1, 3), C (2.5, 2.5) wide, D (1, 0) and E (4, 3).
  MakeItem("A", {2, 0})->itemMovement->size = {1, 1};
  MakeItem("B", {1, 3})->itemMovement->size = {0, 0};
  MakeItem("C", {2, 2})->itemMovement->size = {1, 1};
  MakeItem("D", {1, 0})->itemMovement->size = {0, 0};
  MakeItem("E", {4, 3})->itemMovement->size = {0, 0};
  std::vector<Ref<Item2>> all;
  // This order decides the ties. B and D share x 1, and B is listed first.
  for (const char* n : {"A", "B", "C", "D", "E"}) all.emplace_back(named.at(n));
  all.emplace_back();  // an item destroyed on the way is left out
  auto names = [](const std::vector<Ref<Item2>>& items) {
    Names n;
    for (auto& r : items) n.push_back(r->gameObject()->name());
    return n;
  };
  // Left to right by centre: 1, 1, 2.5, 2.5, 4.
  EXPECT_EQ(names(Item2::SortByDistance(all)), (Names{"B", "D", "A", "C", "E"}));
  // Top to bottom by centre: 3, 3, 2.5, 0.5, 0. A comes before D only because its half size lifts
  // it to 0.5.
  EXPECT_EQ(names(Item2::SortByDistanceY(all)), (Names{"B", "E", "C", "A", "D"}));
  EXPECT_EQ(names(Item2::SortItemsByPosition(all)), (Names{"B", "E", "C", "A", "D"}));
}

}  // namespace
