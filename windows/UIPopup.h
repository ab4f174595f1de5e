// The pop-up window: one floating message, shown at a fixed place until its animated text is gone.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/CUIBehaviour.h"
#include "windows/ChildWatch.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

/// Opened by name through the window manager (the run director's CreatePopUp, with the text, a
/// point and a speed). Its template holds the animated text as the root's child; the text's
/// animation removes that child when it ends, and the window closes itself at the end of the
/// first frame in which it has no child any more. A window whose template has no child at all
/// waits for one and never closes by itself. The point is ignored: every pop-up shows at the
/// anchored position (0, 300).
class UIPopup final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIPopup.prefab";
  std::string UIName() const override { return "UIPopup"; }

  UIPopup();
  void Bind(VariableBinder& b) override;

  /// The text of the template; the open message writes the first text among the children.
  engine::Ref<engine::Label> m_PopUpText;

 protected:
  void DoAwake() override;
  void DoDestroy() override;

 private:
  /// The open message with exactly (text, point, speed); any other form is ignored.
  void OnOpen(const engine::MessageArgs& args);
  engine::Routine WatchChildren();

  ChildWatch _watch;
  engine::RoutineHandle _stop;
};

}  // namespace game
