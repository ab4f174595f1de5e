// The areas around an item: what lies in them, found through the grid cells under the item and
// the physics queries.
#include "backpack/ItemAreaSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "backpack/Carving.h"
#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "items/Item2.h"
#include "items/ItemTypeMatching.h"
#include "items/SharedList.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

// Probe and cell boxes stay a little inside a unit cell: boxes that only touch overlap.
constexpr Vec2 kProbeBox{0.5f, 0.5f};
// A box centred on a unit cell reaches 0.49 from the centre, just short of the next cell's edge at
// 0.5, yet still overlaps nearly all of its own cell.
constexpr Vec2 kCellBox{0.98f, 0.98f};
constexpr float kLineLength = 100.0f;

// Looks upward from the collider's object, so a box on a child object still leads to the item that
// owns it; a null collider gives null.
Item2* ItemOf(engine::BoxCollider2D* collider) {
  return collider ? collider->gameObject()->GetComponentInParent<Item2>() : nullptr;
}

bool HasDuctTape(const Item2& item) {
  for (const auto& mark : item.activeItemStatusEffects)
    if (mark && mark->type == Item2::ItemStatusEffect::Type::ductTape) return true;
  return false;
}

// The linear search keeps the list free of repeats and in the order of first discovery. A null
// item is dropped, so callers can pass on a failed lookup untested.
void AddItem(std::vector<Ref<Item2>>& items, Item2* item) {
  if (item && !Contains(items, Ref<Item2>(item))) items.emplace_back(item);
}

void AddCell(std::vector<Ref<GridSquare>>& grids, GridSquare* cell) {
  if (cell && !Contains(grids, Ref<GridSquare>(cell))) grids.emplace_back(cell);
}

Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

// What lies under a half-cell box at `point`; `skip` is never among the found items.
void Probe(std::vector<Ref<Item2>>& items, std::vector<Ref<GridSquare>>& grids, Vec2 point,
           const Item2* skip) {
  // The box reaches 0.25 each way, so a probe at the centre of a unit cell stays clear of the
  // cells around it. An item with several boxes under the probe is still appended once.
  for (engine::BoxCollider2D* c : engine::Physics2D::OverlapBoxAll(point, kProbeBox, 0)) {
    GameObject* g = c->gameObject();
    if (g->CompareTag("Item")) {
      Item2* it = ItemOf(c);
      if (it != skip) AddItem(items, it);
    }
    if (g->CompareTag("GridSquare")) AddCell(grids, g->GetComponent<GridSquare>());
  }
}

// Cells along the line always count; the items on it by the distance mode.
void Line(std::vector<Ref<Item2>>& items, std::vector<Ref<GridSquare>>& grids, Vec2 start,
          Vec2 direction, Item2::AreaDistance distance, const std::vector<Item2::ItemType>* types,
          const Item2* self) {
  std::vector<std::pair<Item2*, engine::BoxCollider2D*>> onLine;
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::RaycastAll(start, direction, kLineLength)) {
    engine::BoxCollider2D* c = hit.collider.Get();
    if (!c) continue;
    GameObject* g = c->gameObject();
    if (g->CompareTag("GridSquare")) AddCell(grids, g->GetComponent<GridSquare>());
    if (!g->CompareTag("Item")) continue;
    Item2* it = ItemOf(c);
    if (!it || it == self) continue;
    // Later boxes of an item already listed are ignored, so the distance below is measured to the
    // first of its boxes that the ray query returned.
    if (std::none_of(onLine.begin(), onLine.end(), [&](const auto& e) { return e.first == it; }))
      onLine.emplace_back(it, c);
  }
  // At `adjacent` neither branch runs: the line then yields cells but no items.
  if (distance == Item2::AreaDistance::all) {
    for (const auto& e : onLine) AddItem(items, e.first);
  } else if (distance == Item2::AreaDistance::closest) {
    auto passes = [&](const Item2& it) {
      return !types || MatchesItemTypes(it.itemType, *types) || HasDuctTape(it);
    };
    Item2* best = nullptr;
    // The strict comparison below keeps the earlier of two equally distant items. If nothing
    // passes, `best` stays null and AddItem drops it.
    float bestDistance = 999;
    for (const auto& [it, c] : onLine) {
      if (!passes(*it)) continue;
      const engine::Rect b = c->WorldBounds();
      // Measured to the centre of the box, not to the point where the ray enters it. From (0, 0)
      // going right, a tall box centred on (1, 2) is about 2.24 away and loses to one centred on
      // (2, 0), although the ray meets the tall one first.
      const float d = (Vec2{b.x + b.width / 2, b.y + b.height / 2} - start).Length();
      if (d < bestDistance) {
        bestDistance = d;
        best = it;
      }
    }
    AddItem(items, best);
  }
}

