// ItemMovement: moves without the pointer, the slide, the shift, the throw-out to the home spot or
// the floor row, curse displacement and the preview glides that make every jump look smooth.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backpack/GridSquare.h"
#include "backpack/ItemMovement.h"
#include "combat/GameFlowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

const engine::ContentName kThudSound{engine::ContentKind::Sound, "thud"};

// Glide speeds, units per second: slides, shifts and swaps glide slower than throw-outs.
constexpr float kSlideSpeed = 12;
constexpr float kThrowSpeed = 16;

// The floor row below the backpack where thrown-out items wait: from x = -3 at y = 3, wrapping
// back to half the item's width once x passes the limit.
constexpr Vec2 kFloorRowStart{-3, 3};
constexpr float kFloorRowLimit = 6;

using Mark = Item2::ItemStatusEffect::Type;

bool HasMark(GameObject* object, Mark mark) {
  Item2* item = object ? object->GetComponent<Item2>() : nullptr;
  return item && item->CheckForStatusEffect(mark);
}

bool IsCurseObject(GameObject* object) {
  Item2* item = object ? object->GetComponent<Item2>() : nullptr;
  return item && std::find(item->itemType.begin(), item->itemType.end(), Item2::ItemType::Curse) !=
                     item->itemType.end();
}

bool IsDestroyed(const ItemMovement& handle) { return handle.myItem && handle.myItem->destroyed; }

}  // namespace

bool ItemMovement::RunicRuleAllows(const std::vector<GameObject*>& cells) {
  const int runic = GridSquare::IsRunicSquareInList(cells);
  if (runic > 0 && !Item2::GetItemStatusEffectBool(Mark::allowsItemsInIllusorySpaces)) return false;
  return cells.empty() || runic < static_cast<int>(cells.size());
}

engine::SpriteRenderer* ItemMovement::PreviewRenderer() {
  if (!mousePreviewRenderer && mousePreview)
    mousePreviewRenderer = mousePreview->gameObject()->GetComponent<engine::SpriteRenderer>();
  return mousePreviewRenderer.Get();
}

// ---- Slide and shift ----------------------------------------------------------------------------

bool ItemMovement::SlideFits(Vec2 worldPoint, int need) {
  std::vector<GameObject*> cells, items;
  TestAtPosition(worldPoint, cells, items, 1, false);
  if (static_cast<int>(cells.size()) != need || !RunicRuleAllows(cells)) return false;
  return std::none_of(items.begin(), items.end(), [](GameObject* other) {
    return HasMark(other, Mark::heavy) || HasMark(other, Mark::locked) ||
           HasMark(other, Mark::buoyant) || IsCurseObject(other);
  });
}

int ItemMovement::MoveItem(Vec2 direction, int counter, Vec3 start, bool& moved) {
  moved = false;
  if (!myItem) FindManagers();
  // A zero direction has no next trial position: every step would test the same spot.
  if (direction.Length() <= 0.00001f) return counter;
  const int need = GetSpacesNeeded();
  const Vec3 pivot = transform()->position();
  const Vec2 p{pivot.x, pivot.y};
  const Vec2 unit = direction.Normalized();
  if (!SlideFits(p + direction, need)) return counter;
  Vec2 landing = p + direction;
  // The grid is finite, so the run of fitting positions ends; the bound guards a grid whose
  // cells stretch far beyond any backpack.
  for (int step = 0; step < 256 && SlideFits(landing + unit, need); ++step) landing += unit;

  const Vec2 displacement = landing - p;
  RemoveFromGrid();
  transform()->SetPosition({landing.x, landing.y, pivot.z});
  std::vector<GameObject*> cells, under;
  TestAtPosition(landing, cells, under, 1, false);
  const bool specialReorg = gameManager && gameManager->inSpecialReorg;
  for (GameObject* other : under) {
    auto* handle = other->GetComponent<ItemMovement>();
    if (!handle) continue;
    if (specialReorg) {
      handle->MoveAwayFromCurse();
      itemsReplacedByThisCurse.emplace_back(handle);
    } else {
      handle->RemoveFromGrid();
      handle->StartRoutine(handle->Move(landing, 0, Vec2{}));
    }
  }
  AddToGrid();
  if (mousePreview) mousePreview->SetPosition(start);
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  StartRoutine(MoveOverTime(kSlideSpeed));
  if (SoundManager* sound = SoundManager::main())
    sound->PlaySFX(kThudSound, displacement.Length() / kSlideSpeed);
  moved = true;
  return counter;
}

void ItemMovement::SimpleMove(Vec2 v) {
  if (!myItem) FindManagers();
  const Vec3 before = transform()->position();
  RemoveFromGrid();
  transform()->SetPosition({before.x + v.x, before.y + v.y, before.z});
  AddToGrid();
  if (gameFlowManager)
    gameFlowManager->ConsiderAllEffectsPublic(Item2::Trigger::ActionTrigger::onMoveFinish, myItem);
  if (mousePreview) mousePreview->SetPosition(before);
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  StartRoutine(MoveOverTime(kSlideSpeed));
}

