/*
 * Cycles one tile through a sprite sheet by index arithmetic. OnFirstFrame sets itemNum from
 * highlightNumber, OnFrame moves it on by a timer, and ShowSprite hands the sprite at that index
 * to the renderer.
 */
#include "progression/AnimatedHighlight.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace game {

namespace {
constexpr float kFrameTime = 0.3f;
constexpr int kPiecesPerFrame = 16;
}  // namespace

PD_REGISTER_COMPONENT(AnimatedHighlight) {}

void AnimatedHighlight::OnFirstFrame() {
  itemNum = highlightNumber;
  ShowSprite();
}

void AnimatedHighlight::OnFrame() {
  time += engine::Time::deltaTime();
  if (time > kFrameTime) {
    // The time beyond 0.3 s is dropped, so one long frame still advances the tile by a single
    // step.
    time = 0;
    itemNum += kPiecesPerFrame;
    // With highlightNumber 3 and 48 sprites the index runs 3, 19, 35; 51 is past the end, so it
    // returns to 3.
    if (itemNum >= static_cast<int32_t>(itemHighlightSprites.size())) itemNum = highlightNumber;
  }
  ShowSprite();
}

void AnimatedHighlight::ShowSprite() {
  // The wrap can still give an index outside the list, when the list is empty or highlightNumber
  // is out of range; the renderer then keeps its sprite.
  if (!spriteRenderer || itemNum < 0 ||
      itemNum >= static_cast<int32_t>(itemHighlightSprites.size()))
    return;
  spriteRenderer->sprite = itemHighlightSprites[static_cast<size_t>(itemNum)];
}

void AnimatedHighlight::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "itemHighlightSprites", itemHighlightSprites);
  engine::Field(v, "spriteRenderer", spriteRenderer);
  engine::Field(v, "highlightNumber", highlightNumber);
}

}  // namespace game
