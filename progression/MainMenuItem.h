// A picture of an item that drifts across the title and comes back round.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class FieldVisitor;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// A title decoration placed in the scene; it lives and dies with the title. At its first frame
/// it takes the sprite renderer on its object (unless one is set) and shows a random picture of
/// `sprites`. Each frame it moves its local position by `direction` × `speed` × frame time. Past
/// local x = -8 while moving left it jumps by (+16, +16) and shows another random picture; past
/// x = 8 while moving right, by (-16, -16). The jump keeps what it overshot by.
class MainMenuItem : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Vec3 direction{0, 0, 0};
  float speed = 3;

  /// Shows a random picture of `sprites` (one draw of DecorationRandom); nothing when the
  /// list is empty or there is no renderer.
  void ChooseSprite();

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
