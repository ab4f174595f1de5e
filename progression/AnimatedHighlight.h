// An animated highlight tile that steps through the frames of one piece in a sprite sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// One border piece of an item's highlight. The sheet holds 16 pieces per frame; every 0.3 s the
/// tile moves on to the same piece of the next frame, back to the first frame after the last.
/// The placed-item handle sets `highlightNumber` per piece. Lives with its scene object.
class AnimatedHighlight : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  std::vector<std::shared_ptr<engine::Sprite>> itemHighlightSprites;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  /// The piece's shape index in the first frame of the sheet.
  int32_t highlightNumber = 0;
  /// The sprite shown now.
  int32_t itemNum = 0;
  float time = 0;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ShowSprite();
};

}  // namespace game
