// A designer-made group of map rooms that the floor builder lays side by side.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class FieldVisitor;
class Template;
class Transform;
}  // namespace engine

namespace game {

/// On the root of a block; its direct children are its rooms, at whole-number local positions in
/// rows 0 to 4. Made by the floor builder, which mirrors it (only then, never when a saved floor
/// is restored) and joins it to the next block with corridor rooms. Dies with the floor.
class DoomRoomBlock : public engine::Component {
 public:
  /// Mirrors the block about row 2: every room goes to 4 - y and swaps its up and down walls.
  void Mirror();
  /// An empty room of the outermost column open to the right (drawn uniformly when several);
  /// null, with a log line, when the block has none.
  engine::Transform* GetRightBlock();
  /// The same on the left side.
  engine::Transform* GetLeftBlock();
  /// Fills the corridor column just right of `s` (this block's local coordinates) with
  /// `roomPrefab` rooms from row s.y to row e.y, skipping cells that already hold a room.
  void ConnectRooms(engine::Vec2 s, engine::Vec2 e);

  void Describe(engine::FieldVisitor& v) override;

  /// The plain room used for corridors.
  std::shared_ptr<engine::Template> roomPrefab;
};

}  // namespace game
