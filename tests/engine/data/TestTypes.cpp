/*
 * Gives the test components and data assets their field lists and hooks, then registers them with
 * the engine. A Describe method hands its fields to the visitor under fixed names, so one list
 * serves whichever visitor walks it. The component hooks write to one process-wide journal that
 * grows until somebody clears it. The last block adds a loader that turns the lines of an ".atlas"
 * file into sub-assets.
 */
#include "TestTypes.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"

using namespace engine;

namespace datatest {

void Stats::Describe(FieldVisitor& v) {
  Field(v, "power", power);
  Field(v, "weight", weight);
  Field(v, "tags", tags);
}

// Built on the first call, so it exists whenever a hook needs it. The reference lets a test clear
// the entries left by an earlier one.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

namespace {
// The component must already sit on a game object, as its name opens the entry: a Glow enabled on
// "lamp" adds "lamp:Glow:enable".
void Note(Component* c, const std::string& what) {
  Journal().push_back(c->gameObject()->name() + ":" + c->TypeName() + ":" + what);
}
}  // namespace

void Glow::Describe(FieldVisitor& v) {
  // The base goes first, so the fields shared by components are visited ahead of these.
  Component::Describe(v);
  Field(v, "intensity", intensity);
  Field(v, "color", color);
}
void Glow::OnCreate() { Note(this, "create"); }
void Glow::OnEnable() { Note(this, "enable"); }
void Glow::OnFirstFrame() { Note(this, "first"); }

void Weapon::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "damage", damage);
  Field(v, "reach", reach);
  Field(v, "precise", precise);
  Field(v, "big", big);
  Field(v, "mask", mask);
  Field(v, "sharp", sharp);
  Field(v, "title", title);
  Field(v, "kind", kind);
  Field(v, "offset", offset);
  Field(v, "combo", combo);
  Field(v, "kinds", kinds);
  Field(v, "stats", stats);
  Field(v, "holder", holder);
  Field(v, "glow", glow);
  Field(v, "targets", targets);
  Field(v, "drop", drop);
  Field(v, "zone", zone);
  Field(v, "icon", icon);
  Field(v, "charge", charge, kNoTemplate);
}

// Reads through both references, so the entry shows whether they were already set when this hook
// ran. With defaults it ends in "create damage=1 glow=null holder=null".
void Weapon::OnCreate() {
  std::string glowOwner = glow ? glow->gameObject()->name() : "null";
  std::string holderName = holder ? holder->name() : "null";
  Note(this,
       "create damage=" + std::to_string(damage) + " glow=" + glowOwner + " holder=" + holderName);
}
void Weapon::OnEnable() { Note(this, "enable"); }
void Weapon::OnFirstFrame() { Note(this, "first"); }

void ZoneData::Describe(FieldVisitor& v) {
  Field(v, "title", title);
  Field(v, "floors", floors);
  Field(v, "kind", kind);
  Field(v, "boss", boss);
  Field(v, "next", next);
  Field(v, "visits", visits, kNoTemplate);
}

// Looks up with find, as a const method can't insert; an unknown name gives null.
std::shared_ptr<Asset> TestAtlas::SubAsset(const std::string& name) const {
  auto it = parts.find(name);
  return it == parts.end() ? nullptr : it->second;
}

std::string FixtureDir(const std::string& name) {
  const char* env = std::getenv("PD_SOURCE_DIR");
  // The environment variable wins over the path compiled in; an empty one counts as unset.
  std::string root = env && *env ? env : PD_SOURCE_DIR;
  return root + "/tests/fixtures/engine/" + name;
}

}  // namespace datatest

using datatest::Glow;
using datatest::OtherData;
using datatest::Weapon;
using datatest::ZoneData;

PD_REGISTER_COMPONENT(Glow) {}
PD_REGISTER_COMPONENT(Weapon) {}
PD_REGISTER_DATA_ASSET(ZoneData);
PD_REGISTER_DATA_ASSET(OtherData);

namespace {
// The lambda runs for its side effect; the constant only gives the initialiser something to fill.
[[maybe_unused]] const bool kAtlasLoader = [] {
  AssetDatabase::RegisterLoader(".atlas", [](const std::string& path, const std::string& full) {
    std::ifstream in(full);
    auto atlas = std::make_shared<datatest::TestAtlas>();
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      auto part = std::make_shared<Asset>();
      // The line "gem" in "ui.atlas" becomes the asset path "ui.atlas#gem". A repeated name
      // replaces the earlier part.
      part->SetPath(path + "#" + line);
      atlas->parts[line] = part;
    }
    return AssetLoadResult{atlas, {}};
  });
  return true;
}();
}  // namespace
