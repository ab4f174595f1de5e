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

  const std::string& name() const { return name_; }
  bool Matches(const engine::Asset& asset) const { return matches_(asset); }

 private:
  using Test = bool (*)(const engine::Asset&);
  AssetType(std::string name, Test matches) : name_(std::move(name)), matches_(matches) {}

  std::string name_;
  Test matches_;
};

}  // namespace game
