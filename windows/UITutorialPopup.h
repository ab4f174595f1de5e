// The talent tree's tutorial message: a box that slides up into view over a full-screen mask.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

/// Opened by the talent window while the talent hand guide is at step 1. Any message whose first
/// argument is a text sets the message; at its first frame the box starts at anchored y 1500 and
/// moves to y 250 in 0.5 s; a tap on the mask closes the window.
class UITutorialPopup final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UITutorialPopup.prefab";
  std::string UIName() const override { return "UITutorialPopup"; }

  void Bind(VariableBinder& b) override;

  engine::Ref<engine::Label> m_PopUpText;
  engine::Ref<engine::Button> m_mask;
  engine::Ref<engine::RectTransform> m_PopUpMessage;

 protected:
  void DoAwake() override;
  void DoStart() override;
  void OnMessage(const std::string& name, const engine::MessageArgs& args) override;
};

}  // namespace game
