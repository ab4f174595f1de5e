// Component and data asset types that the data tests build from JSON, with a hook journal.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetContainer.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Template.h"

namespace datatest {

PD_ENUM(Kind, int, Damage = 0, Block = 1, Heal = 2);

/// A nested record with a list inside.
struct Stats {
  int32_t power = 1;
  float weight = 0.5f;
  std::vector<std::string> tags;
  void Describe(engine::FieldVisitor& v);
};

/// Every hook of the test components appends "<object>:<Type>:<hook>[ detail]" here.
std::vector<std::string>& Journal();

/// A component that others point at.
class Glow : public engine::Component {
 public:
  float intensity = 1;
  engine::Color color;
  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
};

class ZoneData;

/// A component with a field of every kind the content uses.
class Weapon : public engine::Component {
 public:
  int32_t damage = 1;
  float reach = 1.5f;
  double precise = 0;
  int64_t big = 0;
  uint32_t mask = 0;
  bool sharp = false;
  std::string title;
  Kind kind = Kind::Damage;
  engine::Vec3 offset;
  std::vector<int32_t> combo;
  std::vector<Kind> kinds;
  Stats stats;
  engine::Ref<engine::GameObject> holder;
  engine::Ref<Glow> glow;
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::shared_ptr<engine::Template> drop;
  std::shared_ptr<ZoneData> zone;
  std::shared_ptr<engine::Asset> icon;
  int32_t charge = 0;   // runtime state that saves keep (kNoTemplate)
  int runtimeHits = 0;  // not described at all
  void Describe(engine::FieldVisitor& v) override;

 protected:
  /// Journals what the fields and references hold at creation.
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
};

/// A component type that is never registered.
class Unregistered : public engine::Component {};

class ZoneData : public engine::DataAsset {
 public:
  std::string title;
  std::vector<int32_t> floors;
  Kind kind = Kind::Damage;
  std::shared_ptr<engine::Template> boss;
  std::shared_ptr<ZoneData> next;
  int32_t visits = 0;  // runtime state (kNoTemplate)
  void Describe(engine::FieldVisitor& v) override;
};

class OtherData : public engine::DataAsset {};

/// A file of named sub-assets: one name per line in a ".atlas" file.
class TestAtlas : public engine::Asset, public engine::AssetContainer {
 public:
  std::map<std::string, std::shared_ptr<engine::Asset>> parts;
  std::shared_ptr<engine::Asset> SubAsset(const std::string& name) const override;
};

/// The folder of the test content: tests/fixtures/engine/<name>.
std::string FixtureDir(const std::string& name = "content");

}  // namespace datatest
