// The relay through which animations tell the combat flow that an action took effect or ended,
// and destroy or hide their own objects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

class GameFlowManager;

/// On an animated object (the player figure, an item, a room-event visual). Animation events of
/// the content call its operations by name at a frame of an animation. Item objects that come
/// back from a run load are given one when they have none, so that item animations reach it.
class AnimationEvent : public engine::Component {
 public:
  AnimationEvent();
  ~AnimationEvent() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The action of the player's current use has taken effect (the combat flow's flag).
  void PerformActionEffect();
  /// The action of the player's current use has ended.
  void CompleteAction();
  /// Takes this object off the list of visuals the walk into a room still goes up to.
  void DontFindMe();
  void DestroyMe();
  /// Destroys the parent object (and so this one); nothing for a root object.
  void DestroyMyParent();
  void Disable();
  /// Hides this object; it is also destroyed unless a room-event character is among its
  /// children, which must outlive the animation.
  void DisableAndNestUnderDungeon();

  // Fields, in declaration order.

  /// Set: the walk into a room does not count this object as a visual still to be reached.
  bool dontFindMe = false;
  engine::Ref<GameFlowManager> gameFlowManager;

 protected:
  void OnFirstFrame() override;

 private:
  // The combat flow; looked up when an event comes before the first frame.
  GameFlowManager* Flow();
};

}  // namespace game
