// The table that names the text key of a modifier's card line, loaded from content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Designer data behind Card::GetModifierDescription (content/cards/modifier_texts.json): one row
/// per sentence, chosen by the modifier's reach (turned areas, types, distance), its length and
/// trigger, and its first effect. A list condition left empty allows every value; the `not...`
/// flag turns a list into the values it excludes. Loading refuses a table in which two rows could
/// match one modifier. Loaded once through the asset database and shared.
class ModifierTextTable : public engine::DataAsset {
 public:
  using Area = Item2Types::Area;
  using ItemType = Item2Types::ItemType;
  using Effect = Item2Types::Effect;
  using Modifier = Item2Types::Modifier;
  using StatusEffect = Item2Types::ItemStatusEffect;

  struct Row {
    std::string key;
    /// Exactly these areas after turning, and exactly these types (Card::CheckAreas, CheckTypes).
    std::vector<Area> areas;
    std::vector<ItemType> types;
    Item2Types::AreaDistance distance = Item2Types::AreaDistance::all;
    Effect::Type effect = Effect::Type::Damage;
    std::vector<Effect::Target> targets;
    std::vector<Effect::MathematicalType> math;
    std::vector<Modifier::Length> lengths;
    bool notLengths = false;
    /// The kind of the modifier's own trigger.
    std::vector<Item2Types::Trigger::ActionTrigger> triggers;
    bool notTriggers = false;
    /// When any of these is set, the first effect must carry an item status effect passing them.
    std::vector<StatusEffect::Type> statusTypes;
    std::vector<StatusEffect::Length> statusLengths;
    std::vector<int32_t> statusNums;
    bool notStatusNums = false;
    /// An area must have been turned by the item's rotation.
    bool rotated = false;
    /// The effect's value must be below 0.
    bool negative = false;

    /// Whether the modifier, with its areas turned as `turned`, meets the row.
    bool Matches(const Modifier& modifier, const std::vector<Area>& turned, bool wasRotated) const;
    /// Whether some modifier could meet both rows.
    bool CanMeet(const Row& other) const;
    void Describe(engine::FieldVisitor& v);
  };

  /// The shipped table, or null (logged) when it fails to load.
  static std::shared_ptr<ModifierTextTable> Main();

  /// The matching row, or null.
  const Row* FindRow(const Modifier& modifier, const std::vector<Area>& turned,
                     bool wasRotated) const;

  void Describe(engine::FieldVisitor& v) override;
  void CheckLoaded(const std::string& path, std::vector<std::string>& errors) override;

  std::vector<Row> rows;
};

}  // namespace game
