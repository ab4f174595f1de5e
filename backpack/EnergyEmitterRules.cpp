/*
 * Decides, without keeping state or touching the scene, how each kind of emitter treats an
 * entering charge. Act starts from an outcome that leaves the charge and the emitter's state as
 * they are, and each kind writes only what it changes. Where it sets createEnergy, the extra
 * charges come from Create.
 */
#include "backpack/EnergyEmitterRules.h"

#include <cmath>

namespace game {

using Rules = EnergyEmitterRules;

// A limit of 1e-10 on the square allows a difference just under 0.00001, which absorbs small
// rounding left by rotations; a diagonal such as (0.7, 0.7) matches none of the four sides.
bool Rules::SameDirection(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = a - b;
  return d.Dot(d) < kSameDirection;
}

namespace {

// Halves of an odd charge round up, so a split never loses energy.
int32_t HalfUp(int32_t e) { return static_cast<int32_t>(std::ceil(static_cast<float>(e) / 2.0f)); }

// The turns of a toggle or switcher by its state: on sends right-travelling charges down and
// up-travelling ones left, off sends left-travelling ones down and up-travelling ones right.
float ToggleTurn(bool on, engine::Vec2 v) {
  if (on) {
    if (Rules::SameDirection(v, Rules::kRight)) return -90;
    if (Rules::SameDirection(v, Rules::kUp)) return 90;
  } else {
    if (Rules::SameDirection(v, Rules::kLeft)) return 90;
    if (Rules::SameDirection(v, Rules::kUp)) return -90;
  }
  return 0;
}

}  // namespace

Rules::Outcome Rules::Act(const Input& in) {
  Outcome out;
  out.energy = in.energy;
  out.state = in.state;
  const engine::Vec2 v = in.entrance;
  switch (in.type) {
    case Type::rotator:
      if (SameDirection(v, kRight))
        out.turn = -90;
      else if (SameDirection(v, kUp))
        out.turn = 90;
      break;
    case Type::splitter: {
      float first = 0, second = 0;
      // The turns count from the emitter's rotation, not the charge's: a charge entering rightward
      // leaves as one going down (180) and one going on to the right (-90).
      if (SameDirection(v, kUp)) {
        first = 90, second = 270;
      } else if (SameDirection(v, kRight)) {
        first = 180, second = -90;
      } else if (SameDirection(v, kLeft)) {
        first = 180, second = 90;
      } else {
        out.destroyed = true;
        break;
      }
      // An energy of 5 gives two charges of 3, an energy of 1 a single charge of 1.
      const int32_t half = HalfUp(in.energy);
      out.made.push_back({first, true, half});
      if (in.energy >= 2) out.made.push_back({second, true, half});
      out.destroyed = true;
      break;
    }
    case Type::repeater:
      for (int32_t e = in.energy; e >= 1; --e) out.made.push_back({0, false, 1});
      out.energy = 0;
      out.destroyed = true;
      break;
    case Type::filter:
      out.energy += in.value;
      out.setFilter = true;
      break;
    case Type::charger:
      if (in.state.heldCharge == kNone) {
        out.state.heldCharge = in.energy;
      } else {
        // The entering charge only triggers the release: with 5 stored, a charge of 10 leaves
        // towards the emitter's top, and the newcomer's own energy is not added.
        out.made.push_back({0, true, 2 * in.state.heldCharge, 0.01f, false});
        out.state.heldCharge = kNone;
      }
      out.destroyed = true;
      break;
    case Type::toggle: {
      const bool on = in.state.toggle == 1;
      // Turns by the state before the flip: from off, one up-travelling charge goes right and the
      // next one left.
      out.turn = ToggleTurn(on, v);
      out.state.toggle = on ? 0 : 1;
      break;
    }
    case Type::switcher:
      out.turn = ToggleTurn(in.state.toggle == 1, v);
      break;
    case Type::grinder:
      out.grind = !in.testing;
      // Items of 2 and 3 cells with a value of 2 add 10; a test adds the same but spares the
      // items.
      for (int32_t cells : in.groundCells) out.energy += cells * in.value;
      break;
    case Type::reverser:
      out.turn = 180;
      break;
    case Type::amplifier:
      if (in.testing) out.energy += in.value;
      break;
    case Type::booster:
      if (in.testing && in.useAllowed) out.energy += in.value;
      break;
    case Type::newCharge:
    case Type::newChargeDouble:
      out.createEnergy = true;
      break;
    case Type::creator:
    case Type::blank:
      break;
  }
  return out;
}

std::vector<Rules::NewCharge> Rules::Create(Type type, int32_t value) {
  switch (type) {
    case Type::creator:
    case Type::newCharge:
      return {{0, true, value, 1.0f, false}};
    case Type::newChargeDouble:
      // Both charges get the full value and leave in opposite directions.
      return {{0, true, value, 0.01f, false}, {180, true, value, 0.01f, false}};
    default:
      return {};
  }
}

bool Rules::UseAllowed(int32_t usesPerCharge, int32_t uses) {
  // A charge that never used the emitter reads kNone, below every limit: its first use is free.
  return usesPerCharge == kNone || uses < usesPerCharge;
}

}  // namespace game
