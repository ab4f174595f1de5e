// The pachinko board of a chance room: aiming and dropping the ball, and the board's end.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
class Camera;
class FieldVisitor;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;
class PlinkoBall;
class RandomEventMaster;

/// On the root of the pachinko panel, beside its RandomEventMaster; made by the panel's NPC and
/// destroyed with the panel. The first frame lays a curse into a random one of the six slots and
/// five prize items into the others; then the ball follows the pointer sideways until a press is
/// released, and drops. The fall is the physics engine's (the ball is a circle body); the ball
/// (PlinkoBall) kicks itself out of stalls and takes the prize it comes to lie over; this class
/// only sets the board up, aims and ends it.
class PlinkoMaster : public engine::Component {
 public:
  /// Half the width of the aim: the ball's x stays within [-kAimLimit, kAimLimit].
  static constexpr float kAimLimit = 2.1f;
  /// The ball's x for a pointer at that world x.
  static float AimX(float pointerX);

  /// Ends the board. While the ball falls (or before the board is ready) and no prize was taken
  /// it only says "mini3"; a board already ended does nothing. Otherwise the map-button tip, the
  /// backpack's sprites back to order 0, `viewingEvent` cleared, the panel finished and its box
  /// "Out", the NPC closed, every item and cell taking the pointer again; with the NPC's
  /// `adPlayTwice` the prizes are parked on the room event, a curse prize is awaited until placed,
  /// and the player is asked whether to play once more.
  engine::Task<void> EndEvent(bool curse);
  /// The leave button: EndEvent(false).
  void Leave();

  void Describe(engine::FieldVisitor& v) override;

  /// Holds the six slot markers; the set-up replaces them with the curse and the prizes.
  engine::Ref<engine::Transform> itemsPositionParent;
  engine::Ref<engine::GameObject> plinkoBall;
  engine::Ref<PlinkoBall> plinkoBallScript;
  engine::Ref<engine::Animator> eventBoxAnimator;
  engine::Ref<GameManager> gameManager;
  engine::Ref<RandomEventMaster> randomEventMaster;
  /// The five prize items, in placing order.
  std::vector<engine::Ref<engine::GameObject>> preSpawnedITems;
  /// The ball is falling, or the board is not ready yet.
  bool dropped = true;
  engine::Ref<engine::Camera> mainCamera;
  bool _down = false;
  engine::Ref<GameFlowManager> gameflowManger;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine SetUp();
  void Place(engine::GameObject* item, engine::Transform* marker, bool prize);
};

}  // namespace game
