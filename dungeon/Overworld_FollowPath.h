// A figure of the overworld town that walks a list of points planned over the town's tile map.
#pragma once

#include <cstdint>
#include <vector>

#include "dungeon/PathFinding.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FieldVisitor;
class Grid;
class Tilemap;
}  // namespace engine

namespace game {

/// The walker of every overworld figure (the avatar and the townsfolk). FindNewPath plans a walk
/// with the cost-ranked search in eight directions, preferring tiles whose name holds "path"; each
/// frame the figure moves towards the first point left and drops it once within 0.1 units. The
/// tile map is the one on the object tagged "Overworld_Tilemap"; it is looked up at the first
/// frame, or at the first plan made before that. Lives with its figure.
class Overworld_FollowPath : public engine::Component {
 public:
  /// Plans a walk from the walker's cell to the cell of `dest` (both rounded, halves to even).
  /// When no path is found (or the search hits its cap) the old walk goes on unchanged.
  void FindNewPath(engine::Vec2 dest);
  /// Replaces the points left and faces the first one.
  void SetNewPath(std::vector<engine::Vec2> newPath);
  /// Plays the walk towards `dest`: up or down when it lies more than 0.25 above or below, else
  /// left or right; nothing when it is straight ahead.
  void SetAnimation(engine::Vec2 dest);
  /// No point is left to walk to.
  bool ReachedDestination() const { return paths.empty(); }
  /// The ranked search's step cost: -1 more than 500 units away or where a 2D collider stands,
  /// 1 on a tile named with "path", 5 on any other tile or none. `isDest` plays no part.
  int32_t Acceptable(const PathFinding::Location& location, bool isDest) const;

  void Describe(engine::FieldVisitor& v) override;

  /// The points still to walk, first one next.
  std::vector<engine::Vec2> paths;
  /// Units per second.
  float speed = 10;
  bool isMoving = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Tilemap> tilemap;
  engine::Ref<engine::Grid> grid;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void SetUp();
  bool setUp_ = false;
};

}  // namespace game
