/*
 * Lets the player drag a block of cells with the pointer and hand them to the backpack grid. A
 * press runs StartDrag, OnFrame then moves and turns the block while the pointer is held, and the
 * release runs StopDrag, which either anchors it or sends it home. The flags isDragging, isMoving
 * and isAnchored choose what OnFrame does, tested in that order; with none set the block bobs at
 * storedPosition. While anchored, transforms lists the cells that now hang under the grid, and
 * RebindTransforms must fetch them back before the block is dragged again.
 */
#include "backpack/GridBlock.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "backpack/GridSquare.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/SoundManager.h"
#include "progression/LevelUpManager.h"
#include "run/GameManager.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
const engine::ContentName kPickUpSound{engine::ContentKind::Sound, "pickup"};
constexpr engine::Color kInvalidCell{1, 0, 0, 1};
// Keys that turn a held block a quarter.
const char* const kTurnKeys[] = {"q", "e", "a", "d", "left", "right"};
const Vec2 kSides[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
// How far from home a block may anchor, in the grid parent's space.
constexpr float kAnchorHalfWidth = 6.9f;
constexpr float kAnchorHalfHeight = 2.9f;
// Cells may land at most this many rows above or below the middle row.
constexpr float kCellRowsAround = 2;
constexpr float kHomeSpeed = 50;

LevelUpManager* Manager() { return engine::World::FindObjectOfType<LevelUpManager>(); }

Vec3 PointerInWorld() {
  engine::Camera* camera = engine::Camera::main();
  Vec3 at = camera ? camera->ScreenToWorldPoint(engine::Input::pointerPosition()) : Vec3{};
  at.z = 0;
  return at;
}

float Rounded(float v) { return static_cast<float>(engine::RoundToEven(v)); }

void Tint(engine::Transform& cell, engine::Color colour) {
  if (auto* sprite = cell.gameObject()->GetComponent<engine::SpriteRenderer>())
    sprite->color = colour;
}
}  // namespace

PD_REGISTER_COMPONENT(GridBlock) {}

void GridBlock::OnFirstFrame() {
  gameManager = engine::World::FindObjectOfType<GameManager>();
  // Home is wherever the block stands at its first frame, in the parent's space; the bob and the
  // slide back both measure from it.
  storedPosition = transform()->localPosition();
}

void GridBlock::OnPointerDown(engine::PointerEventData&) { StartDrag(); }

bool GridBlock::Sideways() const {
  const float turn = engine::NormalizeAngle(transform()->localRotation());
  return std::fabs(turn - 90) < 0.5f || std::fabs(turn - 270) < 0.5f;
}

// Sideways accepts less than half a degree of error, so the turn is brought to an exact quarter:
// 93 degrees becomes 90.
void GridBlock::SnapTurn() {
  const float turn = engine::NormalizeAngle(transform()->localRotation());
  transform()->SetLocalRotation(Rounded(turn / 90) * 90);
}

void GridBlock::StartDrag() {
  RebindTransforms();
  // The pressed block may itself be anchored here. Its cells are already back and its list empty,
  // so the second RebindTransforms does nothing, and the flags the loop sets are overwritten
  // below.
  for (GridBlock* block : engine::World::FindObjectsOfType<GridBlock>()) {
    if (!block->isAnchored) continue;
    block->isAnchored = false;
    block->isMoving = true;
    block->RebindTransforms();
  }
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kPickUpSound);
  SnapTurn();
  startRotation = transform()->localRotation();
  startPosition = transform()->position();
  const Vec3 pointer = PointerInWorld();
  // Keeps the grabbed spot under the pointer: a block at x 2.5 pressed at x 3 stores -0.5, which
  // MoveToMouse adds to each later pointer position.
  difference = {startPosition.x - pointer.x, startPosition.y - pointer.y};
  isDragging = true;
  isAnchored = false;
  isMoving = false;
  if (LevelUpManager* manager = Manager()) manager->ResizeBackpack();
}

