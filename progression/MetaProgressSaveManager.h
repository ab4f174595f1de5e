// The cross-run progress file: the won run variants and every item and enemy ever met.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "items/CharacterName.h"

namespace engine {
class GameObject;
}

namespace game {

class RunType;

/// One per scene that needs it (the menu and the game scene). It is to read the progress file at
/// its first frame and write it on every new discovery or won run; the file is not available
/// yet, so the lists live in memory for the scene. Main thread only.
class MetaProgressSaveManager : public engine::Component {
 public:
  /// One won combination of character, variant and iron-man flag.
  struct RunCompleted {
    /// The asset name of the won RunType.
    std::string runType;
    CharacterName character = CharacterName::Any;
    bool ironMan = false;

    bool operator==(const RunCompleted&) const = default;
  };

  /// Records the object's item key (its display name) as discovered the first time it is met.
  /// Saving the discovered list is not available yet: a new key is logged as kept in memory only
  /// and false is returned; false too for a null object or a key already known. Called for
  /// every item at start-up and every dying enemy.
  bool FindNewItem(engine::GameObject* object);

  /// Whether `character` has won `runType` (by asset name), in iron-man mode when
  /// `mustBeIronMan`. A null variant has never been won.
  bool RunTypeCompleted(const RunType* runType, CharacterName character, bool mustBeIronMan) const;

  /// The won records in the order won.
  std::vector<RunCompleted> runsCompleted;
  /// Item keys of every item and enemy met, each once, in the order first met.
  std::vector<std::string> itemsDiscovered;
};

}  // namespace game
