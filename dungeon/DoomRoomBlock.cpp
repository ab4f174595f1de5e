/*
 * Picks the rooms through which neighbouring map blocks can be joined and fills the corridor
 * column between them. The local positions of the block's direct children are the only grid, both
 * read and written here. Mirror changes those positions, so coordinates taken from an edge room
 * are stale once it runs.
 */
#include "dungeon/DoomRoomBlock.h"

#include <cmath>
#include <vector>

#include "dungeon/DungeonRoom.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace game {

PD_REGISTER_COMPONENT(DoomRoomBlock) {}

namespace {

// A room of the block that holds nothing yet: the edge rooms are drawn from these.
std::vector<engine::Transform*> EmptyRooms(const engine::Transform* block) {
  std::vector<engine::Transform*> rooms;
  for (engine::Transform* child : block->children())
    if (child->childCount() == 0 && child->gameObject()->GetComponent<DungeonRoom>())
      rooms.push_back(child);
  return rooms;
}

// An empty room open towards `side` (+1 right, -1 left) in the outermost such column.
engine::Transform* EdgeRoom(const engine::Transform* block, int side, const char* what) {
  // Walls are checked before the edge is sought, so this finds the outermost column among the open
  // rooms, not of the whole block. For the right side, with open rooms at x = 1, 2 and 2 and a
  // walled one at x = 3, the edge is 2 and one of the two rooms there is drawn.
  std::vector<engine::Transform*> open;
  for (engine::Transform* t : EmptyRooms(block)) {
    const DungeonRoom* room = t->gameObject()->GetComponent<DungeonRoom>();
    if (!(side > 0 ? room->rightBlocked : room->leftBlocked)) open.push_back(t);
  }
  float edge = side > 0 ? -999.0f : 999.0f;
  for (const engine::Transform* t : open)
    edge = side > 0 ? std::max(edge, t->localPosition().x) : std::min(edge, t->localPosition().x);
  std::vector<engine::Transform*> column;
  for (engine::Transform* t : open)
    if (side > 0 ? t->localPosition().x >= edge : t->localPosition().x <= edge) column.push_back(t);
  if (column.empty()) {
    engine::Log::Warn("DoomRoomBlock: " + block->gameObject()->name() +
                      " has no empty room open to the " + what);
    return nullptr;
  }
  return column[engine::Random::Range(0, static_cast<int>(column.size()))];
}

}  // namespace

// Row 0 becomes 4, row 1 becomes 3 and row 2 stays, so a second call undoes the first. Walls must
// swap along with the rows, or the passages would no longer match between rooms.
void DoomRoomBlock::Mirror() {
  for (engine::Transform* child : transform()->children()) {
    engine::Vec3 p = child->localPosition();
    p.y = 4 - p.y;
    child->SetLocalPosition(p);
    if (auto* room = child->gameObject()->GetComponent<DungeonRoom>())
      std::swap(room->upBlocked, room->downBlocked);
  }
}

engine::Transform* DoomRoomBlock::GetRightBlock() { return EdgeRoom(transform(), +1, "right"); }

engine::Transform* DoomRoomBlock::GetLeftBlock() { return EdgeRoom(transform(), -1, "left"); }

// Of `e` only the row is used. From s = (3, 1) to row 3 the corridor takes x = 4, rows 1, 2 and 3;
// with equal rows it is a single room.
void DoomRoomBlock::ConnectRooms(engine::Vec2 s, engine::Vec2 e) {
  if (!roomPrefab) {
    engine::Log::Warn("DoomRoomBlock: " + gameObject()->name() + " has no corridor room template");
    return;
  }
  const float x = s.x + 1;
  auto roomAt = [this, x](float y) {
    for (const engine::Transform* child : transform()->children()) {
      const engine::Vec3 p = child->localPosition();
      // Exact comparison works because rooms stand at whole-number positions.
      if (p.x == x && p.y == y && p.z == 0) return true;
    }
    return false;
  };
  auto place = [this, x](float y) {
    if (engine::GameObject* room =
            engine::Instantiate(*roomPrefab, std::nullopt, std::nullopt, transform())) {
      room->transform()->SetLocalRotation(0);
      room->transform()->SetLocalPosition({x, y, 0});
    }
  };
  place(s.y);
  int h = engine::RoundToEven(s.y);
  const int t = engine::RoundToEven(e.y);
  // Rounding never reverses the order of two rows, so the step leads from h to t and the loop
  // ends.
  const int step = s.y > e.y ? -1 : s.y < e.y ? 1 : 0;
  while (h != t) {
    h += step;
    if (!roomAt(static_cast<float>(h))) place(static_cast<float>(h));
  }
}

void DoomRoomBlock::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "roomPrefab", roomPrefab);
}

}  // namespace game
