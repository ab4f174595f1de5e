// Logs its object's destruction, for following an object's life while testing a scene.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// When destroyed, logs "DestroyTest -> OnDestroy " and its object's name.
class DestroyTest : public engine::Component {
 protected:
  void OnDestroy() override;
};

}  // namespace game
