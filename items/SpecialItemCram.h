// The special item that pushes the chains of items next to it one cell away.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "items/SpecialItem.h"

namespace game {

class Satchel;

/// A piston pushes along its own areas; a bouncer pushes on all four sides. The push itself is
/// the Satchel's (found by type when unset); the behaviour only decides which pushes to ask for,
/// once per target status, and its highlight asks for the same pushes' reach.
class SpecialItemCram : public SpecialItem {
 public:
  PD_NESTED_ENUM(Type, int32_t, piston = 0, bouncer = 1);

  SpecialItemCram();
  ~SpecialItemCram() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The pushes; the target status is not read.
  void UseSpecialEffect(Status& target) override;
  /// The same calls as the pushes, as highlights.
  void ShowHighlights() override;

  // Own fields, in declaration order.

  Type type = Type::piston;
  std::vector<Item2Types::Area> areas;
  Item2Types::AreaDistance areaDistance = Item2Types::AreaDistance::all;
  /// The direction a piston pushes in when `overrideDirection` is set, or for its `self` area.
  Item2Types::Area directionalOverride = Item2Types::Area::self;
  bool overrideDirection = false;
  engine::Ref<Satchel> satchel;

 private:
  // Asks the Satchel for each push in order, as pushes or as highlights.
  void Pushes(bool highlight);
};

}  // namespace game
