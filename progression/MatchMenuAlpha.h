// A world sprite that fades with the title's interface.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// A title decoration placed in the scene. At its first frame it takes the sprite renderer on its
/// object (unless set) and the canvas group among its parents (unless set). At the end of each
/// frame, while the group's alpha is below 1, the sprite takes that alpha (its colour kept), so
/// world sprites fade out and in with the title.
class MatchMenuAlpha : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;
};

}  // namespace game
