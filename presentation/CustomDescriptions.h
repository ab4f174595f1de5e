// Extra lines an item's card shows under the item's own rule lines, as the designer writes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

/// Data only: sits on an item's object, from its template, and lives and dies with it. The item
/// card (Card::GetDescriptions) reads it after the item's special behaviours and adds each line to
/// the group of its trigger; nothing else reads it. A run save keeps `descriptions` with the item.
class CustomDescriptions : public engine::Component {
 public:
  /// One extra line of the card.
  struct Description {
    /// The group the line joins: the first one whose trigger is the same, or a new one.
    std::shared_ptr<Item2Types::Trigger> trigger = std::make_shared<Item2Types::Trigger>();
    /// Text key of the header of a group this line starts; used only when longer than one
    /// character (a single character stands for "none" in the designers' data).
    std::string triggerName;
    /// Text key of the line; "/x" in its text stands for `value`, and "[" and "]" enclose the
    /// part shown in the highlight colour.
    std::string description;
    int32_t value = 0;
    /// Shown only while the item's rotation about z is exactly `zRotation` (degrees, 0 to 360).
    bool requireCertainRotation = false;
    float zRotation = 0;

    void Describe(engine::FieldVisitor& v);
  };

  void Describe(engine::FieldVisitor& v) override;

  std::vector<Description> descriptions;
};

}  // namespace game
