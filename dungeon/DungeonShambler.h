// A map figure that steps one room at a time towards the player token.
#pragma once

#include <vector>

#include "dungeon/PathFinding.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class DungeonPlayer;

/// A figure on the floor map that moves over empty rooms towards the token. Each SetPath plans one
/// step (to the next cell of a path to the token, stopping one cell short of it); Move walks that
/// step and makes the figure a child of the room it reaches. Nothing in the game calls SetPath or
/// Move; a scene may bind them (an animation event, say). The token's walk sets `destination` to
/// the figure's position when it starts, so a step planned before then is dropped. Lives on the
/// floor map until the floor is cleared.
class DungeonShambler : public engine::Component {
 public:
  /// Plans the next step from `destination` (where the figure is put first) towards the token.
  void SetPath();
  /// Walks to `destination` at `currentSpeed` when a step is planned, then joins the room there.
  engine::Routine Move();
  /// Puts the figure on `destination` when a step is planned, then under the room at its cell
  /// (the last of the rooms there, when several stand on it).
  void SetNewRoom();
  /// The path search's cell test: a room, entered through an open side, with no child object
  /// (an event, another figure), whether or not it is the destination.
  static bool AcceptableSpaceShambler(const PathFinding::Location& location, bool isDest);

  void Describe(engine::FieldVisitor& v) override;

  /// Where the last path search began.
  engine::Vec2 start{0, 0};
  /// The room cell the figure is heading for.
  engine::Vec2 destination{0, 0};
  /// A step is planned.
  bool active = false;
  /// Units per second: the token's walking speed.
  float currentSpeed = 0;
  engine::Ref<DungeonPlayer> dungeonPlayer;
  /// The last path found: the start and every cell before the token's.
  std::vector<engine::Vec2> outPath;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
