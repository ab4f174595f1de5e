/*
 * Handles the two answers of the opt-in scene. Both operations are registered by name and end in
 * Answer, which stores the choice in the run settings and then loads the next scene.
 */
#include "progression/AnalyticsMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "run/Singleton.h"

namespace game {

PD_REGISTER_COMPONENT(AnalyticsMenuManager) {
  using A = AnalyticsMenuManager;
  engine::TypeRegistry::Method<A>("EnableAnalytics", &A::EnableAnalytics);
  engine::TypeRegistry::Method<A>("DontEnableAnalytics", &A::DontEnableAnalytics);
}

void AnalyticsMenuManager::EnableAnalytics() { Answer(true); }

void AnalyticsMenuManager::DontEnableAnalytics() { Answer(false); }

void AnalyticsMenuManager::Answer(bool active) {
  // Without settings the answer is lost with a warning, but the scene change below still runs, so
  // the player isn't held here.
  if (Singleton* settings = Singleton::Instance())
    settings->analyticsActive = active;
  else
    engine::Log::Warn("AnalyticsMenuManager: no run settings to keep the analytics answer in");
  if (!engine::SceneManager::LoadScene(kNextScene))
    engine::Log::Error(std::string("AnalyticsMenuManager: no scene '") + kNextScene + "'");
}

}  // namespace game
