// The host window of the run statistics panel.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/CUIBehaviour.h"
#include "windows/ChildWatch.h"

namespace engine {
class GameObject;
}

namespace game {

/// Opened by the run director's statistics control, which then puts the statistics panel under
/// the window's object. At the end of every frame the window looks at its children: once a panel
/// has come it watches it, and when the window has no child left it closes itself. While open,
/// item clicks are blocked.
class UIGameStats final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIGameStats.prefab";
  std::string UIName() const override { return "UIGameStats"; }

  /// The panel being watched; null while the window waits for one.
  engine::GameObject* child() const { return _watch.child.Get(); }

 protected:
  void DoAwake() override;
  void DoDestroy() override;

 private:
  engine::Routine Poll();

  ChildWatch _watch;
  engine::RoutineHandle _stop;
};

}  // namespace game
