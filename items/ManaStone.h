// The mana stone: an item that stores mana for the items connected to it.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "items/SpecialItem.h"

namespace engine {
class FieldVisitor;
class GameObject;
class SpriteRenderer;
class WorldLabel;
}  // namespace engine

namespace game {

/// Sits beside the Item2 of a mana-stone item. The combat flow's mana network reads and lowers
/// `currentPower` when a connected item pays mana and raises it when mana is given; the end of a
/// combat refills it, and a modifier may raise `maxPower`. The stone shows "current/max" on an
/// amount label, a child object it makes from the run director's `textAmountPrefab` and owns.
/// Every stone starts full at its first frame, a loaded one included.
class ManaStone : public SpecialItem {
 public:
  ManaStone();
  ~ManaStone() override;
  void Describe(engine::FieldVisitor& v) override;

  /// Does nothing: the mana network acts on the stone, the stone never acts.
  void UseSpecialEffect(Status& target) override;

  // Fields, in declaration order.

  /// Capacity.
  int32_t maxPower = 3;
  /// Mana held.
  int32_t currentPower = 0;
  engine::Ref<engine::WorldLabel> amountText;
  engine::Ref<engine::GameObject> amountTextParent;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

 protected:
  /// Finds the run director, fills the stone and takes its own sprite renderer. The item and
  /// scene references of the base are not taken: the stone needs none of them.
  void OnFirstFrame() override;
  /// Keeps the amount label made, in front of the stone, upright, and in step with the stone's
  /// mana, visibility and alpha.
  void OnFrame() override;

 private:
  // Replaces any old label with a new one from the run director's template; without a director
  // or template there is no label.
  void MakeAmountText();
};

}  // namespace game
