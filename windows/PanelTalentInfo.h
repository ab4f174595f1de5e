// The small panel beside a tapped talent: its description, price and claim button.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/DRTalent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace game {

class IAnalysis;
class IApp;
class ITalent;
class IUI;

/// On the talent window's template, hidden until a talent is tapped. The full-screen mask behind
/// it closes it.
class PanelTalentInfo final : public engine::Component {
 public:
  using Action = std::function<void(const cfg::Game::DRTalent&)>;
  static constexpr const char* kSpendText = "Update_talent";
  static constexpr const char* kShopWindow = "UIShop";

  /// Fills the panel with the talent (description, price, the claim button only while the talent
  /// may be claimed, the price white when the diamonds reach it and red otherwise) and shows it,
  /// growing from nothing in 0.2 s.
  void SetInfo(const cfg::Game::DRTalent& talent, std::shared_ptr<engine::Sprite> icon,
               Action action);
  /// The claim button. A talent that may not be claimed now (not Unlocked) takes nothing and
  /// leaves the panel open, logged. With diamonds enough: the spending is reported, the price is
  /// taken, the talent collected, the callback runs and the panel closes. Short of the price the
  /// shop opens and the panel stays.
  void OnClaim();
  /// Stops the opening animation and hides the panel.
  void ClosePanel();

  const cfg::Game::DRTalent* talent() const { return _drTalent ? &*_drTalent : nullptr; }

  void Describe(engine::FieldVisitor& v) override;

  std::shared_ptr<engine::Sprite> redSprite;
  std::shared_ptr<engine::Sprite> greenSprite;
  engine::Ref<engine::GameObject> ArrowUp;
  engine::Ref<engine::GameObject> ArrowDown;
  engine::Ref<engine::Button> maskButton;
  engine::Ref<engine::Button> _btnCliam;
  engine::Ref<engine::Label> _txtDec;
  engine::Ref<engine::Label> _txtProperties;
  engine::Ref<engine::Label> _txtPrice;

 protected:
  void OnCreate() override;

 private:
  void OpenShop();

  std::optional<cfg::Game::DRTalent> _drTalent;
  Action _action;
  IApp* _app = nullptr;
  IAnalysis* _analysis = nullptr;
  ITalent* _talent = nullptr;
  IUI* _ui = nullptr;
  engine::Tween _tween;
};

}  // namespace game
