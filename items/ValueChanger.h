// Makes one number of an item's modifier effects follow the game state, and puts the designer's
// placeholder back before the run is saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "items/Item2Types.h"
#include "items/Unset.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
}  // namespace engine

namespace game {

class Item2;

/// Sits on an item object (or a child of one) beside or below its Item2. At its first frame it
/// links to the modifier effect whose value equals the placeholder `valueToReplace`; from then on
/// `ChangeValue` rewrites that effect's value from the game state whenever the item's totals are
/// rebuilt. The link is found again by placeholder after every load, which is why the run save
/// restores the placeholder first (`ResetAllValueChangesForSaving`). Dies with its object.
class ValueChanger : public engine::Component {
 public:
  /// Which game quantity the value follows (before `multiplier`).
  PD_NESTED_ENUM(ReplaceWithValue, int32_t, block = 0, numOfItem = 1, numOfItemType = 2,
                 carvingsPlayed = 3, carvingsInDiscard = 4, getSizeOfItem = 5,
                 distanceChargeTraveled = 6, amountOfPoison = 7);

  ValueChanger();
  ~ValueChanger() override;
  void Describe(engine::FieldVisitor& v) override;

  /// Links `storedEffect`: the first effect of each modifier of `item` whose value equals
  /// `valueToReplace`, the last modifier with a match winning; applies the text overrides of
  /// that modifier. Run at the first frame; callable again after a load.
  void LinkEffect();
  /// Sets `storedEffect.value` to the quantity times `multiplier`; nothing while unlinked.
  /// Returns whether the value changed.
  bool ChangeValue();
  /// Shows which items the value counts: the items of `areas` (at distance `all`, whatever
  /// `areaDistance` says) that `numOfItem` or `numOfItemType` would count get a yellow
  /// highlight; other kinds show none, and the changer's own item is never highlighted.
  void AddHighlights();
  /// The quantity of `replaceWithValue` now, before `multiplier`; statistics below 0 read 0.
  float Quantity();
  /// Puts the placeholder back into the linked effect; nothing while unlinked.
  void ResetValueForSaving();
  /// Before a run save: restores the placeholder of every value changer on every item object
  /// (the direct children of the object tagged "ItemParent") and on their descendants. Inactive
  /// items are activated for the reset and deactivated again.
  static void ResetAllValueChangesForSaving();

  // Fields, in declaration order.

  std::string triggerOverrideKey;
  std::string descriptionOverrideKey;
  ReplaceWithValue replaceWithValue = ReplaceWithValue::block;
  float valueToReplace = kUnset;
  float multiplier = 0;
  std::shared_ptr<engine::Template> itemPrefab;
  std::vector<Item2Types::Area> areas;
  std::vector<Item2Types::ItemType> types;
  Item2Types::AreaDistance areaDistance = Item2Types::AreaDistance::all;
  std::shared_ptr<Item2Types::Effect> storedEffect;
  engine::Ref<Item2> item;

 protected:
  void OnFirstFrame() override;

 private:
  std::vector<engine::Ref<Item2>> ItemsInAreas(Item2Types::AreaDistance distance);
  // Whether `numOfItem` or `numOfItemType` counts this found item.
  bool Counts(Item2& found) const;
};

}  // namespace game
