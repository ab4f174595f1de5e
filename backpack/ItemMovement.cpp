#include "backpack/ItemMovement.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace game {

using engine::Field;

namespace {
// Runtime state that neither templates nor saves carry.
constexpr uint32_t kRunTimeOnly = engine::kNoTemplate | engine::kNoSave;
}  // namespace

PD_REGISTER_COMPONENT(ItemMovement) {}

ItemMovement::ItemMovement() = default;
ItemMovement::~ItemMovement() = default;

// Templates carry the designer references; a run save carries the placement state listed with
// the item's save record. Cached managers are found again at the first frame and not described.
void ItemMovement::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "satchelLocked", satchelLocked, engine::kNoSave);
  Field(v, "mouseParticleSystem", mouseParticleSystem);
  Field(v, "itemBackgroundBordersParent", itemBackgroundBordersParent);
  Field(v, "itemHighlightBordersParent", itemHighlightBordersParent);
  Field(v, "mousePreview", mousePreview);
  Field(v, "mousePreviewRenderer", mousePreviewRenderer, engine::kNoSave);
  Field(v, "spriteRenderer", spriteRenderer, engine::kNoSave);
  Field(v, "cardPrefab", cardPrefab);
  Field(v, "itemBackgroundBorderPrefab", itemBackgroundBorderPrefab);
  Field(v, "itemHighlightParentPrefab", itemHighlightParentPrefab);
  Field(v, "itemHighlightPrefab", itemHighlightPrefab);
  Field(v, "timeToDisplayCard", timeToDisplayCard);
  Field(v, "inGrid", inGrid, engine::kNoTemplate);
  Field(v, "itemCreationParticlesPrefab", itemCreationParticlesPrefab);
  Field(v, "curseSymbol", curseSymbol);
  Field(v, "mouseCurseSymbol", mouseCurseSymbol);
  Field(v, "moveToItemTransform", moveToItemTransform, engine::kNoSave);
  Field(v, "returnsToOutOfInventoryPosition", returnsToOutOfInventoryPosition);
  Field(v, "outOfInventoryPosition", outOfInventoryPosition);
  Field(v, "outOfInventoryRotation", outOfInventoryRotation);
  Field(v, "chargesParent", chargesParent, engine::kNoSave);
  Field(v, "chargesSprites", chargesSprites, engine::kNoSave);
  Field(v, "seenBefore", seenBefore, engine::kNoTemplate);
  Field(v, "wasRotated", wasRotated, engine::kNoTemplate);
  Field(v, "myParticles", myParticles);
  Field(v, "isDragging", isDragging, kRunTimeOnly);
  Field(v, "isTransiting", isTransiting, kRunTimeOnly);
  Field(v, "size", size, kRunTimeOnly);
}

}  // namespace game
