// The emitter kinds as plain logic: what each does to an entering charge, and the use limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backpack/EnergyEmitterRules.h"

namespace {

using game::EnergyEmitterRules;
using Rules = EnergyEmitterRules;
using Type = Rules::Type;
using engine::Vec2;
// Marks an empty store in the second field of a State: the charger row that takes in 4 goes from
// {0, kNone} to {0, 4}, and the release row goes back to {0, kNone}.
constexpr int32_t kNone = Rules::kNone;

// One row holds the input for a single Rules::Act call, then the outcome expected from it. Rows
// are filled by position, so a field added or moved here shifts the meaning of each row below.
struct Case {
  const char* name;
  Type type;
  // The heading the charge travels in, not the side it comes from: up means it is moving up.
  Vec2 entrance;
  int32_t energy;
  Rules::State state;
  bool testing;
  // Expected.
  float turn;
  // Checked for destroyed charges too, so a row must give the energy left on them: the charger
  // leaves 4, the repeater 0.
  int32_t energyAfter;
  bool destroyed;
  // Compared element by element, so order counts: a splitter entered upward must list left before
  // right.
  std::vector<Rules::NewCharge> made;
  Rules::State stateAfter;
};

// Builds the text shown when the lists differ. The fourth value of a NewCharge (0.01f or 1.0f in
// the rows) is not printed, so two lists that differ only there read the same.
std::string Describe(const std::vector<Rules::NewCharge>& made) {
  std::string s;
  for (const auto& m : made)
    s += "{turn " + std::to_string(m.turn) + (m.fromEmitter ? " emitter" : " own") + " energy " +
         std::to_string(m.energy) + (m.copy ? " copy" : " new") + "} ";
  return s;
}

// Every kind with the value 2; a grinder grinds one item of two cells and one of one.
TEST(EnergyEmitterRules, EveryKindActsOnAnEnteringCharge) {
  const Vec2 up = Rules::kUp, right = Rules::kRight, left = Rules::kLeft, down = Rules::kDown;
  // The first number is the on/off flag: a toggle flips it with each charge, while a switcher
  // reads it and leaves it alone.
  const Rules::State idle{0, kNone}, on{1, kNone};
  // Turns are in degrees, counter-clockwise: 90 takes up to left, -90 takes up to right. A made
  // charge with `true` in second place is turned from the emitter's own top, not from the entering
  // heading, so a charge entering rightward still leaves the splitter at 180 (down) and -90
  // (right). Splitting rounds up, 3 giving 2 and 2.
  const std::vector<Case> cases = {
      {"creator does nothing", Type::creator, up, 3, idle, false, 0, 3, false, {}, idle},
      {"rotator turns up to left", Type::rotator, up, 3, idle, false, 90, 3, false, {}, idle},
      {"rotator turns right to down",
       Type::rotator,
       right,
       3,
       idle,
       false,
       -90,
       3,
       false,
       {},
       idle},
      {"rotator lets left pass", Type::rotator, left, 3, idle, false, 0, 3, false, {}, idle},
      {"splitter up: 3 -> 2 left and 2 right",
       Type::splitter,
       up,
       3,
       idle,
       false,
       0,
       3,
       true,
       {{90, true, 2}, {270, true, 2}},
       idle},
      {"splitter up: 1 -> one of 1 left",
       Type::splitter,
       up,
       1,
       idle,
       false,
       0,
       1,
       true,
       {{90, true, 1}},
       idle},
      {"splitter right: down and right",
       Type::splitter,
       right,
       4,
       idle,
       false,
       0,
       4,
       true,
       {{180, true, 2}, {-90, true, 2}},
       idle},
      {"splitter left: down and left",
       Type::splitter,
       left,
       4,
       idle,
       false,
       0,
       4,
       true,
       {{180, true, 2}, {90, true, 2}},
       idle},
      {"splitter from below destroys", Type::splitter, down, 4, idle, false, 0, 4, true, {}, idle},
      {"repeater 3 -> three of 1 on its way",
       Type::repeater,
       up,
       3,
       idle,
       false,
       0,
       0,
       true,
       {{0, false, 1}, {0, false, 1}, {0, false, 1}},
       idle},
      {"filter adds its value", Type::filter, up, 3, idle, false, 0, 5, false, {}, idle},
      {"charger stores", Type::charger, up, 4, idle, false, 0, 4, true, {}, {0, 4}},
      {"charger releases double",
       Type::charger,
       up,
       1,
       {0, 4},
       false,
       0,
       1,
       true,
       {{0, true, 8, 0.01f, false}},
       idle},
      {"toggle off turns up to right, then on",
       Type::toggle,
       up,
       3,
       idle,
       false,
       -90,
       3,
       false,
       {},
       on},
      {"toggle on turns up to left, then off",
       Type::toggle,
       up,
       3,
       on,
       false,
       90,
       3,
       false,
       {},
       idle},
      {"toggle off sends left down", Type::toggle, left, 3, idle, false, 90, 3, false, {}, on},
      {"toggle on sends right down", Type::toggle, right, 3, on, false, -90, 3, false, {}, idle},
      {"switcher on turns without flipping",
       Type::switcher,
       right,
       3,
       on,
       false,
       -90,
       3,
       false,
       {},
       on},
      {"switcher off turns up to right",
       Type::switcher,
       up,
       3,
       idle,
       false,
       -90,
       3,
       false,
       {},
       idle},
      {"grinder: 2 per cell ground", Type::grinder, up, 1, idle, false, 0, 7, false, {}, idle},
      {"reverser turns back", Type::reverser, up, 3, idle, false, 180, 3, false, {}, idle},
      {"amplifier in a test run", Type::amplifier, up, 3, idle, true, 0, 5, false, {}, idle},
      {"amplifier in a real run does nothing",
       Type::amplifier,
       up,
       3,
       idle,
       false,
       0,
       3,
       false,
       {},
       idle},
      {"newCharge passes on", Type::newCharge, up, 3, idle, false, 0, 3, false, {}, idle},
      {"newChargeDouble passes on",
       Type::newChargeDouble,
       up,
       3,
       idle,
       false,
       0,
       3,
       false,
       {},
       idle},
      {"booster in a test run", Type::booster, up, 3, idle, true, 0, 5, false, {}, idle},
      {"booster in a real run does nothing",
       Type::booster,
       up,
       3,
       idle,
       false,
       0,
       3,
       false,
       {},
       idle},
      {"blank does nothing", Type::blank, up, 3, idle, false, 0, 3, false, {}, idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rules::Input in;
    in.type = c.type;
    in.entrance = c.entrance;
    in.energy = c.energy;
    in.state = c.state;
    // Shared by all rows, so the kinds that add it turn 3 into 5.
    in.value = 2;
    in.testing = c.testing;
    // Set for every kind, but only the grinder row counts it: 1 + 2 * (2 + 1) = 7.
    in.groundCells = {2, 1};
    // useAllowed keeps its default here; the booster test-run row expects 5, so that default has
    // to permit the use.
    const Rules::Outcome out = Rules::Act(in);
    EXPECT_EQ(out.turn, c.turn);
    EXPECT_EQ(out.energy, c.energyAfter);
    EXPECT_EQ(out.destroyed, c.destroyed);
    // Turns are matched as plain numbers: 270 and -90 point the same way but would not compare
    // equal.
    EXPECT_EQ(out.made, c.made) << Describe(out.made);
    EXPECT_EQ(out.state, c.stateAfter);
  }
}

TEST(EnergyEmitterRules, KindsWithSideEffectsSayWhichTheyHave) {
  // One Input is reused throughout, so each setting carries over to the later checks.
  Rules::Input in;
  in.entrance = Rules::kUp;
  in.energy = 3;
  in.value = 2;
  in.type = Type::filter;
  EXPECT_TRUE(Rules::Act(in).setFilter);
  in.type = Type::newCharge;
  EXPECT_TRUE(Rules::Act(in).createEnergy);
  in.type = Type::newChargeDouble;
  EXPECT_TRUE(Rules::Act(in).createEnergy);
  // A grinder destroys what it grinds in a real run only.
  in.type = Type::grinder;
  EXPECT_TRUE(Rules::Act(in).grind);
  in.testing = true;
  EXPECT_FALSE(Rules::Act(in).grind);
  // A booster whose limit is used up adds nothing, even in a test run.
  in.type = Type::booster;
  // `testing` is still true from the grinder check. Without the limit this booster would give 3 +
  // 2 = 5, so a result of 3 can only come from the refusal.
  in.useAllowed = false;
  EXPECT_EQ(Rules::Act(in).energy, 3);
}

TEST(EnergyEmitterRules, OnlyCreatorsCreateCharges) {
  EXPECT_EQ(Rules::Create(Type::creator, 3),
            (std::vector<Rules::NewCharge>{{0, true, 3, 1.0f, false}}));
  EXPECT_EQ(Rules::Create(Type::newCharge, 2),
            (std::vector<Rules::NewCharge>{{0, true, 2, 1.0f, false}}));
  // Back to back: toward the emitter's top and toward its bottom.
  EXPECT_EQ(
      Rules::Create(Type::newChargeDouble, 2),
      (std::vector<Rules::NewCharge>{{0, true, 2, 0.01f, false}, {180, true, 2, 0.01f, false}}));
  // The kinds are listed by hand, so a new one goes unchecked until it is added here.
  for (Type t :
       {Type::rotator, Type::splitter, Type::repeater, Type::filter, Type::charger, Type::toggle,
        Type::grinder, Type::reverser, Type::amplifier, Type::switcher, Type::booster, Type::blank})
    EXPECT_TRUE(Rules::Create(t, 3).empty()) << static_cast<int>(t);
}

// (usesPerCharge, uses so far) -> allowed. A charge that never used the emitter reads -1.
TEST(EnergyEmitterRules, UseLimitPerCharge) {
  struct Row {
    int32_t limit, uses;
    bool allowed;
  };
  // The limited rows all agree with uses < limit. Limit 0 admits a first use only because an
  // unused emitter reads -1, and -1 < 0; a starting count of 0 would refuse it.
  const Row rows[] = {
      {-1, -1, true}, {-1, 5, true},  // no limit
      {0, -1, true},  {0, 1, false},  // 0 still allows the first use
      {1, -1, true},  {1, 1, false},  // 1 allows one
      {2, 1, true},   {2, 2, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Rules::UseAllowed(r.limit, r.uses), r.allowed) << r.limit << " " << r.uses;
}

// Rotating a vector in floats leaves tiny residues, so an exact comparison could miss a matching
// entrance. The pair below brackets the tolerance: an x offset of 0.000001 passes, 0.0001 does
// not.
TEST(EnergyEmitterRules, DirectionsMatchWithinTheTolerance) {
  EXPECT_TRUE(Rules::SameDirection({0, 1}, {0.000001f, 1}));
  EXPECT_FALSE(Rules::SameDirection({0, 1}, {0.0001f, 1}));
  // Opposite headings share an axis but must stay distinct.
  EXPECT_FALSE(Rules::SameDirection(Rules::kUp, Rules::kDown));
}

}  // namespace
