// The window that announces a newly open run variant and offers a fresh run.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/UIAnswerWindow.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

/// Opened through OpenSync by the menu's unlock check; not blocking. Yes answers true, deletes
/// the run of slot 0, closes and starts a new game from the title; no answers false and closes.
/// A window closed any other way answers false.
class UIRunTypeUnlock final : public UIAnswerWindow<bool> {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIRunTypeUnlock.prefab";
  std::string UIName() const override { return "UIRunTypeUnlock"; }

  UIRunTypeUnlock();
  void Bind(VariableBinder& b) override;

  /// Opens the window and awaits its answer; false when it could not open.
  static engine::Task<bool> OpenSync();

  void OnYesClick();
  void OnNoClick();

  /// The template's animated box; not driven here.
  engine::Ref<engine::GameObject> m_EventBoxAnimation;
  engine::Ref<engine::Button> m_YesButton;
  engine::Ref<engine::Button> m_NoButton;
  engine::Ref<engine::Label> m_Message;

 protected:
  void DoAwake() override;
};

}  // namespace game
