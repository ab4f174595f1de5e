/*
 * Turns a free click, a watched ad, a diamond payment or No into one ReviveEnd call on the run
 * director. The open message chooses the form, the revive handlers check that form, and Answer
 * drops everything after the first result. Item clicks are blocked from DoStart until DoDestroy.
 */
#include "run/UIADRevive.h"

#include <any>

#include "app/CommonContentAd.h"
#include "app/GameConst.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/UseDiamondButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIKit.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "run/RunFacts.h"

namespace game {

PD_REGISTER_WINDOW(UIADRevive);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADRevive::PrefabPath};
}  // namespace

UIADRevive::UIADRevive() {
  HandleMessage(engine::UIKit::kOpenMessage, [this](const engine::MessageArgs& args) {
    // An argument of another type also gives null here, so it is treated like a missing one and
    // `formShown_` stays false.
    const int* form = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
    // Without its integer the message names no form: the window offers no revive of either kind.
    if (!form) {
      engine::Log::Warn("UIADRevive: opened without the integer of its form; ignored");
      return;
    }
    OnOpen(*form);
  });
}

void UIADRevive::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_analysis, "_analysis");
  in(_app, "_app");
}

void UIADRevive::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Content", m_Content);
  b("m_TxtTimes", m_TxtTimes);
  b("m_BtnDA", m_BtnDA);
  b("m_ADRevive", m_ADRevive);
  b("m_FreeRevive", m_FreeRevive);
  b("m_BtnFree", m_BtnFree);
}

void UIADRevive::OnOpen(int form) {
  formShown_ = true;
  freeForm = form == 1;
  if (m_ADRevive) m_ADRevive->SetActive(form == 0);
  if (m_FreeRevive) m_FreeRevive->SetActive(form == 1);
  // The last argument is true for the paid offer and false for the free one.
  if (_analysis) {
    const RunFacts facts = RunFacts::Now(_app);
    _analysis->LevelRevive(facts.floor, facts.character, facts.runType, facts.seconds, form != 1);
  }
}

void UIADRevive::DoStart() {
  CUIBehaviour::DoStart();
  GameManager::SetBlockTrue(UIName());
  if (engine::Label* times = m_TxtTimes.Get()) {
    const GameManager* gm = GameManager::Instance.Get();
    const Player* player = gm ? gm->player.Get() : nullptr;
    // The label's own text serves as the format, and the replacement uses up its "{0}". A second
    // pass would find nothing to replace, so the count is filled in once, at start. Without a
    // player it reads 0.
    times->text =
        engine::ReplaceAll(times->text, "{0}", std::to_string(player ? player->ReviveTimes : 0));
  }
  if (UseDiamondButton* pay = m_BtnDA.Get())
    pay->InitInfo(GameConst::DA_COST_REVIVE, [this] { OnDiamondSuccess(); });
  if (CommonContentAd* content = m_Content.Get()) {
    content->InitInfo(UIName(), kPlacement, [this] { OnAdSuccess(); });
    content->SetOnNo([this] { OnNoClick(); });
  }
  if (engine::Button* free = m_BtnFree.Get()) free->onClick.AddListener([this] { OnFreeClick(); });
}

void UIADRevive::DoDestroy() {
  GameManager::SetBlockFalse(UIName());
  CUIBehaviour::DoDestroy();
}

void UIADRevive::OnFreeClick() {
  // `freeForm` alone would not do in PaidOffered, where its initial false looks like the paid
  // form; `formShown_` tells a real paid form from a window whose open message was ignored.
  if (!formShown_ || !freeForm) {
    engine::Log::Warn("UIADRevive: only the free form offers a free revive");
    return;
  }
  Close();
  Answer(true, false);
}

bool UIADRevive::PaidOffered() {
  if (formShown_ && !freeForm) return true;
  engine::Log::Warn("UIADRevive: only the paid form offers a paid revive");
  return false;
}

void UIADRevive::OnAdSuccess() {
  if (PaidOffered()) Answer(false, true);
}

// The form is checked before the report, so a refused payment callback sends no event and leaves
// the window open.
void UIADRevive::OnDiamondSuccess() {
  if (!PaidOffered()) return;
  if (_analysis)
    _analysis->DiamondEvent(GameConst::DA_COST_REVIVE, _app ? _app->Diamond() : 0, 2,
                            "Diamond_Revive");
  Close();
  Answer(false, true);
}

// Has no form check, unlike the revive handlers: a window that was opened without a form can still
// be declined, which gives the run director its answer.
void UIADRevive::OnNoClick() { Answer(false, false); }

// The latch is set before ReviveEnd, so a further callback arriving during that call can't answer
// again. An ad reward followed by No, for example, reports only (false, true).
void UIADRevive::Answer(bool freeRevive, bool revive) {
  if (answered) return;
  answered = true;
  if (GameManager* gm = GameManager::Instance.Get())
    gm->ReviveEnd(freeRevive, revive);
  else
    engine::Log::Warn("UIADRevive: no run director takes the answer");
}

}  // namespace game
