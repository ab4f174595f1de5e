// The publisher SDK's entry object: one per process, held by the first scene.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// The SDK's persistent scene object. The first one created with an Engine becomes the instance
/// and survives every scene load; a later one (a scene that holds it again) destroys itself at
/// once.
/// Each frame it steps the event log's send timer (sdk/ZellData), so queued SDK events leave in
/// batches from the first frame on.
/// TODO(SDK): the start-up chain and the settings arrive with the ad mediation stand-in.
class ZellMain final : public engine::Component {
 public:
  /// The live SDK object; null before the first scene and after it is destroyed.
  static ZellMain* instance();

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
