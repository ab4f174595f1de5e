// Keeps an object on another object's position.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Each frame its object takes the position of `follow`; once `follow` is gone or inactive the
/// object destroys itself.
class Follow : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> follow;

 protected:
  void OnFrame() override;
};

}  // namespace game