// An item without a handle has zero size, so its sort key falls back to its bare position.
engine::Vec2 ReadingSize(const Item2& item) {
  const ItemMovement* handle = item.itemMovement.Get();
  return handle ? handle->size : engine::Vec2{};
}

// An item without a handle counts as outside the grid.
bool InGrid(const Item2& item) {
  const ItemMovement* handle = item.itemMovement.Get();
  return handle && handle->inGrid;
}

}  // namespace

ItemAreaSearch::ItemAreaSearch(Item2& item) : item_(item) {}

// Rounds the angle to a quarter turn and looks the fixed direction up in a small table per area.
// It reads only the transform's rotation and changes nothing.
ItemAreaSearch::Area ItemAreaSearch::TranslateArea(Area area, const engine::Transform& transform) {
  // A reading just below 360 rounds up to 360, which is the same quarter turn as 0.
  const float snapped = std::fmod(
      std::nearbyint(engine::NormalizeAngle(transform.rotation()) / 90.0f) * 90.0f, 360.0f);
  // `snapped` is already a multiple of 90; the tolerance only keeps float rounding from missing
  // the match.
  auto near = [snapped](float a) { return std::fabs(snapped - a) <= 1.0f; };
  int quarter = -1;
  if (near(0))
    quarter = 0;
  else if (near(90))
    quarter = 1;
  else if (near(180))
    quarter = 2;
  else if (near(270) || near(-90))
    quarter = 3;
  // The arguments follow the turn: 0, 90, 180 and 270 degrees, then the answer for when no quarter
  // matched and `quarter` is still -1.
  auto pick = [quarter](Area a0, Area a90, Area a180, Area a270, Area none) {
    switch (quarter) {
      case 0:
        return a0;
      case 1:
        return a90;
      case 2:
        return a180;
      case 3:
        return a270;
      default:
        return none;
    }
  };
  switch (area) {
    case Area::rowThenColumn:
      return pick(Area::row, Area::column, Area::row, Area::column, Area::row);
    case Area::columnThenRow:
      return pick(Area::column, Area::row, Area::column, Area::row, Area::column);
    case Area::rightRotational:
      // An item turned by 90 degrees has its right side facing up, so its right means top; at 180
      // it means left and at 270 bottom. The three cases below shift the same cycle.
      return pick(Area::right, Area::top, Area::left, Area::bottom, area);
    case Area::bottomRotation:
      return pick(Area::bottom, Area::right, Area::top, Area::left, area);
    case Area::leftRotational:
      return pick(Area::left, Area::bottom, Area::right, Area::top, area);
    case Area::topRotational:
      return pick(Area::top, Area::left, Area::bottom, Area::right, area);
    default:
      return area;
  }
}

std::vector<GameObject*> ItemAreaSearch::FindGridSpaces() {
  std::vector<GameObject*> cells;
  engine::Transform* t = item_.transform();
  // Snapped once, and only when off a whole degree: every change of a transform makes the next
  // physics query bring all colliders up to date, which would make each search cost the board.
  bool snapped = false;
  for (engine::BoxCollider2D* c :
       item_.gameObject()->GetComponentsInChildren<engine::BoxCollider2D>()) {
    const Vec2 offset = c->offset(), size = c->size();
    for (int i = 0; i < size.x; ++i) {
      for (int j = 0; j < size.y; ++j) {
        // Done inside the loops but ahead of the first query, so an item without boxes keeps its
        // angle and the later squares are computed from the snapped one.
        if (!snapped) {
          snapped = true;
          const float whole = std::nearbyint(t->rotation());
          if (whole != t->rotation()) t->SetRotation(whole);
        }
        // The centre of one unit square of the box. A box of size 2 by 1 with no offset gives x =
        // -0.5 for i = 0 and x = 0.5 for i = 1, both with y = 0.
        const Vec2 local{offset.x + i - size.x / 2 + 0.5f, offset.y + j - size.y / 2 + 0.5f};
        const Vec2 at = engine::RotateVec(local, t->rotation()) + Flat(t->position());
        for (engine::BoxCollider2D* hit : engine::Physics2D::OverlapBoxAll(at, kCellBox, 0)) {
          GameObject* g = hit->gameObject();
          if (g == item_.gameObject() || !g->CompareTag("GridSquare")) continue;
          if (!Contains(cells, g)) cells.push_back(g);
        }
      }
    }
  }
  return cells;
}

