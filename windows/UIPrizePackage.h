// The prize package window: the progress towards the token character and its unlock.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/UIAnswerWindow.h"

namespace engine {
class Button;
class Label;
class ParticleSystem;
}  // namespace engine

namespace game {

class IAnalysis;
class IPrize;
class IUI;

/// Opened by the title's prize button and, awaited, by the prompts after a run (by name from
/// below the window classes). It shows the prize tokens held out of the 30 the token character
/// costs, or "Obtained" (with confetti when the character can be had now). Answers 0 when closed
/// with its close button, 1 when its main button was pressed; the main button then either
/// exchanges the tokens for the character and starts a run with it (character 1, costume 0,
/// through the title) or, when the character can't be had, opens the prize-token shop.
class UIPrizePackage final : public UIAnswerWindow<int32_t> {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIPrizePackage.prefab";
  std::string UIName() const override { return "UIPrizePackage"; }

  UIPrizePackage() : UIAnswerWindow<int32_t>(0) {}
  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// Opens the window and awaits its answer; 0 when it could not open.
  static engine::Task<int32_t> OpenSync();

  void OnClick();
  void OnCloseClick();
  bool canGain() const { return _canGain; }

  engine::Ref<engine::Button> m_BtnMain;
  engine::Ref<engine::Button> m_BtnClose;
  engine::Ref<engine::Label> m_TxtAmout;
  engine::Ref<engine::ParticleSystem> m_ConfettiBlastRainbow;

 protected:
  void DoAwake() override;
  void DoStart() override;

 private:
  void CheckUnlock();

  IUI* _ui = nullptr;
  IPrize* _prize = nullptr;
  IAnalysis* _analysis = nullptr;
  bool _canGain = false;
};

}  // namespace game
