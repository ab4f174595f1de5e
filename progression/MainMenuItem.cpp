/*
 * Moves one picture along a straight line and, when it leaves on the side it is heading for, sends
 * it back by a fixed diagonal jump with a newly drawn picture.
 */
#include "progression/MainMenuItem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "progression/DecorationRandom.h"

namespace game {

PD_REGISTER_COMPONENT(MainMenuItem) {}

namespace {
constexpr float kEdge = 8;
// Twice `kEdge`, so an item leaving at x = -8.1 comes back at 7.9, just inside the opposite edge.
constexpr float kJump = 16;
}  // namespace

void MainMenuItem::OnFirstFrame() {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  ChooseSprite();
}

void MainMenuItem::ChooseSprite() {
  if (sprites.empty() || !spriteRenderer) return;
  // The upper end of the range is exclusive, so the size itself is never drawn as an index.
  spriteRenderer->sprite = sprites[DecorationRandom::Range(0, static_cast<int>(sprites.size()))];
}

void MainMenuItem::OnFrame() {
  engine::Transform* t = transform();
  engine::Vec3 p = t->localPosition() + direction * (speed * engine::Time::deltaTime());
  // Testing the heading as well as the edge lets an item placed beyond the far edge drift in
  // without jumping.
  if (direction.x < 0 && p.x < -kEdge) {
    ChooseSprite();
    p = p + engine::Vec3{kJump, kJump, 0};
  } else if (direction.x > 0 && p.x > kEdge) {
    ChooseSprite();
    p = p + engine::Vec3{-kJump, -kJump, 0};
  }
  t->SetLocalPosition(p);
}

void MainMenuItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "sprites", sprites);
  engine::Field(v, "spriteRenderer", spriteRenderer);
  engine::Field(v, "direction", direction);
  engine::Field(v, "speed", speed);
}

}  // namespace game