// ---- Throw-outs ---------------------------------------------------------------------------------

namespace {

// The shared body of both throw-out forms. `homeForm` is the drop resolution's return: it also
// restores the home rotation, keeps the found spot without offset and carries the old rotation
// into the glide.
engine::Routine ThrowOutRoutine(Ref<ItemMovement> self, Vec2 position, int moves, Vec2 offset,
                                bool homeForm) {
  if (!self || IsDestroyed(*self)) co_return;
  self->isTransiting = true;
  co_await engine::NextFixedStep{};
  if (!self) co_return;
  if (homeForm) engine::Log::Info("mousePreview.gameObject ---> + true");
  if (self->mousePreview) self->mousePreview->gameObject()->SetActive(true);
  engine::SpriteRenderer* preview =
      self->mousePreview ? self->mousePreview->gameObject()->GetComponent<engine::SpriteRenderer>()
                         : nullptr;
  if (preview && !self->mousePreviewRenderer) self->mousePreviewRenderer = preview;
  if (preview && self->spriteRenderer) preview->sortingOrder = self->spriteRenderer->sortingOrder;
  if (self->spriteRenderer) self->spriteRenderer->SetEnabled(false);
  engine::Transform* t = self->transform();  // not kept past the glide below
  const Vec3 from = t->position();
  const float fromRotation = t->rotation();
  if (self->returnsToOutOfInventoryPosition) {
    t->SetLocalPosition(self->outOfInventoryPosition);
    if (homeForm) t->SetRotation(self->outOfInventoryRotation);
  } else if (self->LookForSpace({position.x, -5}, 0)) {
    Vec3 local = t->localPosition();
    if (!homeForm) local = {local.x + offset.x, local.y + offset.y, local.z};
    local.z = -1;
    t->SetLocalPosition(local);
  }
  if (self->mousePreview) {
    self->mousePreview->SetPosition(from);
    if (homeForm) self->mousePreview->SetRotation(fromRotation);
  }
  co_await self->MoveOverTime(kThrowSpeed);
  co_await engine::NextFixedStep{};
  if (!self) co_return;
  std::vector<GameObject*> cells, items;
  const Vec3 landed = self->transform()->position();
  self->TestAtPosition({landed.x, landed.y}, cells, items, 1, true);
  if (!items.empty() && moves < 1)
    co_await ThrowOutRoutine(self, {landed.x, landed.y}, moves + 1, Vec2{}, false);
  if (self) self->isTransiting = false;
}

}  // namespace

engine::Routine ItemMovement::Move(Vec2 position, int moves, Vec2 offset) {
  return ThrowOutRoutine(Ref<ItemMovement>(this), position, moves, offset, false);
}

engine::Routine ItemMovement::Move(Vec2 position, float /*rotation*/, int moves) {
  return ThrowOutRoutine(Ref<ItemMovement>(this), position, moves, Vec2{}, true);
}

bool ItemMovement::LookForSpace(Vec2 searchPoint, int iteration) {
  Vec2 at = searchPoint.y < -3 ? kFloorRowStart : searchPoint;
  const float halfWidth = size.x / 2;
  // Every lattice spot of the row once: to the right up to the limit, then from the wrap start.
  const int spots = static_cast<int>(std::ceil(kFloorRowLimit - halfWidth - kFloorRowStart.x)) + 1;
  for (int i = iteration; i < iteration + spots; ++i) {
    std::vector<GameObject*> cells, items;
    TestAtPosition(at, cells, items, 1, true);
    if (cells.empty() && items.empty()) {
      transform()->SetPosition({at.x, at.y, 0});
      const Vec2 clamped = LimitPosition(at);
      transform()->SetPosition({clamped.x, clamped.y, 0});
      return true;
    }
    at.x += 1;
    if (at.x + halfWidth > kFloorRowLimit) at.x = halfWidth;
  }
  engine::Log::Warn("no free spot below the backpack for " + gameObject()->name() +
                    "; it stays where it is");
  return false;
}

// ---- Curse displacement -------------------------------------------------------------------------

void ItemMovement::MoveAwayFromCurse() {
  mySpot = transform()->position();
  myStoredRotation = transform()->rotation();
  RemoveFromGrid();
  StartRoutine(Move(Vec2{mySpot.x, mySpot.y}, 0, Vec2{}));
}

void ItemMovement::MoveBackAfterCursePlacement() {
  // A throw-out still in flight must not move the item after it has come back.
  // Stopping it mid-glide leaves the item hidden, so it is shown again whichever way it goes.
  StopAllRoutines();
  isTransiting = false;
  isMovingItem = false;
  if (mousePreview) {
    mousePreview->SetLocalPosition({0, 0, 0});
    mousePreview->gameObject()->SetActive(false);
  }
  if (spriteRenderer) spriteRenderer->SetEnabled(true);
  std::vector<GameObject*> cells, items;
  TestAtPosition({mySpot.x, mySpot.y}, cells, items, 1, false);
  if (!items.empty()) {
    // The old spot is taken: the item stays out of the grid, on the floor row, even when the
    // throw-out had not carried it off the backpack yet.
    const Vec3 at = transform()->position();
    TestAtPosition({at.x, at.y}, cells, items, 1, true);
    if (!cells.empty() || !items.empty()) LookForSpace({at.x, -5}, 0);
    return;
  }
  transform()->SetPosition(mySpot);
  transform()->SetRotation(myStoredRotation);
  AddToGrid();
}

