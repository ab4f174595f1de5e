// The table that names the text key of each trigger phrase on a card, loaded from content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Designer data behind Card::GetTriggerDescription (content/cards/trigger_texts.json): one list
/// of keys for triggers on the item itself, chosen by kind alone, and one list of rows chosen by
/// kind, areas and types, which must equal a row's sets exactly (Card::CheckAreas, CheckTypes).
/// Loading refuses a table in which two rows could both match one trigger, so the order of rows
/// never decides a phrase. Loaded once through the asset database and shared.
class TriggerTextTable : public engine::DataAsset {
 public:
  using Trigger = Item2Types::Trigger;
  using ActionTrigger = Trigger::ActionTrigger;
  using Area = Item2Types::Area;
  using ItemType = Item2Types::ItemType;

  /// A key for triggers whose areas hold `self`.
  struct SelfRow {
    std::vector<ActionTrigger> kinds;
    std::string key;

    void Describe(engine::FieldVisitor& v);
  };

  /// A key for triggers that watch other items. At most three areas and three types: with one or
  /// two the trigger's list must be exactly that set, with three it must hold them all.
  struct AreaRow {
    std::vector<ActionTrigger> kinds;
    std::vector<Area> areas;
    std::vector<ItemType> types;
    /// The key when no condition below applies ("" for none).
    std::string key;
    /// The key when an area of the trigger was turned by the item's rotation.
    std::string rotational;
    /// The key for a stackable group, or for one that is not.
    std::string plural;
    std::string notPlural;

    /// The key for this row under the two conditions.
    const std::string& KeyFor(bool rotated, bool isPlural) const;
    void Describe(engine::FieldVisitor& v);
  };

  /// The shipped table, or null (logged) when it fails to load.
  static std::shared_ptr<TriggerTextTable> Main();

  /// The key for a `self` trigger of this kind; "" when the kind has none.
  std::string SelfKey(ActionTrigger kind) const;
  /// The row matching kind, turned areas and types, or null.
  const AreaRow* FindRow(ActionTrigger kind, const std::vector<Area>& areas,
                         const std::vector<ItemType>& types) const;

  void Describe(engine::FieldVisitor& v) override;
  void CheckLoaded(const std::string& path, std::vector<std::string>& errors) override;

  std::vector<SelfRow> self;
  std::vector<AreaRow> areas;
};

}  // namespace game
