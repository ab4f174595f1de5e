// The forge figure's switch of the finish tip: the tip stays hidden while the forge stands.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

/// On the forge's figure, which the forge room's event creates and removes with the room.
/// At creation it hides the run director's finish tip (the tip's text under the finish button)
/// and shows it again when the figure is destroyed. Without a run director or a tip it does
/// nothing.
class Forge : public engine::Component {
 public:
  Forge();
  ~Forge() override;

  /// The tip this forge hid; empty when it found none.
  engine::Ref<engine::GameObject> _finishTipText;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game
