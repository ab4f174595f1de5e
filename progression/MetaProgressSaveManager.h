// The cross-run progress file: the won run variants and every item and enemy ever met.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

/// One per scene that needs it (the menu and the game scene); each reads the progress file at
/// its first frame and writes it on every new discovery or won run. Main thread only.
class MetaProgressSaveManager : public engine::Component {
 public:
  /// Records the object's item key (its display name) as discovered the first time it is met
  /// and saves the discovered list. Called for every item at start-up and every dying enemy.
  void FindNewItem(engine::GameObject* object);

  /// Item keys of every item and enemy met, each once, in the order first met.
  std::vector<std::string> itemsDiscovered;
};

}  // namespace game
