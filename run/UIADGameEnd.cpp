/*
 * Settles a finished run and leads back to the menu. The open message turns the run's facts into
 * `rewardDiamond` and the labels, then the ad or No pays it through Grant. Two separate latches
 * guard the exits: `_granted` limits the payment to once, `_returned` the trip to the menu.
 */
#include "run/UIADGameEnd.h"

#include <algorithm>
#include <any>

#include "app/CommonContentAd.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IPrize.h"
#include "app/IQuest.h"
#include "app/ITalent.h"
#include "app/PlayerNotices.h"
#include "app/RunTypeMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIKit.h"
#include "framework/ExtraTime.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "progression/Options.h"
#include "run/GameManager.h"
#include "run/RunFacts.h"

namespace game {

PD_REGISTER_WINDOW(UIADGameEnd);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIADGameEnd::PrefabPath};
// Diamonds for each floor passed.
constexpr int kDiamondsPerFloor = 2;
// The kind of tip that announces prize tokens.
constexpr int kPrizeTip = 2;
}  // namespace

UIADGameEnd::UIADGameEnd() {
  HandleMessage(engine::UIKit::kOpenMessage,
                [this](const engine::MessageArgs& args) { OnOpen(args); });
}

void UIADGameEnd::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_analysis, "_analysis");
  in(_talent, "_talent");
  in(_prize, "_prize");
  in(_quest, "_quest");
}

void UIADGameEnd::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_Content", m_Content);
  b("m_TxtDuration", m_TxtDuration);
  b("m_TxtDA", m_TxtDA);
  b("m_TxtFloor", m_TxtFloor);
  b("m_TitleFail", m_TitleFail);
  b("m_TitleSuc", m_TitleSuc);
  b("m_TxtPrize", m_TxtPrize);
  b("m_BtnMainMenu", m_BtnMainMenu);
}

void UIADGameEnd::OnOpen(const engine::MessageArgs& args) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a missing or
  // non-integer argument leaves `_id` at 0 and the window opens as a death.
  if (const int* id = args.empty() ? nullptr : std::any_cast<int>(&args[0])) _id = *id;
  if (_app) _app->SaveLifeTime(true);
  const RunFacts facts = RunFacts::Now(_app);
  // A death doesn't count the floor it happened on.
  int floor = facts.floor;
  // A death on floor 5 counts 4 floors, 8 diamonds before the talent; a win there counts 5, so 10.
  // The clamp keeps a death on floor 0 from giving a negative reward.
  if (_id < 1) {
    floor = std::max(facts.floor - 1, 0);
  } else if (_app) {
    _app->SetRunTypeRecord(static_cast<RunTypeMenu>(facts.runType), facts.seconds);
  }
  rewardDiamond = floor * kDiamondsPerFloor;
  if (_quest) _quest->AddQuestLevelCompleted();
  if (m_TitleFail) m_TitleFail->SetActive(_id == 0);
  if (m_TitleSuc) m_TitleSuc->SetActive(_id > 0);
  if (_analysis) {
    if (_id != 0)
      _analysis->LevelSuccess(facts.floor, facts.character, facts.runType, facts.seconds, 1, 0);
    else
      _analysis->LevelFail(facts.floor, facts.character, facts.runType, facts.seconds, 1, 0);
  }
  // Applied before the label is filled and before Grant multiplies, so the window shows the single
  // payout with the talent included.
  if (_talent)
    rewardDiamond =
        _talent->GetTalentValue(cfg::Game::StatsType::Diamond, static_cast<float>(rewardDiamond));
  if (engine::Label* t = m_TxtDuration.Get()) t->text = ExtraTime::FormatHMS_Unit(facts.seconds);
  if (engine::Label* t = m_TxtDA.Get()) t->text = std::to_string(rewardDiamond);
  // Shows the floor reached, not the one counted for the reward: a death on floor 5 reads 5 but
  // pays for 4.
  if (engine::Label* t = m_TxtFloor.Get()) t->text = std::to_string(facts.floor);
  if (engine::Label* t = m_TxtPrize.Get())
    t->text = std::to_string(_prize ? _prize->GetLevelPrizeAmount() : 0);
  // Comes last; the record, the report and the duration label have all used the time held in
  // `facts`.
  if (_app) _app->ClearLifeTime();
}

void UIADGameEnd::DoStart() {
  CUIBehaviour::DoStart();
  GameManager::SetBlockTrue(UIName());
  if (engine::Button* menu = m_BtnMainMenu.Get())
    menu->onClick.AddListener([this] { OnMainMenuClick(); });
  if (CommonContentAd* content = m_Content.Get()) {
    content->InitInfo(UIName(), kPlacement, [this] { Grant(2); });
    content->SetOnNo([this] { Grant(1); });
  }
}

void UIADGameEnd::DoDestroy() {
  GameManager::SetBlockFalse(UIName());
  CUIBehaviour::DoDestroy();
  // A program that is closing has no app service left to go anywhere.
  engine::ServiceCore* core = engine::ServiceCore::Main();
  // Only the two won forms go to the menu from here. After a death, destroying the window leaves
  // the scene alone.
  if ((_id == 1 || _id == 2) && core && core->Get<IApp>()) ReturnToMenu();
}

void UIADGameEnd::Grant(int multi) {
  if (_granted) return;
  _granted = true;
  const int amount = multi * rewardDiamond;
  // The balance is read before AddDiamond runs, so the event carries the amount held before this
  // reward.
  if (_analysis) _analysis->DiamondEvent(amount, _app ? _app->Diamond() : 0, 1, "game_completed");
  if (_app)
    _app->AddDiamond(amount);
  else
    engine::Log::Warn("UIADGameEnd: no app service; the reward of " + std::to_string(amount) +
                      " diamonds is not paid");
  const int tokens = _prize ? _prize->WithdrawLevel(multi) : 0;
  if (tokens >= 1) PlayerNotices::ShowTip(kPrizeTip, PlayerNotices::Amount(tokens));
}

// Closing a won run's window also leads to ReturnToMenu through DoDestroy. Whichever call comes
// first sets `_returned` and the other does nothing; after a death only the call here returns.
void UIADGameEnd::OnMainMenuClick() {
  Close();
  ReturnToMenu();
}

// The flag must be set before Close, or DoDestroy of a won run would start a second departure
// through Options::QuitGame.
void UIADGameEnd::CloseForLeaving() {
  _returned = true;
  Close();
}

void UIADGameEnd::ReturnToMenu() {
  if (_returned) return;
  _returned = true;
  Options::QuitGame(true);
}

}  // namespace game
