#include "backpack/GridSquare.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/Player.h"

namespace game {

PD_REGISTER_COMPONENT(GridSquare) {}

GridSquare::GridSquare() = default;
GridSquare::~GridSquare() = default;

// The cached handles are found again at the first frame; only the runic mark travels.
void GridSquare::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "isRunic", isRunic);
}

void GridSquare::OnFirstFrame() { CacheHandles(); }

void GridSquare::OnFrame() {
  // The player may be created after the cells (a scene load builds the grid first).
  if (!player) player = engine::World::FindObjectOfType<Player>();
}

void GridSquare::CacheHandles() {
  if (!player) player = engine::World::FindObjectOfType<Player>();
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void GridSquare::SetColor() {
  CacheHandles();
  // Only the carving character's backpack shows the illusory spaces; every other character keeps
  // whatever tint the caller gave the cell.
  if (!player || !spriteRenderer || player->characterName != CharacterName::Tote) return;
  const float alpha = spriteRenderer->color.a;
  spriteRenderer->color =
      isRunic ? engine::Color{0.46f, 1.0f, 0.71f, alpha} : engine::Color{1.0f, 1.0f, 1.0f, alpha};
}

void GridSquare::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  CacheHandles();
  if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
}

std::vector<GridSquare*> GridSquare::GetAllOpenSquares() {
  std::vector<GridSquare*> open;
  for (GridSquare* cell : engine::World::FindObjectsOfType<GridSquare>()) {
    // Read the renderer live: a cached handle may not be filled before the cell's first frame.
    auto* renderer = cell->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (renderer && renderer->enabled()) open.push_back(cell);
  }
  return open;
}

GridSquare* GridSquare::GetGridSquare(int x, int y) {
  for (GridSquare* cell : engine::World::FindObjectsOfType<GridSquare>()) {
    const engine::Vec3 p = cell->transform()->localPosition();
    // Exact comparison on purpose: cells sit on whole coordinates, a near miss is another cell.
    if (p.x == static_cast<float>(x) && p.y == static_cast<float>(y)) return cell;
  }
  return nullptr;
}

int GridSquare::IsRunicSquareInList(const std::vector<engine::GameObject*>& objects) {
  int count = 0;
  for (engine::GameObject* object : objects) {
    if (!object) continue;
    auto* cell = object->GetComponent<GridSquare>();
    if (cell && cell->isRunic) ++count;
  }
  return count;
}

}  // namespace game
