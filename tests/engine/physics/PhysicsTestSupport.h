// Small builders shared by the physics tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace physics_test {

/// A root object at `pos` turned by `angle` degrees with one box collider of `size`.
inline engine::BoxCollider2D* MakeBox(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                      float angle = 0, engine::Transform* parent = nullptr) {
  auto* g = engine::GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(engine::Vec3(pos));
  g->transform()->SetLocalRotation(angle);
  auto* c = g->AddComponent<engine::BoxCollider2D>();
  c->SetSize(size);
  return c;
}

inline std::vector<std::string> Names(const std::vector<engine::BoxCollider2D*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->gameObject()->name());
  return out;
}

/// Moves a collider away (letting a query re-hash it there) and back, so that the hash lists it
/// after colliders created later: an order the results keep then comes from the rule, not from
/// the order of insertion.
inline void ReinsertLast(engine::BoxCollider2D* c) {
  engine::Vec3 p = c->transform()->position();
  c->transform()->SetPosition({p.x + 1000, p.y, p.z});
  engine::Physics2D::OverlapPoint({p.x + 1000, p.y});
  c->transform()->SetPosition(p);
}

}  // namespace physics_test
