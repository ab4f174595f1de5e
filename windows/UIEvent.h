// The host window of a room event's panel.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/service/EventSubscription.h"
#include "framework/CUIBehaviour.h"
#include "windows/ChildWatch.h"

namespace engine {
class GameObject;
}

namespace game {

struct EventToggle;

/// Opened by the run director's GetEventParent, which then puts a room event's panel under the
/// window's object, after the darkening mask (child 0). While open, the map button can't be
/// pressed; the bus event "EventToggle" hides and shows the panel and the mask (another window
/// or the backpack takes the screen for a while). At the end of every frame the window looks at
/// its children: once a panel has come it watches it, and when only the mask is left it closes.
class UIEvent final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIEvent.prefab";
  std::string UIName() const override { return "UIEvent"; }

  void Bind(VariableBinder& b) override;

  /// The darkening mask behind the panel.
  engine::Ref<engine::GameObject> m_Mask;
  /// The panel being watched; null while the window waits for one.
  engine::GameObject* child() const { return _watch.child.Get(); }

 protected:
  void DoAwake() override;
  void DoDestroy() override;

 private:
  void OnToggle(const EventToggle& toggle);
  engine::Routine Poll();

  ChildWatch _watch;
  engine::RoutineHandle _stop;
  engine::EventSubscription _toggle;
};

}  // namespace game
