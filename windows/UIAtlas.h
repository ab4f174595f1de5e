// The host window of the collection atlas.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

/// Opened by the run director's atlas button by its window name ("UIAtlas"); its template carries
/// the atlas panel (ItemAtlas). Blocking while it exists: its name stands in the run director's
/// click-block list from its creation to its destruction. It closes itself at the end of the
/// first frame in which it has no child left, that is once the atlas has destroyed itself.
class UIAtlas final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIAtlas.prefab";
  std::string UIName() const override { return "UIAtlas"; }

  /// Gives the window that holds `atlasObject` a UIAtlas behaviour when it was opened without
  /// one (by name from below the windows); does nothing when it has a behaviour or no host.
  static void AttachTo(engine::GameObject* atlasObject);

 protected:
  void DoAwake() override;
  void DoDestroy() override;

 private:
  engine::Routine WatchChildren();
};

}  // namespace game
