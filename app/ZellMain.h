// The publisher SDK's entry object: one per process, held by the first scene.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// The SDK's persistent scene object. The first one created with an Engine becomes the instance
/// and survives every scene load; a later one (a scene that holds it again) destroys itself at
/// once.
/// TODO(SDK): the start-up chain, the settings and the per-frame send timer arrive with the
/// publisher SDK, which will take this class into its own folder.
class ZellMain final : public engine::Component {
 public:
  /// The live SDK object; null before the first scene and after it is destroyed.
  static ZellMain* instance();

 protected:
  void OnCreate() override;
};

}  // namespace game
