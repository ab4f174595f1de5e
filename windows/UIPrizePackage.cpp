/*
 * Shows the token progress and lets the player claim the token character. Starting the window
 * writes the count and then decides once whether the character can be had; the main button acts on
 * that stored decision, not on a new count. Both buttons give their answer before closing, so an
 * awaiting caller can tell them apart.
 */
#include "windows/UIPrizePackage.h"

#include <algorithm>
#include <any>

#include "app/GameConst.h"
#include "app/IAnalysis.h"
#include "app/IPrize.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/render/ParticleSystem.h"
#include "engine/service/Injector.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "progression/MenuManager.h"
#include "windows/UIPrizeShop.h"

namespace game {

PD_REGISTER_WINDOW(UIPrizePackage);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIPrizePackage::PrefabPath};
constexpr const char* kObtained = "Obtained";
constexpr const char* kUnlockEvent = "RoleUnlock_2";
constexpr int32_t kTokenCharacter = 1;
constexpr int32_t kTokenCostume = 0;
}  // namespace

engine::Task<int32_t> UIPrizePackage::OpenSync() {
  // Opens with no arguments; the 0 is the answer when the window can't open, the same value as a
  // plain close.
  return UIAnswerWindow<int32_t>::OpenSync<UIPrizePackage>({}, 0);
}

void UIPrizePackage::Inject(engine::Injector& in) {
  UIAnswerWindow<int32_t>::Inject(in);
  in(_ui, "_ui");
  in(_prize, "_prize");
  in(_analysis, "_analysis");
}

void UIPrizePackage::Bind(VariableBinder& b) {
  UIAnswerWindow<int32_t>::Bind(b);
  b("m_BtnMain", m_BtnMain);
  b("m_BtnClose", m_BtnClose);
  b("m_TxtAmout", m_TxtAmout);
  b("m_ConfettiBlastRainbow", m_ConfettiBlastRainbow);
}

void UIPrizePackage::DoAwake() {
  UIAnswerWindow<int32_t>::DoAwake();
  if (m_BtnMain) m_BtnMain->onClick.AddListener([this] { OnClick(); });
  if (m_BtnClose) m_BtnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void UIPrizePackage::DoStart() {
  UIAnswerWindow<int32_t>::DoStart();
  const int32_t cost = GameConst::TOTE_UNLOCK_PRIZE_COST;
  const int32_t held = _prize ? _prize->GetPrizeAmount() : 0;
  // The held count is capped at the cost: with a cost of 30, 12 tokens show "12/30" and 42 show
  // "30/30". CheckUnlock must run afterwards because it may replace this text.
  if (m_TxtAmout)
    m_TxtAmout->text = std::to_string(std::min(held, cost)) + "/" + std::to_string(cost);
  CheckUnlock();
}

void UIPrizePackage::CheckUnlock() {
  const bool unlocked = _prize && _prize->IsSkinUnlock(GameConst::Tote1LockKey);
  // The comparison means "at least the cost": 29 tokens fail and 30 pass. An already unlocked
  // character gives false, so a newly opened window can't exchange tokens for it again. Without a
  // prize service both flags are false and the count stays visible.
  _canGain =
      _prize && !unlocked && _prize->GetPrizeAmount() > GameConst::TOTE_UNLOCK_PRIZE_COST - 1;
  if (_canGain && m_ConfettiBlastRainbow) m_ConfettiBlastRainbow->Play();
  if ((_canGain || unlocked) && m_TxtAmout) m_TxtAmout->text = kObtained;
}

void UIPrizePackage::OnCloseClick() {
  Answer(0);
  Close();
}

void UIPrizePackage::OnClick() {
  Answer(1);
  Close();
  if (!_canGain) {
    if (_ui) _ui->OpenUI<UIPrizeShop>({std::any(true)});
    return;
  }
  if (_analysis) _analysis->CustomEvent(kUnlockEvent);
  if (_prize) _prize->TryExchange(GameConst::Tote1LockKey, GameConst::TOTE_UNLOCK_PRIZE_COST, true);
  // The run can start only through the title's MenuManager. The exchange has been requested by
  // now, so a missing title costs just the immediate start.
  if (MenuManager* title = engine::World::FindObjectOfType<MenuManager>())
    title->LoadGame(kTokenCharacter, kTokenCostume);
  else
    engine::Log::Warn(
        "UIPrizePackage: no title screen; the run with the unlocked character "
        "starts from the title's play button");
}

}  // namespace game
