// An energy-circuit emitter beside an item of the energy character: it makes charges and acts on
// the charges that enter its cell.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backpack/EnergyEmitterRules.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
class Sprite;
class SpriteRenderer;
class Template;
}  // namespace engine

namespace game {

class CR8Manager;
class EnergyBall;
class Item2;

/// Sits on the object of a core or component item, beside its Item2, and dies with it. The kinds'
/// rules live in EnergyEmitterRules; this component finds what they need in the scene and carries
/// their answer out on the charges. A toggle's state and a charger's store last from turn to turn
/// and are stored with the run; the first frame (also after a load) turns toggles and switchers
/// off, and every combat start empties chargers and turns toggles off.
class EnergyEmitter : public engine::Component {
 public:
  using Type = EnergyEmitterRules::Type;

  EnergyEmitter();
  ~EnergyEmitter() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The item on the same object, or null when there is none.
  Item2* MyItem();
  /// Some `creator` emitter of the scene sits on an item outside the backpack grid (or on an
  /// object without a placed-item handle): the run may not move on until it is placed.
  static bool AnyCreatorOutsideGrid();

  /// Makes the kind's new charges (creators only) beside the emitter, under the items' parent.
  void CreateEnergy();
  /// CreateEnergy when the item runs automatically on the core's use.
  void AutoCreateEnergy();
  /// CreateEnergy, then runs the charges on the combat flow's object.
  void LaunchDuringAction();
  /// Whether a charge travelling along `entranceDirection` (world) enters from an accepted side.
  bool CorrectDirection(engine::Vec2 entranceDirection) const;
  /// The per-charge use limit; records the use on the charge when it is allowed.
  bool ConsiderChargeUseLimit(EnergyBall& energyBall);
  /// The kind's action on a charge entering along `entranceDirection` (world).
  void Action(EnergyBall& energyBall, engine::Vec2 entranceDirection);
  void TurnToggleOn();
  void TurnToggleOff();
  void FlipToggle();
  /// At every combat start: an empty charger, a toggle (not a switcher) off.
  void StartCombat();
  void ClearCharge();

  // Fields, in declaration order.

  Type type = Type::creator;
  std::shared_ptr<engine::Template> energyBallPrefab;
  std::vector<Item2Types::ItemType> filteredItemTypes;
  /// The kind's number (energy of new charges, energy added, energy per cell ground).
  int32_t value = 0;
  /// Travel directions, in the emitter's frame, with which a charge may enter.
  std::vector<engine::Vec2> acceptableEntraces;
  /// Designer value that nothing reads.
  float time = 0;
  /// A charger's looks (empty, holding); a toggle's or switcher's (off, on).
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  /// Designer value that nothing reads.
  int32_t spriteNumber = 0;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  int32_t heldCharge = EnergyEmitterRules::kNone;
  engine::Ref<Item2> myItem;
  engine::Ref<CR8Manager> cR8Manager;
  /// Whether a charge may use the emitter's item.
  bool playable = false;
  /// A toggle's or switcher's state: 1 on, anything else off.
  int32_t toggle = 0;
  /// The cells a charge must have travelled before the emitter acts on it.
  int32_t requiredDistance = 0;
  /// Uses of the item one charge may make; -1 without limit.
  int32_t usesPerCharge = EnergyEmitterRules::kNone;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The entrance in the emitter's own frame.
  engine::Vec2 Entrance(engine::Vec2 worldDirection) const;
  void SetSprite(size_t index);
  // Makes one charge of `made` beside the emitter; `source` is copied when given, else the
  // charge template is made.
  void MakeCharge(const EnergyEmitterRules::NewCharge& made, EnergyBall* source,
                  float sourceRotation);
  void SetSideEntrance(engine::Vec2 keep, engine::Vec2 drop);
};

}  // namespace game
