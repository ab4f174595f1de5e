/*
 * Keeps a world-space sprite standing over an interface slot. OnLateFrame copies the position of
 * myUIlocation to the object in one of two modes chosen by moveToCardViewer: the hand at depth 0,
 * or the viewer with the slot's alpha. MoveToCardViewer and EndMoveToCardViewer switch the mode
 * together with the render settings, and both go through ResetFirstFrames, whose countdown holds
 * the object still first. myUIlocation has to be set before MoveToCardViewer, because the canvas
 * group to fade with is looked up only there.
 */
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
#include "engine/ui/CanvasGroup.h"
#include "items/Item2.h"

namespace game {

namespace {
// Both x and y of a carving that waits out of sight until the countdown in firstFrames has run and
// OnLateFrame places it.
constexpr float kParked = -999;
// The outline of a carving in the hand: green.
constexpr engine::Color kHandOutline{0, 1, 0.2874017f, 1};
// In the deck viewer a carving is drawn over the interface, smaller.
constexpr const char* kViewerLayer = "ItemOnUI";
constexpr int kViewerOrder = 51;
constexpr float kViewerScale = 0.6f;
// The depth of a carving shown in the deck viewer.
constexpr float kViewerDepth = 10;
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
  // The deck is searched for again when the reference is empty. With no deck at all the carving
  // destroys itself, and OnDestroy then closes its slot.
  if (!tote) tote = Tote::Find();
  if (!tote) {
    engine::Destroy(gameObject());
    return;
  }
  if (item && item->destroyed) RemoveUI();
  // Viewer mode is exempt, since a pile listed there can hold carvings that isDrawn rejects.
  if (!tote->isDrawn(gameObject()) && !moveToCardViewer) gameObject()->SetActive(false);
}

// Follows the slot after layout, so the slot's place is final for this frame.
void Carving::OnLateFrame() {
  // At 0.02 s a frame the 0.1 s last about five late frames. The rest may end below zero, which
  // counts as finished.
  if (firstFrames > 0) {
    firstFrames -= engine::Time::deltaTime();
    return;
  }
  if (moveToCardViewer) {
    // Losing the viewer slot is what ends viewer mode here; the countdown then starts anew before
    // any hand slot is followed.
    if (!myUIlocation) {
      EndMoveToCardViewer();
      return;
    }
    if (canvasGroup)
      if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
        r->color.a = canvasGroup->alpha;
        // The outline has its own alpha in the material, so it is faded along with the sprite;
        // otherwise it would stay visible around a vanished carving.
        engine::Color outline = kHandOutline;
        outline.a = canvasGroup->alpha;
        r->material()->SetColor(engine::Material::kOutlineColor, outline);
      }
    const engine::Vec3 slot = UIWorldPosition(*myUIlocation);
    transform()->SetPosition({slot.x, slot.y, kViewerDepth});
    return;
  }
  ItemMovement* m = itemMovement.Get();
  // A dragged or played carving is left where it is, or this would pull it back to its slot on
  // each frame.
  if (m && !m->isDragging && !m->isPlayedCard && myUIlocation) {
    const engine::Vec3 slot = UIWorldPosition(*myUIlocation);
    transform()->SetPosition({slot.x, slot.y, 0});
  }
}

void Carving::OnDestroy() { RemoveUI(); }

engine::Vec3 Carving::UIWorldPosition(const engine::GameObject& ui) {
  const engine::Vec3 p = ui.transform()->position();
  const auto* canvas = ui.GetComponentInParent<engine::Canvas>(true);
  engine::Camera* camera = engine::Camera::main();
  // Without a canvas or a main camera the position is returned unconverted.
  if (canvas && camera && canvas->drawsInScreenSpace())
    return camera->ScreenToWorldPoint({p.x, p.y});
  return p;
}

void Carving::ResetFirstFrames() {
  // The handle may not have been looked up yet if this runs before OnFirstFrame.
  if (!itemMovement) itemMovement = gameObject()->GetComponent<ItemMovement>();
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
    r->SetEnabled(true);
    engine::Color outline = kHandOutline;
    outline.a = r->color.a;
    r->material()->SetColor(engine::Material::kOutlineColor, outline);
  }
  firstFrames = 0.1f;
  if (ItemMovement* m = itemMovement.Get()) {
    // Routines stop before the flags are cleared, so that no running glide can set them again.
    m->StopAllRoutines();
    m->inGrid = m->isAnimating = m->isTransiting = m->isPlayedCard = false;
    if (m->mousePreview) m->mousePreview->gameObject()->SetActive(false);
  }
}

void Carving::MoveToCardViewer() {
  transform()->SetPosition({kParked, kParked, 3});
  ResetFirstFrames();
  moveToCardViewer = true;
  if (item) item->SetColor();
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
    r->sortingOrder = kViewerOrder;
    r->sortingLayerName = kViewerLayer;
    r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    r->transform()->SetLocalScale({kViewerScale, kViewerScale, 1});
  }
  if (ItemMovement* m = itemMovement.Get(); m && m->mousePreview)
    m->mousePreview->gameObject()->SetActive(false);
  if (myUIlocation) canvasGroup = myUIlocation->GetComponentInParent<engine::CanvasGroup>(true);
}

void Carving::EndMoveToCardViewer() {
  ResetFirstFrames();
  transform()->SetPosition({kParked, kParked, 3});
  moveToCardViewer = false;
  // Each renderer setting made by MoveToCardViewer is undone here, so a new one there needs its
  // counterpart in this block.
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
    r->sortingOrder = 14;
    r->sortingLayerName = "Default";
    r->maskInteraction = engine::SpriteMaskInteraction::None;
    r->transform()->SetLocalScale({1, 1, 1});
  }
  SetCollider(true);
}

// May be called repeatedly: the slot is forgotten after the first call, so OnFrame and OnDestroy
// can both reach it.
void Carving::RemoveUI() {
  if (myUIlocation)
    if (auto* slot = myUIlocation->GetComponent<UICarvingSpacer>()) slot->Remove();
  myUIlocation = nullptr;
}

void Carving::SetCollider(bool enable) {
  if (col) col->SetEnabled(enable);
}

}  // namespace game
