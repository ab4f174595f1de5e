/*
 * Lets the player add a room to the floor map by pointer. While mapMode is createRoom, OnFrame
 * keeps a selector on the cell under the pointer and passes that cell to AddRoom on an accepted
 * press; AddRoom links the room to its neighbours and sets the mode back to move. Cells are local
 * to map but room lookups take world positions, so both methods convert by reading a placed
 * transform back.
 */
#include "dungeon/MapManager.h"

#include <algorithm>

#include "dungeon/DungeonRoom.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

PD_REGISTER_COMPONENT(MapManager) {}

namespace {

engine::Vec2 Cell(engine::Vec3 local) {
  return {static_cast<float>(engine::RoundToEven(local.x)),
          static_cast<float>(engine::RoundToEven(local.y))};
}

}  // namespace

void MapManager::OnCreate() { _mainCamera = engine::Camera::main(); }

void MapManager::OnFrame() {
  if (mapMode != MapMode::createRoom) return;
  if (!_mainCamera) _mainCamera = engine::Camera::main();
  if (!_mainCamera || !map || !mapSelectorPrefab) return;
  engine::Vec3 pointer = _mainCamera->ScreenToWorldPoint(engine::Input::pointerPosition());
  pointer.z = 0;
  if (!mapSelector) {
    mapSelector = engine::Instantiate(*mapSelectorPrefab, pointer, 0.0f, map.Get());
    return;
  }
  engine::Transform* selector = mapSelector->transform();
  // Writing the world position and reading the local one back converts the pointer into map's
  // space.
  selector->SetPosition(pointer);
  const engine::Vec2 pointed = Cell(selector->localPosition());
  // Clamping holds the selector on the grid, and the later test of pointed against cell rejects
  // presses beyond it: pointed {7, 2} gives cell {6, 2}, so nothing is added.
  const engine::Vec2 cell{std::clamp(pointed.x, -6.0f, 6.0f), std::clamp(pointed.y, 0.0f, 4.0f)};
  selector->SetLocalPosition({cell.x, cell.y, -3});
  const engine::Vec3 w = selector->position();
  const engine::Vec2 at{w.x, w.y};
  // The neighbour lookups run only when the cell changes. The start value of -999 lies outside the
  // clamped range, so the first cell counts as a change.
  if (cell != lastCell_) {
    lastCell_ = cell;
    const bool touches = DungeonRoom::GetRoom(at + engine::Vec2{-1, 0}) ||
                         DungeonRoom::GetRoom(at + engine::Vec2{1, 0}) ||
                         DungeonRoom::GetRoom(at + engine::Vec2{0, 1}) ||
                         DungeonRoom::GetRoom(at + engine::Vec2{0, -1});
    mapSelector->SetActive(!DungeonRoom::GetRoom(at) && touches);
  }
  // The press is taken whether or not the selector is shown.
  if (pointed == cell && engine::Input::GetPointerDown() && !DungeonRoom::GetRoom(at))
    AddRoom(cell);
}

void MapManager::AddRoom(engine::Vec2 cell) {
  if (!roomPrefab) {
    engine::Log::Warn("MapManager: no room template; no room is added");
    return;
  }
  engine::GameObject* added = engine::Instantiate(*roomPrefab, std::nullopt, 0.0f, map.Get());
  if (!added) return;
  added->transform()->SetLocalPosition({cell.x, cell.y, 0});
  const engine::Vec3 w = added->transform()->position();
  const engine::Vec2 at{w.x, w.y};
  // Each neighbour's flag is cleared before its ChooseSprite call, so the choice is made with the
  // wall already open.
  if (DungeonRoom* r = DungeonRoom::GetRoom(at + engine::Vec2{-1, 0})) {
    r->rightBlocked = false;
    r->ChooseSprite();
  }
  if (DungeonRoom* r = DungeonRoom::GetRoom(at + engine::Vec2{1, 0})) {
    r->leftBlocked = false;
    r->ChooseSprite();
  }
  if (DungeonRoom* r = DungeonRoom::GetRoom(at + engine::Vec2{0, 1})) {
    r->downBlocked = false;
    r->ChooseSprite();
  }
  if (DungeonRoom* r = DungeonRoom::GetRoom(at + engine::Vec2{0, -1})) {
    r->upBlocked = false;
    r->ChooseSprite();
  }
  if (DungeonRoom* r = added->GetComponent<DungeonRoom>()) r->ChooseSprite();
  engine::Destroy(mapSelector.Get());
  mapSelector = nullptr;
  // Without this reset, a later createRoom turn starting on the same cell would skip the
  // visibility check for its new selector.
  lastCell_ = {-999, -999};
  mapMode = MapMode::move;
}

void MapManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "mapMode", mapMode, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "roomPrefab", roomPrefab);
  engine::Field(v, "mapSelectorPrefab", mapSelectorPrefab);
  engine::Field(v, "map", map);
}

}  // namespace game
