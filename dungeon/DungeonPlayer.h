// The player token on the floor map.
#pragma once

#include <memory>
#include <vector>

#include "dungeon/PathFinding.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FieldVisitor;
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

class DungeonEvent;
class DungeonRoom;
class GameFlowManager;
class GameManager;
class Player;

/// The token that walks the player from room to room on the floor map: a tap on a room asks it to
/// go there; it refuses with a pop-up while the battle or the backpack forbids leaving, else walks
/// the grid path cell by cell with footprints and footstep sounds and starts the room's event on
/// arrival. One per game scene; it dies with the scene. Its routines run on its own object, and at
/// most one walk runs at a time (a new accepted tap stops the old walk).
class DungeonPlayer : public engine::Component {
 public:
  /// A tap on `destination` at world (x, y): refuses (pop-up, sound, shake) or starts the walk.
  void MoveTo(float x, float y, DungeonRoom* destination);
  /// The walk to world (x, y); `simple` walks straight from the nearest room to the point.
  engine::Routine MoveToRoom(float x, float y, bool simple);
  /// Walks back to `lastSpace` (off a locked door) and starts no event there.
  engine::Routine FindWay();
  /// The end of a walk: starts the room's event, or marks the reachable events.
  void Arrive();
  /// Plays the event of `room`, if it has one, and walks into it.
  void StartEvent();
  /// Walks the token into the current room's event, up to the visuals tagged "InteractiveVisual"
  /// whose animation event is not marked `dontFindMe`.
  engine::Routine WalkIntoEvent();
  /// Animates exactly the events a path leads to from the token.
  void FindReachableEvents();
  /// The room nearest to the token (in x and y) within 999 units, or null.
  DungeonRoom* FindClosestRoom() const;
  /// The nearest room holds an event that can't be walked through.
  bool InABlockedroom() const;
  /// Snaps the token onto its nearest room, unless it is walking.
  void MoveToClosestRoom();
  /// The path search's cell test: a room whose side towards the previous cell is open; a room
  /// with children is entered only as the destination or when its event is passable.
  static bool AcceptableSpace(const PathFinding::Location& location, bool isDestination);
  /// Removes the event of the room the token leaves, as its kind says.
  void DeleteEventOnMap();

  void Describe(engine::FieldVisitor& v) override;

  /// Walking speed in map units per second.
  float speedOfMovement = 4.8f;
  /// The player figure of the backpack view (the object of the first animator under Player).
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::Transform> playerTransform;
  /// The room the token walks to or stands in.
  engine::Ref<DungeonRoom> room;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  /// True from the start of a walk to its arrival.
  bool isMoving = false;
  engine::Ref<engine::Animator> animator;
  std::shared_ptr<engine::Template> cardPrefab;
  engine::Ref<engine::GameObject> previewCard;
  float timeToDisplayCard = 0;
  /// Set by the exit door's walk; a locked token ignores taps.
  bool locked = false;
  std::shared_ptr<engine::Template> footStepPrefab;
  /// The event of the room last arrived at.
  engine::Ref<DungeonEvent> dungeonEvent;
  engine::Ref<Player> playerScript;
  /// Where the token set out for its current waypoint (in its parent's space); after a walk, the
  /// cell from which it entered the destination room.
  engine::Vec2 lastSpace{0, 0};

 protected:
  void OnFirstFrame() override;

 private:
  void Refuse(const std::string& text);
  void PlayFigure(const std::string& state);
  void LayFootprint(engine::Vec3 target);
  void PrepareWalk();
  bool PathFromNearestRoom(float x, float y, std::vector<engine::Vec2>& path) const;
};

}  // namespace game
