// An item that stands for an amount (gold, mana): its amount label, its merge into the stack
// already in the backpack, and its end when the amount runs out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldVisitor;
class GameObject;
class SpriteRenderer;
class Template;
class WorldLabel;
}  // namespace engine

namespace game {

class GameManager;
class Item2;
class ItemMovement;

/// Sits beside Item2 on gold piles and mana items. A new arrival is pending (`real` false) until
/// its `Fake` routine has run: it then either merges into the live stack of the same item key
/// (flying copy, amount handed over, own object destroyed) or becomes that stack itself. The
/// amount label is a child object it creates and owns. A stack whose amount falls below 1 is
/// destroyed at its next per-frame step.
class StackableItem : public engine::Component {
 public:
  StackableItem();
  ~StackableItem() override;
  void Describe(engine::FieldVisitor& v) override;

  /// Adds `delta` (negative takes) to `amount` and shows the new amount, 0 when negative.
  /// Creates the label first when it is missing.
  void ChangeAmount(int delta);
  /// Merges this item into the first other live, `real`, non-`combining` stack of the same item
  /// key, or makes this item the stack when there is none. Waits for the end of the frame and a
  /// physics step first, so that arrivals of one frame are all placed.
  engine::Routine Fake();
  /// Destroys the old label and creates the run director's `textAmountPrefab` as a child, one
  /// unit towards the viewer. Without a run director or prefab there is no label.
  void SetupAmountText();
  /// The key that decides which stacks merge: the item's display name, else its object's name,
  /// without the copy suffix "(Clone)".
  std::string ItemKey() const;

  // Fields, in declaration order.

  engine::Ref<engine::WorldLabel> amountText;
  engine::Ref<engine::GameObject> amountTextParent;
  std::shared_ptr<engine::Template> fakePrefab;
  engine::Ref<ItemMovement> itemMovement;
  engine::Ref<Item2> item;
  int32_t amount = 1;
  bool combining = false;
  bool real = false;
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ShowAmount();
  void MakeFlyingCopy(StackableItem& receiver);
};

}  // namespace game
