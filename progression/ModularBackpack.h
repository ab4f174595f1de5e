// The backpack frame drawn from the chosen character's frame pieces.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// On the backpack frame object of the game scene; dies with the scene. Its first five children
/// are, in this order, the top, left, right, bottom and background pieces, which the level-up
/// manager sizes and places by child index when it refits the frame. This component only hands
/// the character's sprites to its renderers.
class ModularBackpack : public engine::Component {
 public:
  /// The sprites of one character's frame, in the order the designer lists them.
  struct BackpackPieces {
    std::shared_ptr<engine::Sprite> topBackpackSprite;
    std::shared_ptr<engine::Sprite> sideBackpackSprite;
    std::shared_ptr<engine::Sprite> leftDecalSprite;
    std::shared_ptr<engine::Sprite> bottomBackpackSprite;
    std::shared_ptr<engine::Sprite> rightDecalSprite;
    std::shared_ptr<engine::Sprite> backgroundSprite;
    std::shared_ptr<engine::Sprite> bottomDecalSprite;

    void Describe(engine::FieldVisitor& v);
  };

  /// Gives every renderer its piece of the scene player's chosen character (both sides get the
  /// side sprite) and moves the left decal to the character's first decal position, if it has
  /// any. Nothing happens when the scene has no player or the player no character.
  void SetBackpackSprites();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::SpriteRenderer> topRenderer;
  engine::Ref<engine::SpriteRenderer> leftRenderer;
  engine::Ref<engine::SpriteRenderer> rightRenderer;
  engine::Ref<engine::SpriteRenderer> bottomRenderer;
  engine::Ref<engine::SpriteRenderer> leftDecalRenderer;
  engine::Ref<engine::SpriteRenderer> rightDecalRenderer;
  engine::Ref<engine::SpriteRenderer> bottomDecalRenderer;
  engine::Ref<engine::SpriteRenderer> backgroundRenderer;
};

}  // namespace game
