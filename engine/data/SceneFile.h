// A scene as stored in content/scenes/NAME.json: the list of its root objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"

namespace engine {

class GameObject;

/// The checked JSON list of a scene's root objects, each an inline object tree or a template
/// instance (format in content/scenes/README.md). Loaded through the AssetDatabase like any
/// asset; SceneManager::LoadScene("Name") builds "scenes/Name.json" through the builder this
/// library installs at start-up.
class SceneFile final : public Asset {
 public:
  ~SceneFile() override;
  /// Checks `roots` as a template is checked; null with every problem in `errors`.
  static std::shared_ptr<SceneFile> Create(const std::string& path, nlohmann::json roots,
                                           std::vector<std::string>& errors);

  const nlohmann::json& roots() const { return *roots_; }
  /// Builds the root objects into the active scene, creation hooks running once all exist.
  /// Problems (assets that fail to load) are logged; what can be built is built.
  std::vector<GameObject*> Build() const;

 private:
  SceneFile() = default;
  std::unique_ptr<nlohmann::json> roots_;
};

}  // namespace engine
