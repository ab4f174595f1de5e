// Named scenes: the active scene, loading by name, and the objects that survive loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct SceneInfo {
  int handle = 0;
  std::string name;
};

/// Scenes are built by a builder that the data library installs (it reads
/// content/scenes/NAME.json). Loading a scene destroys every object of the previous scenes except
/// those marked to survive scene loads, then builds the new one, which becomes the active scene.
/// New objects go into the active scene.
class SceneManager {
 public:
  /// Special handle of the scene that holds objects surviving scene loads.
  static constexpr int kSurvivorScene = -1;

  static const SceneInfo& ActiveScene();
  /// Loads at once. Returns false (and changes nothing) when the builder knows no such scene.
  static bool LoadScene(const std::string& name);
  /// Makes an empty scene with this name the active one, destroying the previous scene's objects.
  static void LoadEmptyScene(const std::string& name);
  static std::vector<GameObject*> RootObjects(int sceneHandle);
  /// Whether LoadScene(name) would find the scene: a builder is installed and knows the name.
  static bool CanLoad(const std::string& name);

  /// Builds the named scene's objects into the (already active) new scene; false when unknown.
  using Builder = std::function<bool(const std::string& name)>;
  static void SetBuilder(Builder builder);
  /// Whether the builder can build this scene (without building it).
  using Probe = std::function<bool(const std::string& name)>;
  static void SetProbe(Probe probe);

 private:
  friend class Engine;
  static void Reset();
};

}  // namespace engine
