// The lid of the chest that holds the after-battle offer: open while items may be taken.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Transform;
}  // namespace engine

namespace game {

/// A scene component of the offer view. The run director sets `chestState` whenever the number
/// of items the player may still take changes; each frame the lid slides straight toward its
/// place for that state (closed at local y 0, open one lid height and a half unit lower) at
/// `speedOfOpening` units per second, stopping exactly on it. Lives with its scene.
class ChestForLimitedItemGet : public engine::Component {
 public:
  PD_NESTED_ENUM(ChestState, int32_t, open = 0, close = 1);

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> chest;
  /// The lid; its first sprite's height sets how far it opens.
  engine::Ref<engine::Transform> chestTop;
  ChestState chestState = ChestState::close;
  float speedOfOpening = 5;
  /// How far below its closed place the open lid sits; set at the first frame.
  float offsetY = 0;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
