// The developer test window: a switch for the damage cheat, shown at start in test builds.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

/// Opened by the game bootstrap when the global configuration table's test mode is set; closed by
/// its close button. Its switch turns the cheat on and off and names its state on its label.
class UITest final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UITest.prefab";
  std::string UIName() const override { return "UITest"; }

  void Bind(VariableBinder& b) override;

  /// The switch's label for a cheat that is on or off: "金手指（开）" or "金手指（关）".
  static std::string SwitchLabel(bool on);

  engine::Ref<engine::GameObject> m_Mask;
  /// The cheat switch; its label is the first text among its children.
  engine::Ref<engine::Button> m_Button;
  // TODO(developer window): m_NextDay (advance the clock and the quest day) and m_AddDiamond (100
  // diamonds) wait on the time helpers and the quest and app services.
  engine::Ref<engine::Button> m_Close;

 protected:
  void DoAwake() override;
  void DoStart() override;

 private:
  void FlipTestMode();
  void Relabel();
};

}  // namespace game