// Gathers area by area, filters the result, widens it through duct tape and sorts the items last.
// The filters run over the whole lists, so entries the caller passed in are subject to them too.
// `grids` is left in the order of discovery.
void ItemAreaSearch::FindItemsAndGrids(std::vector<Ref<Item2>>& items,
                                       std::vector<Ref<GridSquare>>& grids,
                                       const std::vector<Area>& areas, AreaDistance areaDistance,
                                       std::vector<Ref<Item2>>* connectingItems,
                                       const std::vector<ItemType>* validTypes) {
  // This list also serves as the visited set of the duct-tape recursion, so it has to exist even
  // when the caller does not want it.
  std::vector<Ref<Item2>> ownConnecting;
  if (!connectingItems) connectingItems = &ownConnecting;
  const std::vector<ItemType> anyType{ItemType::Any};
  if (!validTypes) validTypes = &anyType;

  Item2* const self = &item_;
  const Ref<Item2> me(self);
  // These cells are the starting points of the directional areas. With no cell under the item only
  // `self`, `toteHand` and `board` can add anything directly.
  const std::vector<GameObject*> under = FindGridSpaces();
  const Vec2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
  auto probe = [&](Vec2 p) { Probe(items, grids, p, self); };
  auto line = [&](Vec2 from, Vec2 dir) {
    Line(items, grids, from, dir, areaDistance, validTypes, self);
  };
  // Chooses for the directional areas between a probe one cell away and a full line. The areas
  // with a fixed pattern, such as `adjacent` and `diagonal`, ignore it.
  const bool near = areaDistance == AreaDistance::adjacent;
  // The carvings toteHand adds count wherever they lie.
  std::vector<Ref<Item2>> handCarvings;

  for (Area area : areas) {
    area = TranslateArea(area, *item_.transform());
    if (area == Area::self) {
      AddItem(items, self);
      continue;
    }
    // Carvings already played as cards are left out. The rest are noted in `handCarvings` as well,
    // because the filter after the loop would otherwise drop those outside the grid.
    if (area == Area::toteHand) {
      for (Carving* c : engine::World::FindObjectsOfType<Carving>()) {
        auto* other = c->gameObject()->GetComponent<Item2>();
        auto* handle = c->gameObject()->GetComponent<ItemMovement>();
        if (other && !(handle && handle->isPlayedCard)) {
          AddItem(items, other);
          AddItem(handCarvings, other);
        }
      }
      continue;
    }
    if (area == Area::board) {
      for (Item2* other : engine::World::FindObjectsOfType<Item2>())
        if (other != self && InGrid(*other)) AddItem(items, other);
      for (GridSquare* cell : engine::World::FindObjectsOfType<GridSquare>()) AddCell(grids, cell);
      continue;
    }
    // Probes from inner cells land on the item itself and lines start on its own cells. Probe and
    // Line skip the item, and its cells are removed from `grids` after the loop.
    for (GameObject* cell : under) {
      const Vec2 p = Flat(cell->transform()->position());
      switch (area) {
        case Area::adjacent:
          for (Vec2 d : {up, down, left, right}) probe(p + d);
          break;
        case Area::diagonal:
          for (Vec2 d : {up + left, down + left, up + right, down + right}) probe(p + d);
          break;
        case Area::top:
          near ? probe(p + up) : line(p, up);
          break;
        case Area::bottom:
          near ? probe(p + down) : line(p, down);
          break;
        case Area::left:
          near ? probe(p + left) : line(p, left);
          break;
        case Area::right:
          near ? probe(p + right) : line(p, right);
          break;
        case Area::column:
          if (near) {
            probe(p + up);
            probe(p + down);
          } else {
            line(p, down);
            line(p, up);
          }
          break;
        case Area::row:
          if (near) {
            probe(p + right);
            probe(p + left);
          } else {
            line(p, left);
            line(p, right);
          }
          break;
        // Steps two cells from each covered cell, not from the item's edge. An item over x = 0 and
        // x = 1 probes x = 2 and x = 3 to its right, so a direct neighbour can be found as well.
        case Area::oneSpaceOver:
          for (Vec2 d : {up, down, right, left}) probe(p + d * 2);
          break;
        // The probes sit at the marker children and do not depend on `cell`. Repeating them for
        // each covered cell changes nothing, as repeats are dropped.
        case Area::ItemEffectArea:
          for (engine::Transform* child : item_.transform()->children())
            if (child->gameObject()->CompareTag("ItemEffectArea")) probe(Flat(child->position()));
          break;
        case Area::myPlaySpace:
          probe(p);
          break;
        // The connected items come from the combat flow's path search, again the same for each
        // covered cell. Without a flow in the scene the area is empty.
        case Area::connected:
          if (GameFlowManager* flow = engine::World::FindObjectOfType<GameFlowManager>())
            for (const PathFinding::TransformAndPath& found :
                 flow->FindAllItemsOfTypeConnected(self))
              if (found.t) AddItem(items, found.t->gameObject()->GetComponentInParent<Item2>());
          break;
        // Four steps out along each of the four diagonals, each a separate probe, so an item on a
        // near step does not hide one further out.
        case Area::diagonalLine:
          for (int k = 1; k <= 4; ++k)
            for (Vec2 d : {up + left, down + left, up + right, down + right}) probe(p + d * k);
          break;
        default:
          // comboTarget and undefined cover nothing.
          break;
      }
    }
  }

  // Items outside the grid never lie in an area, except the searching item itself and the
  // carvings of the hand.
  std::erase_if(items, [&](const Ref<Item2>& r) {
    // References whose item is gone are dropped here as well.
    Item2* it = r.Get();
    return !it || (it != self && !InGrid(*it) && !Contains(handCarvings, r));
  });
  // An item's own cells are not around it, unless asked for or the item is on its way out.
  if (!item_.destroyed && !Contains(areas, Area::myPlaySpace)) {
    std::erase_if(grids, [&](const Ref<GridSquare>& r) {
      return r.IsNull() || Contains(under, r->gameObject());
    });
  }
  // Duct tape joins areas: whatever touches a taped item in the area is in the area too.
  for (;;) {
    // The scan starts over on each pass because the nested search below adds to, erases from and
    // reorders `items`, which would invalidate a running iterator. Each pass records one more
    // taped item, so the loop ends.
    Item2* taped = nullptr;
    for (const Ref<Item2>& r : items) {
      Item2* it = r.Get();
      if (it && it != self && HasDuctTape(*it) && !Contains(*connectingItems, r)) {
        taped = it;
        break;
      }
    }
    if (!taped) break;
    // Recorded before the nested search, which shares this list. Otherwise two taped items that
    // touch would search each other without end.
    connectingItems->emplace_back(taped);
    ItemAreaSearch(*taped).FindItemsAndGrids(items, grids, {Area::adjacent}, AreaDistance::adjacent,
                                             connectingItems, nullptr);
    // The nested search was not asked for `self`, so it erased the taped item from the shared
    // list; this puts it back.
    AddItem(items, taped);
  }
  // The item can get in through a taped neighbour's search, which sees it as just another item, or
  // through the list the caller passed.
  if (!Contains(areas, Area::self)) std::erase(items, me);
  items = SortItemsByPosition(std::move(items));
}

