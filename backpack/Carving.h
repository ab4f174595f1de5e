// A carving of the carving deck: the part of a carving object that the deck moves between piles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "items/Item2Types.h"

namespace engine {
class BoxCollider2D;
class CanvasGroup;
class FieldVisitor;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Item2;
class ItemMovement;
class Tote;

/// Sits on a carving object beside its Item2 and ItemMovement; made from the carving's template
/// and dying with it. The carving deck (Tote) holds the object in one of its piles; a carving
/// that no pile holds as undrawn, discarded or banished is drawn. While drawn it follows its slot
/// in the hand strip; otherwise it hides itself, and it stays hidden until the deck shows it
/// again. While the deck viewer lists it, it follows its viewer slot instead. Only
/// `summoningCosts` is stored with the run.
class Carving : public engine::Component {
 public:
  PD_NESTED_ENUM(Status, int32_t, drawnInCombat = 0, drawnOutofCombat = 1);

  Carving();
  ~Carving() override;
  void Describe(engine::FieldVisitor& v) override;

  /// Nothing reads or writes it.
  Status status = Status::drawnInCombat;
  /// The slot the carving follows: of the hand strip, or of the deck viewer.
  engine::Ref<engine::GameObject> myUIlocation;
  engine::Ref<ItemMovement> itemMovement;
  engine::Ref<Item2> item;
  /// The backpack (tagged "Inventory"), found at the first frame.
  engine::Ref<engine::Transform> inventoryTransform;
  /// Seconds before the carving starts following its slot again.
  float firstFrames = 0.1f;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::BoxCollider2D> col;
  engine::Ref<Tote> tote;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// What the player pays to play the carving onto the grid in combat.
  std::vector<std::shared_ptr<Item2Types::Cost>> summoningCosts;
  /// The carving is shown in the deck viewer.
  bool moveToCardViewer = false;

  engine::SpriteRenderer* SpriteRenderer() const;

  /// Shows the sprite again, stops the handle's glides and clears its placement flags; the
  /// carving keeps still for 0.1 s before it follows its slot again.
  void ResetFirstFrames();
  /// Into the deck viewer: drawn over the interface at 0.6 size, only inside sprite masks, and
  /// fading with the viewer slot's canvas group.
  void MoveToCardViewer();
  /// Back from the deck viewer: parked off-screen, drawn on the default layer at full size.
  void EndMoveToCardViewer();
  /// Closes the carving's slot, if any, and forgets it.
  void RemoveUI();
  void SetCollider(bool enable);

  /// Where an interface object stands in the world: an object of an overlay canvas stands in
  /// screen pixels and is converted through the main camera; any other is in world units.
  static engine::Vec3 UIWorldPosition(const engine::GameObject& ui);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;
};

}  // namespace game
