/*
 * Swaps the single active scene by name: a load destroys the objects that don't survive, gives the
 * new scene a fresh handle, then lets the installed builder fill it. The state sits in one
 * function-local static, reached through S().
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct SceneState {
  SceneInfo active{1, "Untitled"};
  int nextHandle = 2;
  SceneManager::Builder builder;
  SceneManager::Probe probe;
};
SceneState& S() {
  static SceneState s;
  return s;
}

// Only roots are tested, so a child's own survivesSceneLoads flag has no say here.
void DestroyNonSurvivors() {
  for (GameObject* g : World::Get().Objects())
    if (!g->IsDestroyed() && !g->transform()->parent() && !g->survivesSceneLoads()) Destroy(g);
}
}  // namespace

const SceneInfo& SceneManager::ActiveScene() { return S().active; }

// Builder and probe are copied out first because the fresh SceneState would drop them; handles
// restart at 2.
void SceneManager::Reset() {
  Builder b = S().builder;
  Probe p = S().probe;
  S() = SceneState{};
  S().builder = std::move(b);
  S().probe = std::move(p);
}

void SceneManager::SetBuilder(Builder builder) { S().builder = std::move(builder); }
void SceneManager::SetProbe(Probe probe) { S().probe = std::move(probe); }

void SceneManager::LoadEmptyScene(const std::string& name) {
  DestroyNonSurvivors();
  S().active = {S().nextHandle++, name};
}

// Without a probe, any name passes once a builder is set.
bool SceneManager::CanLoad(const std::string& name) {
  auto& s = S();
  return s.builder && (!s.probe || s.probe(name));
}

bool SceneManager::LoadScene(const std::string& name) {
  auto& s = S();
  if (!CanLoad(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the content");
    return false;
  }
  // The new scene must be active before the builder runs, since new objects join the active scene.
  LoadEmptyScene(name);
  if (!s.builder(name)) {
    Log::Error("Scene '" + name + "' failed to build");
    return false;
  }
  return true;
}

std::vector<GameObject*> SceneManager::RootObjects(int sceneHandle) {
  std::vector<GameObject*> out;
  for (GameObject* g : World::Get().Objects())
    if (!g->IsDestroyed() && !g->transform()->parent() && g->scene() == sceneHandle)
      out.push_back(g);
  return out;
}

}  // namespace engine
