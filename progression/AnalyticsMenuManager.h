// The opt-in scene that asks whether the game may send analytics.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// On a root object of the opt-in scene; its two buttons call the operations. Either answer is
/// kept in the run settings (`Singleton::analyticsActive`, unchanged when there are none) and
/// moves on to the scene "Early Access".
class AnalyticsMenuManager : public engine::Component {
 public:
  static constexpr const char* kNextScene = "Early Access";

  void EnableAnalytics();
  void DontEnableAnalytics();

 private:
  static void Answer(bool active);
};

}  // namespace game
