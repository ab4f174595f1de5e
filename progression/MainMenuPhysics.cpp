/*
 * Counts frame time while switched on and, when the interval is exceeded, makes one prop with a
 * random place, turn, picture and spin, skipping the steps whose component the prop lacks.
 */
#include "progression/MainMenuPhysics.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "progression/DecorationRandom.h"

namespace game {

PD_REGISTER_COMPONENT(MainMenuPhysics) {}

namespace {
constexpr float kColliderShare = 0.7f;
constexpr float kMaxSpin = 200;
}  // namespace

void MainMenuPhysics::OnFrame() {
  if (!started) return;
  time += engine::Time::deltaTime();
  if (time <= timeToSpawn) return;
  // Starting again from 0 drops the overshoot, so a long frame still gives one prop. Resetting
  // before Spawn also limits the missing-template warning to once per interval.
  time = 0;
  Spawn();
}

engine::GameObject* MainMenuPhysics::Spawn() {
  if (!physicsPrefab) {
    engine::Log::Warn("MainMenuPhysics on '" + gameObject()->name() + "' has no prop template");
    return nullptr;
  }
  engine::Vec3 at = transform()->position();
  at.x += static_cast<float>(DecorationRandom::Range(0, 24));
  const auto turn = static_cast<float>(DecorationRandom::Range(0, 360));
  engine::GameObject* prop = engine::Instantiate(*physicsPrefab, at, turn, transform());
  if (!prop) return nullptr;
  auto* renderer = prop->GetComponentInChildren<engine::SpriteRenderer>();
  // With no pictures the prop keeps its template's picture and collider size, and one random draw
  // fewer is made.
  if (renderer && !sprites.empty()) {
    renderer->sprite = sprites[DecorationRandom::Range(0, static_cast<int>(sprites.size()))];
    // The box follows the picture just chosen, so this has to come after the sprite is set: a 2 by
    // 1 picture gets a 1.4 by 0.7 box.
    if (auto* box = prop->GetComponent<engine::BoxCollider2D>(); box && renderer->sprite)
      box->SetSize(renderer->sprite->WorldSize() * kColliderShare);
  }
  if (auto* body = prop->GetComponent<engine::Rigidbody2D>())
    body->SetAngularVelocity(DecorationRandom::Range(-kMaxSpin, kMaxSpin));
  return prop;
}

void MainMenuPhysics::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "physicsPrefab", physicsPrefab);
  engine::Field(v, "timeToSpawn", timeToSpawn);
  engine::Field(v, "sprites", sprites);
  engine::Field(v, "started", started);
  engine::Field(v, "time", time);
}

}  // namespace game
