// A coin that flies to a gold stack or a shop keeper and vanishes on arrival.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Made by stores and gold stacks to show gold moving. Each frame it moves towards `dest` at 14
/// units per second without overshooting; within 0.1 of it, or once `dest` is gone, it destroys
/// its own object.
class FakeGold : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> dest;

 protected:
  void OnFrame() override;
};

}  // namespace game
