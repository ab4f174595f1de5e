// An energy-circuit emitter beside an item of the energy character: its kind and number.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class Item2;

/// Sits on the object of a core or component item, beside its Item2, and dies with it.
///
/// Today it holds the designer's kind and number only: the run director's finish check reads
/// the kind (a `creator` must be in the grid before a reorganisation ends). Creating charges and
/// acting on them come with the energy circuit.
/// TODO(energy circuit): the remaining fields, CreateEnergy and the kinds' actions.
class EnergyEmitter : public engine::Component {
 public:
  /// What the emitter does; only `creator`, `newCharge` and `newChargeDouble` create charges.
  PD_NESTED_ENUM(Type, int32_t, creator = 0, rotator = 1, splitter = 2, repeater = 3, filter = 4,
                 charger = 5, toggle = 6, grinder = 7, reverser = 8, amplifier = 9, switcher = 10,
                 newCharge = 11, newChargeDouble = 12, booster = 13);

  EnergyEmitter();
  ~EnergyEmitter() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The item on the same object, or null when there is none.
  Item2* MyItem();
  /// Some `creator` emitter of the scene sits on an item outside the backpack grid (or on an
  /// object without a placed-item handle): the run may not move on until it is placed.
  static bool AnyCreatorOutsideGrid();

  Type type = Type::creator;
  /// The kind's number (energy of new charges, energy added, energy per cell ground).
  int32_t value = 0;
  /// Found on first use.
  engine::Ref<Item2> myItem;
};

}  // namespace game
