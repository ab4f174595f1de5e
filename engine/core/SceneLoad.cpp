#include "engine/core/SceneLoad.h"

#include "engine/core/Scene.h"

namespace engine {

Task<bool> LoadSceneAsync(const std::string& name) {
  std::string scene = name;  // the caller's string may be gone by the time the load runs
  co_await NextFrameAsync();
  co_return SceneManager::LoadScene(scene);
}

}  // namespace engine
