// The ball of the pachinko board: its stall kick and its prize.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class GameManager;
class Item2;
class RandomEventMaster;

/// On the board's ball, a circle body (Rigidbody2D and CircleCollider2D) that collides with the
/// board's pegs and walls. Each fixed step after the drop: a ball at rest is kicked up and
/// sideways; a ball whose centre lies in a prize item's collider (physics layer "Items", drawn on
/// "ItemOnUI") wins a copy of it, marks the room event finished and ends the board. Every
/// contact plays a blip. Speeds and the kick are in backpack cells (MiniGamePrize::Unit), so the
/// board plays the same in a window drawn over the screen (pixels) as under a camera (units).
/// Lives with the board.
class PlinkoBall : public engine::Component, public engine::ICollisionEnter2DHandler {
 public:
  /// Speed at or below which a dropped ball counts as stalled.
  static constexpr float kStallSpeed = 0.01f;
  /// The velocity of a stall kick: a draw from -x to x sideways, 6 up.
  static constexpr float kKickUp = 6;

  /// The prize under the ball's centre, or null: the first Items-layer hit whose item is drawn on
  /// "ItemOnUI".
  Item2* PrizeUnder();
  /// Takes the prize: the room event finished, a copy of the item flies to the player (or a curse
  /// copy is placed by force), and the board ends.
  void TakePrize(Item2& prize);

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Describe(engine::FieldVisitor& v) override;

  bool gottenItem = false;
  bool dropped = false;
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::Rigidbody2D> rigidbody2D;
  engine::Ref<RandomEventMaster> randomEventMaster;
  std::array<engine::RaycastHit2D, 10> results{};
  int itemMask = 0;
  /// Half-width of the stall kick: half the screen less 0.8 units (in board units).
  float x = 0;
  int32_t itemOnUILayer = 0;

 protected:
  void OnFirstFrame() override;
  void OnFixedStep() override;

 private:
  float Unit() const;
};

}  // namespace game
