// A tree of objects with their components and field values, stored as JSON in content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"

namespace engine {

/// A template asset: the checked JSON tree of one root object (format in content/README.md).
/// Loaded and shared through the AssetDatabase; Instantiate builds objects from it. A template
/// is checked completely when it is made: every key, component type, field value, reference
/// inside the tree and nested template. Asset references are only checked to be paths; they
/// load when the template is instantiated (and in the content check), so templates may refer
/// to each other freely.
class Template final : public Asset {
 public:
  ~Template() override;
  /// Checks `root` and makes the template, or returns null with every problem in `errors`.
  /// `path` names the file in messages and becomes the asset's path. The check builds the tree
  /// once (and destroys it before any hook runs), so an Engine must be running.
  static std::shared_ptr<Template> Create(const std::string& path, nlohmann::json root,
                                          std::vector<std::string>& errors);

  const nlohmann::json& root() const { return *root_; }
  /// The root object's name ("GameObject" when the file gives none).
  const std::string& name() const { return name_; }

 private:
  Template() = default;
  std::unique_ptr<nlohmann::json> root_;
  std::string name_;
};

}  // namespace engine