void GridBlock::RebindTransforms() {
  // One unlock comes back per anchoring, not per cell. Clearing the list at the end is what keeps
  // a repeated call from giving it back again.
  if (!transforms.empty())
    if (LevelUpManager* manager = Manager()) manager->ChangeSpaces(1);
  for (const engine::Ref<engine::Transform>& cell : transforms) {
    if (!cell) continue;
    cell->SetParent(transform());
    Tint(*cell.Get(), engine::Color::White());
  }
  transforms = {};
}

void GridBlock::OnFrame() {
  if (isDragging) {
    MoveToMouse();
    if (engine::Input::GetPointer()) {
      // A second finger's tap (or the right mouse button) turns it as the keys do.
      if (engine::Input::GetSecondaryPointerDown() ||
          std::any_of(std::begin(kTurnKeys), std::end(kTurnKeys),
                      [](const char* key) { return engine::Input::GetKeyDown(key); }))
        Rotate(90);
    } else {
      StopDrag();
    }
    return;
  }
  const Vec3 at = transform()->localPosition();
  if (isMoving) {
    const Vec2 to{storedPosition.x - at.x, storedPosition.y - at.y};
    const float distance = std::sqrt(to.x * to.x + to.y * to.y);
    // The threshold keeps a zero distance out of the division below, and capping the step at the
    // distance stops the block overshooting: at 50 units a second, a 0.02 s frame covers at most 1
    // unit.
    if (distance > 0.01f) {
      const float step = std::min(distance, kHomeSpeed * engine::Time::deltaTime());
      transform()->SetLocalPosition(
          {at.x + to.x / distance * step, at.y + to.y / distance * step, at.z});
    } else {
      isMoving = false;
    }
    return;
  }
  if (isAnchored) return;
  // One cycle lasts three seconds. The lift falls from 0.125 at bounceTime 0 to 0 at 0.5 and
  // climbs back to 0.125 at 1, so the wrap to 0 shows no jump.
  bounceTime += engine::Time::deltaTime() / 3;
  if (bounceTime > 1) bounceTime = 0;
  transform()->SetLocalPosition(storedPosition + Vec3{0, 0.25f * std::fabs(0.5f - bounceTime), 0});
}

void GridBlock::MoveToMouse() {
  const Vec3 pointer = PointerInWorld();
  const Vec2 target = LimitPosition({pointer.x + difference.x, pointer.y + difference.y});
  engine::Transform* parent = transform()->parent();
  Vec3 local =
      parent ? parent->InverseTransformPoint({target.x, target.y, 0}) : Vec3{target.x, target.y, 0};
  local.z = -2;
  transform()->SetLocalPosition(local);
}

void GridBlock::Rotate(float angle) { transform()->RotateAround(PointerInWorld(), angle); }

Vec2 GridBlock::LimitPosition(Vec2 pos) {
  if (!gameManager) gameManager = engine::World::FindObjectOfType<GameManager>();
  if (!gameManager || !gameManager->upperLeft) return pos;
  float w = size.x * 0.9f, h = size.y * 0.9f;
  // The size is stored unturned, so a quarter turn swaps the extents: a 2 by 1 block goes from 1.8
  // by 0.9 to 0.9 by 1.8.
  if (Sideways()) std::swap(w, h);
  const Vec3 u = gameManager->upperLeft->position();
  const engine::Transform* parent = transform()->parent();
  const Vec3 p = parent ? parent->position() : Vec3{};
  // Gives one of the bounds even when a large block makes low exceed high, a case std::clamp
  // leaves undefined.
  auto clamp = [](float v, float low, float high) { return v < low ? low : v > high ? high : v; };
  return {clamp(pos.x, p.x + u.x + w / 2, p.x - u.x - w / 2),
          clamp(pos.y, p.y + h / 2 - 0.5f - 7.65f, p.y + u.y - h / 2)};
}

Vec2 GridBlock::RoundPosition(Vec2 newPos) {
  SnapTurn();
  const bool sideways = Sideways();
  const int tall = engine::RoundToEven(sideways ? size.x : size.y);
  const int wide = engine::RoundToEven(sideways ? size.y : size.x);
  // An extent of 2 takes 1.3 to 1.5 (0.8 rounds to 1, plus 0.5), while an extent of 1 takes it to
  // 1.
  const float y = tall % 2 != 0 ? Rounded(newPos.y) : Rounded(newPos.y - 0.5f) + 0.5f;
  const float x = wide % 2 == 0 ? Rounded(newPos.x - 0.5f) + 0.5f : Rounded(newPos.x);
  return {x, y};
}

