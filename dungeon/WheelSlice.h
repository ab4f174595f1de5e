// One slice of the wheel of items: its prize and its flash.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class GameManager;

/// On each slice of a wheel (WheelMaster), with the slice's image. Holds the slice's item; when
/// the wheel stops on it, Flash gives the player a copy of the item (the slice keeps its own) and
/// flashes the slice.
class WheelSlice : public engine::Component {
 public:
  /// How long the flash lasts.
  static constexpr float kFlashSeconds = 0.8f;

  /// Gives a copy of the item (a curse is placed by force while the wheel hides) and blends the
  /// image from twice its colour back to it over 0.8 s.
  engine::Routine Flash();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> item;
  engine::Ref<engine::Image> spriteRenderer;
  engine::Color myColor;
  engine::Ref<GameManager> gameManager;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
