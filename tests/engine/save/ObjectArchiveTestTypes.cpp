/*
 * Each test type lists its fields to a visitor under the names used in saved records, with flags
 * for those that saves or templates leave out. Probe's hooks write to a shared journal through
 * Note, so tests can check which hooks ran and in what order.
 */
#include "ObjectArchiveTestTypes.h"

#include <cstdlib>

#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace savetest {

// The pointer parameter only selects the overload for the enum and is not read. The numbers have
// to match the order of the enumerators.
const EnumInfo& EnumInfoOf(Rarity*) {
  static const EnumInfo info{{{"Common", 0}, {"Rare", 1}, {"Legendary", 2}}};
  return info;
}

void Cost::Modifier::Describe(FieldVisitor& v) {
  Field(v, "length", length);
  Field(v, "value", value);
}

void Cost::Describe(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "baseValue", baseValue);
  Field(v, "costModifiers", costModifiers);
  Field(v, "currentValue", currentValue, kNoSave);
}

void Effect::Describe(FieldVisitor& v) {
  Field(v, "value", value);
  Field(v, "target", target);
}

void Treasure::Describe(FieldVisitor& v) { Field(v, "title", title); }

void Loot::Describe(FieldVisitor& v) {
  // Describes the base's own fields along with those below.
  Component::Describe(v);
  Field(v, "cost", cost);
  Field(v, "weight", weight);
  Field(v, "label", label);
  Field(v, "rarity", rarity);
  Field(v, "kinds", kinds);
  Field(v, "flags", flags);
  Field(v, "costs", costs);
  Field(v, "effect", effect);
  Field(v, "neighbours", neighbours);
  Field(v, "partner", partner);
  Field(v, "anchor", anchor);
  Field(v, "room", room);
  Field(v, "treasure", treasure);
  Field(v, "spawn", spawn);
  Field(v, "hits", hits, kNoTemplate);
  Field(v, "shine", shine, kNoSave);
}

void Cell::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "runic", runic);
  Field(v, "next", next);
  Field(v, "visits", visits, kNoSave);
}

// One list for the whole process, returned by reference so that tests can clear it before the part
// they check.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

namespace {
void Note(Component* c, const std::string& hook) {
  // Looked up at each hook, so the line shows the value runic has at that moment.
  const Cell* cell = c->gameObject()->GetComponent<Cell>();
  Journal().push_back(c->gameObject()->name() + ":" + hook +
                      (cell ? std::string(" runic=") + (cell->runic ? "1" : "0") : ""));
}
}  // namespace

void Probe::OnCreate() { Note(this, "create"); }
void Probe::OnEnable() { Note(this, "enable"); }
void Probe::OnDisable() { Note(this, "disable"); }

std::string FixtureDir() {
  // A set, non-empty environment variable wins over the path built in at compile time.
  const char* env = std::getenv("PD_SOURCE_DIR");
  std::string root = env && *env ? env : PD_SOURCE_DIR;
  return root + "/tests/fixtures/save/content";
}

}  // namespace savetest

using savetest::Cell;
using savetest::Loot;
using savetest::Probe;
using savetest::Treasure;

PD_REGISTER_COMPONENT(Loot) {}
PD_REGISTER_COMPONENT(Cell) {}
PD_REGISTER_COMPONENT(Probe) {}
PD_REGISTER_DATA_ASSET(Treasure);
