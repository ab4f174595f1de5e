// The player's avatar in the overworld town, walking to where the pointer is held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FieldVisitor;
}  // namespace engine

namespace game {

/// Sits next to the avatar's Overworld_FollowPath. While the pointer is held it is to re-plan the
/// walk every frame to the point where a 3D ray from the main camera through the pointer hits the
/// town's 3D click surface. The engine has no 3D physics yet, so today a held pointer only logs,
/// once per avatar, that the 3D ray cast is not available, and the avatar stays where it is.
class Player_Overworld : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// Found at the first frame; not used further.
  engine::Ref<engine::Animator> animator;
  /// Not read.
  float speed = 1;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool told_ = false;
};

}  // namespace game