bool ItemMovement::TestCursesFillInGrid() {
  // A curse made in this frame has not listed its boxes yet.
  RefreshBoxes();
  const int need = GetSpacesNeeded();
  engine::Transform* t = transform();
  const Vec3 home = t->position();
  const float homeRotation = t->rotation();
  engine::Transform* parent = t->parent();
  bool found = false;
  for (const float turn : {0.0f, 90.0f}) {
    for (GridSquare* cell : engine::World::FindObjectsOfType<GridSquare>()) {
      t->SetRotation(turn);
      const bool turned = turn == 90.0f;
      const float extentX = std::nearbyint(turned ? size.y : size.x);
      const float extentY = std::nearbyint(turned ? size.x : size.y);
      // An even side centres on a cell border, as RoundPosition snaps a dragged item.
      const Vec3 c = cell->transform()->position();
      Vec3 local = parent ? parent->InverseTransformPoint(c) : c;
      local.x += std::fmod(extentX, 2.0f) == 0 ? 0.5f : 0;
      local.y += std::fmod(extentY, 2.0f) == 0 ? 0.5f : 0;
      const Vec2 snapped = RoundPosition({local.x, local.y});
      const Vec3 world = parent ? parent->TransformPoint({snapped.x, snapped.y, 0})
                                : Vec3{snapped.x, snapped.y, 0};
      std::vector<GameObject*> cells, items;
      TestAtPosition({world.x, world.y}, cells, items, 1, false);
      if (static_cast<int>(cells.size()) == need && items.empty()) {
        found = true;
        break;
      }
    }
    if (found) break;
  }
  t->SetRotation(homeRotation);
  t->SetPosition(home);
  return found;
}

// ---- Preview glides -----------------------------------------------------------------------------

namespace {

void StartPreview(ItemMovement& handle) {
  handle.isMovingItem = true;
  if (!handle.mousePreview) return;
  handle.mousePreview->gameObject()->SetActive(true);
  if (engine::SpriteRenderer* preview = handle.PreviewRenderer()) {
    if (handle.spriteRenderer) preview->sprite = handle.spriteRenderer->sprite;
    preview->color = engine::Color::White();
  }
}

// The preview back on the item, unturned and hidden; the item shows again.
void EndPreview(ItemMovement& handle) {
  if (handle.mousePreview) {
    handle.mousePreview->SetLocalPosition({0, 0, 0});
    handle.mousePreview->SetLocalRotation(0);
    handle.mousePreview->gameObject()->SetActive(false);
  }
  if (handle.spriteRenderer) handle.spriteRenderer->SetEnabled(true);
  handle.isMovingItem = false;
}

engine::Routine GlidePreview(Ref<ItemMovement> self, float speed) {
  if (!self) co_return;
  StartPreview(*self);
  Ref<engine::Transform> glide = self->mousePreview;
  if (glide) {
    const float startRotation = glide->localRotation();
    const Vec3 l0 = glide->localPosition();
    const float d0 = std::max(Vec2{l0.x, l0.y}.Length(), 0.0001f);
    while (glide && Vec2{glide->localPosition().x, glide->localPosition().y}.Length() > 0.1f) {
      const Vec3 l = glide->localPosition();
      const float remaining = Vec2{l.x, l.y}.Length();
      const float stepLength = std::min(remaining, speed * engine::Time::deltaTime());
      const Vec2 dir = Vec2{l.x, l.y} / remaining;
      glide->SetLocalPosition({l.x - dir.x * stepLength, l.y - dir.y * stepLength, l.z});
      // The turn ends as the glide arrives.
      glide->SetLocalRotation(startRotation * ((remaining - stepLength) / d0));
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
  }
  EndPreview(*self);
}

engine::Routine TurnPreview(Ref<ItemMovement> self, float time) {
  if (!self) co_return;
  StartPreview(*self);
  Ref<engine::Transform> turn = self->mousePreview;
  if (turn) {
    turn->SetLocalPosition({0, 0, 0});
    const float startRotation = turn->localRotation();
    for (float t = 0; t < time;) {
      t += engine::Time::deltaTime();
      turn->SetLocalRotation(startRotation * (1 - std::min(1.0f, t / time)));
      co_await engine::NextFrame{};
      if (!self || !turn) co_return;
    }
  }
  EndPreview(*self);
}

}  // namespace

engine::Routine ItemMovement::MoveOverTime(float speed) {
  return GlidePreview(Ref<ItemMovement>(this), speed);
}

engine::Routine ItemMovement::RotateOverTime(float time) {
  return TurnPreview(Ref<ItemMovement>(this), time);
}

}  // namespace game
