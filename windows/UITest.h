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

class IApp;

/// Opened by the game bootstrap when the global configuration table's test mode is set; closed by
/// its close button. Its switch turns the cheat on and off and names its state on its label; the
/// next-day button moves the app clock one day on and starts a new quest day; the diamond button
/// gives 100 diamonds.
class UITest final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UITest.prefab";
  std::string UIName() const override { return "UITest"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// The switch's label for a cheat that is on or off: "金手指（开）" or "金手指（关）".
  static std::string SwitchLabel(bool on);

  engine::Ref<engine::GameObject> m_Mask;
  /// The cheat switch; its label is the first text among its children.
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::Button> m_NextDay;
  engine::Ref<engine::Button> m_AddDiamond;
  engine::Ref<engine::Button> m_Close;

 protected:
  void DoAwake() override;
  void DoStart() override;

 private:
  void FlipTestMode();
  void Relabel();
  void NextDay();
  void AddDiamond();

  IApp* _app = nullptr;
};

}  // namespace game
