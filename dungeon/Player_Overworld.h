// The player's avatar in the overworld town, walking to where the pointer is held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FieldVisitor;
}  // namespace engine

namespace game {

/// Sits next to the avatar's Overworld_FollowPath. While the pointer is held it re-plans the walk
/// every frame to the point where the ray from the main camera through the pointer meets the
/// town's ground (the plane z = 0). Without a main camera or a walker it does nothing.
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
};

}  // namespace game
