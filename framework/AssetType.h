// The asset type that the non-generic loads of the asset kit are given.
#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/data/TypeLabel.h"

namespace game {

/// Stands for a C++ asset class at run time: a readable name for messages and a test that an
/// asset is of that class or derives from it (AssetType::Of<engine::Asset>() accepts any asset).
/// A plain value; copy freely.
class AssetType {
 public:
  template <class T>
  static AssetType Of() {
    return AssetType(engine::TypeLabel(typeid(T)),
                     [](const engine::Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; });
  }

  const std::string& name() const { return m_name; }
  bool Matches(const engine::Asset& asset) const { return m_matches(asset); }

 private:
  using Test = bool (*)(const engine::Asset&);
  AssetType(std::string name, Test matches) : m_name(std::move(name)), m_matches(matches) {}

  std::string m_name;
  Test m_matches;
};

}  // namespace game
