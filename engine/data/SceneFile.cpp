/*
 * Checks a scene's JSON list of root objects, keeps it as an asset and builds the objects on
 * demand. At start-up it gives SceneManager a probe, which tells whether a scene loads, and a
 * builder, which loads it and calls Build. Create refuses a bad list before an asset exists, so
 * Build works from JSON that passed the check.
 */
#include "engine/data/SceneFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonPath.h"
#include "engine/data/TreeBuilder.h"

namespace engine {
namespace {

std::string ScenePath(const std::string& name) { return "scenes/" + name + ".json"; }

// The initializer runs for its side effect; the value itself is never read.
[[maybe_unused]] const bool kSceneBuilderInstalled = [] {
  // The probe loads (and so checks) the file, so a bad scene file is refused before the
  // current scene is torn down.
  SceneManager::SetProbe([](const std::string& name) {
    return AssetDatabase::Load<SceneFile>(ScenePath(name)) != nullptr;
  });
  SceneManager::SetBuilder([](const std::string& name) {
    auto scene = AssetDatabase::Load<SceneFile>(ScenePath(name));
    if (!scene) return false;
    scene->Build();
    return true;
  });
  return true;
}();

}  // namespace

SceneFile::~SceneFile() = default;

std::shared_ptr<SceneFile> SceneFile::Create(const std::string& path, nlohmann::json roots,
                                             std::vector<std::string>& errors) {
  if (!roots.is_array()) {
    errors.push_back(JsonPath::Message(path, "", "expected a list of root objects"));
    return nullptr;
  }
  // Has to come before roots is moved into the asset below.
  std::vector<std::string> found = TreeBuilder::Check(roots, true, path, AssetRefs::Defer);
  if (!found.empty()) {
    errors.insert(errors.end(), found.begin(), found.end());
    return nullptr;
  }
  std::shared_ptr<SceneFile> s(new SceneFile());
  s->roots_ = std::make_unique<nlohmann::json>(std::move(roots));
  s->SetPath(path);
  return s;
}

std::vector<GameObject*> SceneFile::Build() const {
  std::vector<GameObject*> out;
  // Stays in scope until the return, so that creation hooks wait for the last root.
  CreationBatch batch;
  TreeBuilder builder(TreeBuilder::Options{});
  // A root that yields no object is left out, so positions in the result may differ from those in
  // roots_.
  for (size_t i = 0; i < roots_->size(); ++i)
    if (GameObject* g = builder.CreateTree((*roots_)[i], path(), JsonPath::Index("", i), nullptr))
      out.push_back(g);
  builder.FillFields();
  for (auto& e : builder.errors()) Log::Error(e);
  return out;
}

}  // namespace engine
