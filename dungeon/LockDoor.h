// Hides the finish button's tip while a locked door stands.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

/// On an object of the locked door: at creation it hides the tip under the run director's
/// finish-reorganising button, and shows it again when destroyed.
class LockDoor : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> _finishTipText;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game
