// Awaitable scene loading for the task layer.
#pragma once

#include <string>

#include "engine/core/Task.h"

namespace engine {

/// Waits for the next frame, then loads the named scene with SceneManager::LoadScene and
/// completes with its result (false, with a logged error, for a scene the content lacks). The
/// frame of delay lets the caller's frame finish (a window closing, a save) before the old
/// scene's objects are destroyed. The task itself belongs to no scene and survives the load.
Task<bool> LoadSceneAsync(const std::string& name);

}  // namespace engine