// Items whose handle is not set are passed over, even carvings. A carving with a handle counts
// whether or not it lies in the grid.
std::vector<Ref<Item2>> ItemAreaSearch::GetAllItemsInGrid() {
  std::vector<Ref<Item2>> inPlay;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>()) {
    if (!item->itemMovement.Get()) continue;
    if (InGrid(*item) || Contains(item->itemType, ItemType::Carving)) inPlay.emplace_back(item);
  }
  return SortItemsByPosition(std::move(inPlay));
}

namespace {

// Each item's centre key is read once: the sorts of every resolution go through here. Items
// that compare equal keep their input order.
struct Keyed {
  // Position plus half of `size`: an item 2 wide at x = 3 has the key x = 4.
  float y, x;
  Ref<Item2> item;
  uint32_t at;  // its place in the input
};

// The last input of one sort and the order it came out in. A stable sort's order depends on
// nothing but the keys and items in their input order, so the same input again (a resolution
// sorts the unchanged grid more than once) takes the same order without sorting.
struct SortMemo {
  std::vector<Keyed> input;
  std::vector<uint32_t> order;

  // The items are compared along with the keys, so another item at the same place does not match.
  // An empty memo matches only an empty input.
  bool Holds(const std::vector<Keyed>& keyed) const {
    if (keyed.size() != input.size() || order.size() != input.size()) return false;
    for (size_t i = 0; i < keyed.size(); ++i)
      if (!(keyed[i].y == input[i].y && keyed[i].x == input[i].x && keyed[i].item == input[i].item))
        return false;
    return true;
  }
};

template <typename Before>
std::vector<Ref<Item2>> StableSortByCentre(std::vector<Ref<Item2>> items, Before before,
                                           SortMemo* memo = nullptr) {
  // Must come before the keys are read, since that step dereferences each reference.
  std::erase_if(items, [](const Ref<Item2>& r) { return r.IsNull(); });
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  for (Ref<Item2>& r : items) {
    const engine::Vec3 p = r->transform()->position();
    const Vec2 size = ReadingSize(*r);
    keyed.push_back({p.y + size.y / 2, p.x + size.x / 2, r, static_cast<uint32_t>(keyed.size())});
  }
  // `order[i]` is the input place of the item that comes out i-th. For keys y = 1 and y = 3 sorted
  // from the top, `order` is {1, 0}, so the first result is `keyed[1]`.
  if (memo && memo->Holds(keyed)) {
    for (size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[memo->order[i]].item;
    return items;
  }
  // Copied before the sort, which rearranges `keyed` in place; Holds compares against the unsorted
  // input.
  if (memo) memo->input = keyed;
  std::stable_sort(keyed.begin(), keyed.end(), before);
  for (size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].item;
  if (memo) {
    memo->order.resize(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i) memo->order[i] = keyed[i].at;
  }
  return items;
}

}  // namespace

// For centres (4, 2), (1, 2) and (3, 5) the order is (3, 5), (1, 2), (4, 2): the higher row first,
// then left before right.
std::vector<Ref<Item2>> ItemAreaSearch::SortItemsByPosition(std::vector<Ref<Item2>> items) {
  static SortMemo memo;  // the game runs on one thread
  // Top to bottom, then left to right within a row.
  return StableSortByCentre(
      std::move(items),
      [](const Keyed& a, const Keyed& b) { return a.y > b.y || (a.y == b.y && a.x < b.x); }, &memo);
}

// Passes no memo: a SortMemo does not know which comparison made its order, so sharing the one
// above could return reading order here.
std::vector<Ref<Item2>> ItemAreaSearch::SortByDistance(std::vector<Ref<Item2>> items) {
  return StableSortByCentre(std::move(items),
                            [](const Keyed& a, const Keyed& b) { return a.x < b.x; });
}

std::vector<Ref<Item2>> ItemAreaSearch::SortByDistanceY(std::vector<Ref<Item2>> items) {
  return StableSortByCentre(std::move(items),
                            [](const Keyed& a, const Keyed& b) { return a.y > b.y; });
}

// The raw probe: it applies no grid filter, follows no duct tape and does not sort, unlike
// FindItemsAndGrids.
void ItemAreaSearch::TestAtVector(std::vector<Ref<Item2>>& items,
                                  std::vector<Ref<GridSquare>>& grids, Vec2 position) const {
  Probe(items, grids, position, &item_);
}

void ItemAreaSearch::TestAtVectorPublic(std::vector<Ref<Item2>>& items,
                                        std::vector<Ref<GridSquare>>& grids, Vec2 position) {
  Probe(items, grids, position, nullptr);
}

void ItemAreaSearch::TestInLine(std::vector<Ref<Item2>>& items, std::vector<Ref<GridSquare>>& grids,
                                Vec2 startPosition, Vec2 direction, AreaDistance areaDistance,
                                const std::vector<ItemType>* itemTypes) const {
  // A null `itemTypes` goes through as it is, and Line then lets every type pass.
  Line(items, grids, startPosition, direction, areaDistance, itemTypes, &item_);
}

}  // namespace game
