// What an emitter of the energy circuit does to a charge, as plain logic: the per-kind turns,
// splits, stores and energy changes, apart from any scene object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace game {

/// The emitter component (backpack/EnergyEmitter.h) asks these rules what happens and then
/// carries the answer out on its charges; tests read the answers directly. Directions are in the
/// emitter's own frame: up (0, 1) is toward its top side. Turns are in degrees, counter-clockwise
/// positive (a charge travelling up and turned by +90 travels left).
struct EnergyEmitterRules {
  /// What the emitter does; only `creator`, `newCharge` and `newChargeDouble` create charges.
  PD_NESTED_ENUM(Type, int32_t, creator = 0, rotator = 1, splitter = 2, repeater = 3, filter = 4,
                 charger = 5, toggle = 6, grinder = 7, reverser = 8, amplifier = 9, switcher = 10,
                 newCharge = 11, newChargeDouble = 12, booster = 13, blank = 14);

  /// An empty charger, an unlimited use count.
  static constexpr int32_t kNone = -1;

  /// Up, right, left and down in the emitter's frame.
  static constexpr engine::Vec2 kUp{0, 1}, kRight{1, 0}, kLeft{-1, 0}, kDown{0, -1};
  /// Two directions are the same when the square of their difference is below this.
  static constexpr float kSameDirection = 1e-10f;
  static bool SameDirection(engine::Vec2 a, engine::Vec2 b);

  /// A charge the emitter makes. `turn` is added to the emitter's rotation when `fromEmitter`,
  /// else to the entering charge's own rotation. `depth` is how far in front of the emitter it
  /// starts (1 for a creator's own charge, 0.01 for every other). A `copy` is made from the
  /// entering charge and put first among its siblings; any other comes from the charge template.
  struct NewCharge {
    float turn = 0;
    bool fromEmitter = true;
    int32_t energy = 0;
    float depth = 0.01f;
    bool copy = true;
    bool operator==(const NewCharge&) const = default;
  };

  /// The emitter's state and what the caller found out around it.
  struct State {
    int32_t toggle = 0;          // 1 on, anything else off
    int32_t heldCharge = kNone;  // a charger's store
    bool operator==(const State&) const = default;
  };

  struct Input {
    Type type = Type::creator;
    /// The entering charge's travel direction in the emitter's frame.
    engine::Vec2 entrance;
    int32_t energy = 0;
    State state;
    int32_t value = 0;
    bool testing = false;
    /// A booster's per-charge use limit allowed this charge (ConsiderChargeUseLimit).
    bool useAllowed = true;
    /// A grinder: the number of cells under each item found at its top side, in search order.
    std::vector<int32_t> groundCells;
  };

  /// What happens to the entering charge and around it. New charges are listed in the order they
  /// are made; each is put first among its siblings.
  struct Outcome {
    float turn = 0;             // added to the entering charge's rotation
    int32_t energy = 0;         // the entering charge's energy afterwards
    bool destroyed = false;     // the entering charge dies
    bool setFilter = false;     // the charge takes the emitter's item-type filter
    bool createEnergy = false;  // the emitter also makes its own new charges (CreateEnergy)
    bool grind = false;         // the items at the grinder's top side are destroyed (real runs)
    std::vector<NewCharge> made;
    State state;
  };

  /// The kind's action on a charge that has entered from an accepted side and travelled far
  /// enough (the caller checks both).
  static Outcome Act(const Input& in);
  /// The charges CreateEnergy makes for `type` with the number `value`; none for most kinds.
  static std::vector<NewCharge> Create(Type type, int32_t value);
  /// The per-charge use limit: `uses` is how often the charge has used the emitter (kNone when
  /// never). Returns whether it may use it once more; a charge that never used it may always.
  static bool UseAllowed(int32_t usesPerCharge, int32_t uses);
};

}  // namespace game
