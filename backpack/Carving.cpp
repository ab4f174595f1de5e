#include "backpack/Carving.h"

#include "backpack/ItemMovement.h"
#include "backpack/Tote.h"
#include "backpack/UICarvingSpacer.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "items/Item2.h"

namespace game {

namespace {
constexpr float kParked = -999;
// The outline of a carving in the hand: green.
constexpr engine::Color kHandOutline{0, 1, 0.2874017f, 1};
}  // namespace

PD_REGISTER_COMPONENT(Carving) {}

Carving::Carving() = default;
Carving::~Carving() = default;

void Carving::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  using engine::Field;
  Field(v, "status", status, engine::kNoSave);
  Field(v, "firstFrames", firstFrames, engine::kNoSave);
  Field(v, "summoningCosts", summoningCosts);
}

engine::SpriteRenderer* Carving::SpriteRenderer() const { return spriteRenderer.Get(); }

void Carving::OnCreate() {
  spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  col = gameObject()->GetComponent<engine::BoxCollider2D>();
}

void Carving::OnFirstFrame() {
  tote = Tote::Find();
  itemMovement = gameObject()->GetComponent<ItemMovement>();
  item = gameObject()->GetComponent<Item2>();
  if (engine::GameObject* inventory = engine::World::FindWithTag("Inventory"))
    inventoryTransform = inventory->transform();
  if (myUIlocation) {
    const engine::Vec3 p = transform()->position();
    transform()->SetPosition({kParked, kParked, p.z});
  }
}

void Carving::OnFrame() {
  if (!tote) tote = Tote::Find();
  if (!tote) {
    engine::Destroy(gameObject());
    return;
  }
  if (item && item->destroyed) RemoveUI();
  if (!tote->isDrawn(gameObject()) && !moveToCardViewer) gameObject()->SetActive(false);
}

// Follows the slot after layout, so the slot's place is final for this frame.
void Carving::OnLateFrame() {
  if (firstFrames > 0) {
    firstFrames -= engine::Time::deltaTime();
    return;
  }
  if (moveToCardViewer) {
    if (!myUIlocation) EndMoveToCardViewer();
    return;
  }
  ItemMovement* m = itemMovement.Get();
  if (m && !m->isDragging && !m->isPlayedCard && myUIlocation) {
    const engine::Vec3 slot = SlotInWorld();
    transform()->SetPosition({slot.x, slot.y, 0});
  }
}

void Carving::OnDestroy() { RemoveUI(); }

engine::Vec3 Carving::SlotInWorld() const {
  const engine::Vec3 p = myUIlocation->transform()->position();
  // A slot on a screen-space canvas stands in reference pixels; the carving lives in the world.
  const auto* canvas = myUIlocation->GetComponentInParent<engine::Canvas>(true);
  engine::Camera* camera = engine::Camera::main();
  if (canvas && camera && canvas->renderMode != engine::Canvas::RenderMode::WorldSpace)
    return camera->ScreenToWorldPoint({p.x, p.y});
  return p;
}

void Carving::ResetFirstFrames() {
  if (!itemMovement) itemMovement = gameObject()->GetComponent<ItemMovement>();
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
    r->SetEnabled(true);
    engine::Color outline = kHandOutline;
    outline.a = r->color.a;
    r->material()->SetColor(engine::Material::kOutlineColor, outline);
  }
  firstFrames = 0.1f;
  if (ItemMovement* m = itemMovement.Get()) {
    m->StopAllRoutines();
    m->inGrid = m->isAnimating = m->isTransiting = m->isPlayedCard = false;
    if (m->mousePreview) m->mousePreview->gameObject()->SetActive(false);
  }
}

void Carving::EndMoveToCardViewer() {
  ResetFirstFrames();
  transform()->SetPosition({kParked, kParked, 3});
  moveToCardViewer = false;
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
    r->sortingOrder = 14;
    r->sortingLayerName = "Default";
  }
  transform()->SetLocalScale({1, 1, 1});
  SetCollider(true);
}

void Carving::RemoveUI() {
  if (myUIlocation)
    if (auto* slot = myUIlocation->GetComponent<UICarvingSpacer>()) slot->Remove();
  myUIlocation = nullptr;
}

void Carving::SetCollider(bool enable) {
  if (col) col->SetEnabled(enable);
}

}  // namespace game
