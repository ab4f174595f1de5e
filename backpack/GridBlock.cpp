#include "backpack/GridBlock.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "backpack/GridSquare.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/LevelUpManager.h"

namespace game {

namespace {
constexpr engine::Color kDuplicateTint{1, 0, 0, 1};
const engine::Vec2 kAround[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};

engine::Vec3 PointerInWorld(const engine::PointerEventData& e) {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->ScreenToWorldPoint(e.position) : engine::Vec3{};
}

// A grid cell (not one of this block's) at the world point.
GridSquare* GridCellAt(engine::Vec2 point, const engine::Transform* block) {
  for (engine::BoxCollider2D* c : engine::Physics2D::OverlapPointAll(point)) {
    auto* cell = c->gameObject()->GetComponent<GridSquare>();
    if (cell && cell->transform()->parent() != block) return cell;
  }
  return nullptr;
}
}  // namespace

PD_REGISTER_COMPONENT(GridBlock) {}

bool GridBlock::Anchor() {
  auto* manager = engine::World::FindObjectOfType<LevelUpManager>();
  if (isAnchored || !manager || !manager->gridParent || manager->numberToUnlock < 1) return false;
  engine::Transform* grid = manager->gridParent.Get();
  // Each of the block's cells with the lattice point of the grid it lands on.
  std::vector<std::pair<engine::Transform*, engine::Vec3>> landing;
  for (engine::Transform* child : transform()->children()) {
    if (!child->gameObject()->GetComponent<GridSquare>()) continue;
    const engine::Vec3 local = grid->InverseTransformPoint(child->position());
    landing.push_back({child,
                       {static_cast<float>(engine::RoundToEven(local.x)),
                        static_cast<float>(engine::RoundToEven(local.y)), 0}});
  }
  auto cellAt = [&](engine::Vec3 local, engine::Vec2 step) {
    const engine::Vec3 world = grid->TransformPoint(local);
    return GridCellAt({world.x + step.x, world.y + step.y}, transform());
  };
  const bool touches = std::any_of(landing.begin(), landing.end(), [&](const auto& cell) {
    return std::any_of(std::begin(kAround), std::end(kAround),
                       [&](engine::Vec2 step) { return cellAt(cell.second, step) != nullptr; });
  });
  if (!touches) return false;
  for (auto& [cell, local] : landing) {
    const bool duplicate = cellAt(local, {0, 0}) != nullptr;
    cell->SetParent(grid);
    cell->SetLocalPosition(local);
    if (duplicate)
      if (auto* sprite = cell->gameObject()->GetComponent<engine::SpriteRenderer>())
        sprite->color = kDuplicateTint;
  }
  isAnchored = true;
  manager->ChangeSpaces(-1);
  manager->ResizeBackpack();
  return true;
}

void GridBlock::OnBeginDrag(engine::PointerEventData&) {
  if (isAnchored) return;
  dragStart_ = transform()->position();
  if (auto* manager = engine::World::FindObjectOfType<LevelUpManager>()) manager->ResizeBackpack();
}

void GridBlock::OnDrag(engine::PointerEventData& e) {
  if (isAnchored) return;
  const engine::Vec3 at = PointerInWorld(e);
  transform()->SetPosition({at.x, at.y, transform()->position().z});
}

void GridBlock::OnEndDrag(engine::PointerEventData&) {
  if (isAnchored) return;
  if (!Anchor()) transform()->SetPosition(dragStart_);
  if (auto* manager = engine::World::FindObjectOfType<LevelUpManager>()) manager->ResizeBackpack();
}

void GridBlock::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "isAnchored", isAnchored, engine::kNoTemplate);
}

}  // namespace game
