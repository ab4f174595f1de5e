/*
 * Runs the ball's side of the board once PlinkoMaster has set `dropped` on it. Each fixed step
 * first gives a stalled ball a kick, then probes the point at its centre for a prize. The first
 * prize found sets `gottenItem`, which stops both checks, and a copy of the item is handed out
 * before the board's EndEvent is called. The probe relies on the physics layer that
 * PlinkoMaster::Place puts on the items.
 */
#include "dungeon/PlinkoBall.h"

#include <cmath>
#include <vector>

#include "dungeon/DungeonEvent.h"
#include "dungeon/MiniGamePrize.h"
#include "dungeon/PlinkoMaster.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "framework/IUI.h"
#include "items/Item2.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(PlinkoBall) {}

namespace {

const engine::ContentName kBlipSound{engine::ContentKind::Sound, "menuBlip"};
// The kick keeps clear of the screen's edges by this much.
constexpr float kKickMargin = 0.8f;
constexpr float kPrizeGravity = 3;
constexpr int kCopyOrder = 14;

// May still be null when neither the UI nor the scene has a camera, so the caller has to test the
// result.
engine::Camera* UICamera() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  engine::Camera* camera = ui ? ui->UICamera() : nullptr;
  return camera ? camera : engine::Camera::main();
}

}  // namespace

void PlinkoBall::OnFirstFrame() {
  randomEventMaster = gameObject()->GetComponentInParent<RandomEventMaster>(true);
  gameManager = GameManager::Instance.Get();
  rigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>();
  itemMask = engine::LayerMask::GetMask("Items");
  itemOnUILayer = engine::SortingLayers::IndexOf(MiniGamePrize::kItemOnUI);
  // Without a camera `x` stays 0 and a stall kick goes straight up. With the screen's left edge
  // 8.8 from the camera's middle, `x` becomes 8.8 - 0.8 = 8 before it is scaled by the unit.
  if (engine::Camera* camera = UICamera())
    x = std::abs(camera->ScreenToWorldPoint({0, 0}).x - camera->transform()->position().x) -
        kKickMargin;
  x *= Unit();
}

// Measures by the same parent as PlinkoMaster::OnFrame, so the kick and the drop are scaled alike.
float PlinkoBall::Unit() const {
  const PlinkoMaster* board = gameObject()->GetComponentInParent<PlinkoMaster>(true);
  return MiniGamePrize::Unit(board ? board->itemsPositionParent.Get() : nullptr);
}

void PlinkoBall::OnFixedStep() {
  if (gottenItem || !rigidbody2D || !dropped) return;
  const float unit = Unit();
  // With a unit of 50, a speed of 0.5 or less counts as stalled and the kick goes up at 300.
  if (rigidbody2D->velocity().Length() <= kStallSpeed * unit)
    rigidbody2D->SetVelocity({engine::Random::Range(-x, x), kKickUp * unit});
  if (Item2* prize = PrizeUnder()) TakePrize(*prize);
}

// The ray has no length, so it tests just one point: an item touched only by the ball's rim does
// not count.
Item2* PlinkoBall::PrizeUnder() {
  const engine::Vec3 p = transform()->position();
  const std::vector<engine::RaycastHit2D> hits =
      engine::Physics2D::RaycastAll({p.x, p.y}, {0, 0}, 0, itemMask);
  // Hits beyond the ten that `results` can hold are ignored. Entries from `n` on may be left over
  // from an earlier step, so the loop must stop at `n`.
  const size_t n = std::min(hits.size(), results.size());
  std::copy(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), results.begin());
  for (size_t i = 0; i < n; ++i) {
    engine::BoxCollider2D* collider = results[i].collider.Get();
    Item2* item = collider ? collider->gameObject()->GetComponentInParent<Item2>() : nullptr;
    if (!item) continue;
    const engine::SpriteRenderer* sprite = item->spriteRenderer.Get();
    if (!sprite) sprite = item->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (sprite && sprite->sortingLayerName == MiniGamePrize::kItemOnUI) return item;
  }
  return nullptr;
}

void PlinkoBall::TakePrize(Item2& prize) {
  if (DungeonEvent* ev = MiniGamePrize::EventOf(randomEventMaster.Get()))
    ev->AddEventProperty(DungeonEvent::EventProperty::Type::finished, 0);
  // Has to be set before EndEvent is called: a dropped ball without a prize makes EndEvent show
  // its message and leave the board open.
  gottenItem = true;
  if (rigidbody2D) rigidbody2D->SetGravityScale(kPrizeGravity * Unit());
  // The item itself stays on the board, where EndEvent can still park it for a second game.
  engine::GameObject* copy = MiniGamePrize::Copy(prize.gameObject(), transform()->position());
  // Stays false when no copy was made, so that EndEvent does not wait for a curse to be placed.
  bool curse = false;
  if (copy) {
    engine::Vec3 local = copy->transform()->localPosition();
    copy->transform()->SetLocalPosition({local.x, local.y, 0});
    // The prize layer is the board's; the player's copy goes back to the items' own layer.
    MiniGamePrize::SetLayerOfTree(copy->transform(), 0);
    if (Item2* item = copy->GetComponent<Item2>(); item && item->spriteRenderer) {
      item->spriteRenderer->sortingLayerName = engine::SortingLayers::kDefault;
      item->spriteRenderer->sortingOrder = kCopyOrder;
    }
    curse = MiniGamePrize::IsCurse(copy);
    MiniGamePrize::Give(copy, curse);
  }
  if (auto* board = gameObject()->GetComponentInParent<PlinkoMaster>(true))
    board->EndEvent(curse).Forget();
  if (GameManager* gm = gameManager.Get()) gm->inventoryPhase = GameManager::InventoryPhase::open;
}

void PlinkoBall::OnCollisionEnter2D(const engine::Collision2D&) {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kBlipSound);
}

// Passes on none of the ball's own fields: they are found at the first frame or change during
// play.
void PlinkoBall::Describe(engine::FieldVisitor& v) { Component::Describe(v); }

}  // namespace game
