// The floor map's modes: moving the token, or adding a room where the player taps.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class FieldVisitor;
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

/// One per game scene. In `createRoom` mode (switched on by an item's context menu) a selector
/// follows the pointer on whole cells within x -6 to 6, y 0 to 4, shown where a new room would
/// touch an existing one; a press there adds the room under `map` (the rooms' parent, so it is
/// saved with the floor and cleared by the next build), opens the neighbours' facing walls and
/// returns to `move` mode. It dies with the scene.
class MapManager : public engine::Component {
 public:
  /// `createRoom`: the next map press places a new room.
  PD_NESTED_ENUM(MapMode, int32_t, move = 0, createRoom = 1);

  void Describe(engine::FieldVisitor& v) override;

  MapMode mapMode = MapMode::move;
  engine::Ref<engine::GameObject> mapSelector;
  std::shared_ptr<engine::Template> roomPrefab;
  std::shared_ptr<engine::Template> mapSelectorPrefab;
  /// The rooms' parent, under which the selector and new rooms are made.
  engine::Ref<engine::Transform> map;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  /// Adds a room on the selector's cell and joins it to its neighbours.
  void AddRoom(engine::Vec2 cell);

  engine::Ref<engine::Camera> _mainCamera;
  engine::Vec2 lastCell_{-999, -999};
};

}  // namespace game
