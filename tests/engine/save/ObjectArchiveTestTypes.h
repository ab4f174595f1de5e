// Component and data asset types the save tests build their scenes from, with a hook journal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Template.h"

namespace savetest {

enum class Rarity { Common, Rare, Legendary };
const engine::EnumInfo& EnumInfoOf(Rarity*);

/// A nested record with a list of records inside and a transient field.
struct Cost {
  struct Modifier {
    int32_t length = 0;
    float value = 0;
    void Describe(engine::FieldVisitor& v);
  };
  int32_t type = 0;
  float baseValue = 0;
  std::vector<Modifier> costModifiers;
  int32_t currentValue = -1;  // transient (kNoSave)
  void Describe(engine::FieldVisitor& v);
};

/// A designer record that items share by reference.
struct Effect {
  float value = 0;
  Rarity target = Rarity::Common;
  void Describe(engine::FieldVisitor& v);
};

class Treasure : public engine::DataAsset {
 public:
  std::string title;
  void Describe(engine::FieldVisitor& v) override;
};

/// An item: a field of every kind a save carries, one runtime field saves keep (hits) and one
/// they leave out (shine).
class Loot : public engine::Component {
 public:
  int32_t cost = 0;
  float weight = 1;
  std::string label;
  Rarity rarity = Rarity::Common;
  std::vector<Rarity> kinds;
  std::vector<bool> flags;
  std::vector<Cost> costs;
  std::shared_ptr<Effect> effect;
  std::vector<engine::Ref<engine::GameObject>> neighbours;
  engine::Ref<Loot> partner;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<engine::GameObject> room;
  std::shared_ptr<Treasure> treasure;
  std::shared_ptr<engine::Template> spawn;
  int32_t hits = 0;  // kNoTemplate: runtime state that saves keep
  float shine = 0;   // kNoSave
  void Describe(engine::FieldVisitor& v) override;
};

/// A grid cell or a room: a little state and a reference to a neighbour.
class Cell : public engine::Component {
 public:
  bool runic = false;
  engine::Ref<engine::GameObject> next;
  int32_t visits = 0;  // kNoSave
  void Describe(engine::FieldVisitor& v) override;
};

/// Journals "<object>:<hook> runic=<value of its Cell, if any>" for creation and enable hooks.
class Probe : public engine::Component {
 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

std::vector<std::string>& Journal();

/// tests/fixtures/save/content.
std::string FixtureDir();

}  // namespace savetest