// Probes one unit up, down, left and right of each collider's position, in world axes. The block's
// own colliders are skipped, so a neighbouring cell of the same block does not count as contact.
bool GridBlock::TouchesGrid() const {
  const engine::Transform* self = transform();
  for (const Vec2 side : kSides)
    for (engine::BoxCollider2D* box :
         gameObject()->GetComponentsInChildren<engine::BoxCollider2D>()) {
      const Vec3 at = box->transform()->position();
      for (engine::BoxCollider2D* hit :
           engine::Physics2D::OverlapPointAll({at.x + side.x, at.y + side.y})) {
        const engine::Transform* t = hit->transform();
        const bool ours = t == self || t->IsChildOf(self);
        if (!ours && hit->gameObject()->GetComponent<GridSquare>()) return true;
      }
    }
  return false;
}

void GridBlock::StopDrag() {
  isDragging = false;
  const Vec3 local = transform()->localPosition();
  const Vec2 snapped = RoundPosition({local.x, local.y});
  transform()->SetLocalPosition({snapped.x, snapped.y, -2});
  const bool reachable = snapped.x >= -kAnchorHalfWidth && snapped.x <= kAnchorHalfWidth &&
                         snapped.y > -kAnchorHalfHeight && snapped.y < kAnchorHalfHeight;
  // Must run while the cells are still children, since TouchesGrid recognises and excludes them by
  // parentage.
  if (!reachable || !TouchesGrid()) {
    isAnchored = false;
    isMoving = true;
    return;
  }
  LevelUpManager* manager = Manager();
  if (manager) manager->ChangeSpaces(-1);
  isAnchored = true;
  engine::Transform* grid = transform()->parent();
  const float maxColumn = manager ? static_cast<float>(manager->maxSizeX) + 1 : 0;
  // Moving a cell to the grid removes it from the children, so index 0 is a new cell on each pass
  // and the loop ends when none are left.
  while (transform()->childCount() > 0) {
    engine::Transform* cell = transform()->GetChild(0);
    const Vec3 at = cell->position();
    bool invalid = false;
    for (engine::BoxCollider2D* hit : engine::Physics2D::OverlapPointAll({at.x, at.y}))
      if (hit->transform() != cell && hit->gameObject()->CompareTag("GridSquare")) invalid = true;
    // Invalid cells are listed too, so picking the block up again returns them and makes them
    // white.
    transforms.emplace_back(cell);
    cell->SetParent(grid);
    const Vec3 l = cell->localPosition();
    cell->SetLocalPosition({Rounded(l.x), Rounded(l.y), Rounded(l.z)});
    const Vec3 placed = cell->localPosition();
    if (manager && (placed.x < -maxColumn || placed.x > maxColumn)) invalid = true;
    if (placed.y < -kCellRowsAround || placed.y > kCellRowsAround) invalid = true;
    if (invalid) Tint(*cell, kInvalidCell);
  }
  if (manager) manager->ResizeBackpack();
}

void GridBlock::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "startPosition", startPosition, engine::kRunTimeOnly);
  engine::Field(v, "startRotation", startRotation, engine::kRunTimeOnly);
  engine::Field(v, "difference", difference, engine::kRunTimeOnly);
  engine::Field(v, "isDragging", isDragging, engine::kRunTimeOnly);
  engine::Field(v, "isAnchored", isAnchored, engine::kRunTimeOnly);
  engine::Field(v, "isMoving", isMoving, engine::kRunTimeOnly);
  engine::Field(v, "gameManager", gameManager, engine::kRunTimeOnly);
  engine::Field(v, "bounceTime", bounceTime, engine::kRunTimeOnly);
  engine::Field(v, "storedPosition", storedPosition, engine::kRunTimeOnly);
  engine::Field(v, "size", size);
  engine::Field(v, "transforms", transforms, engine::kRunTimeOnly);
}

}  // namespace game
