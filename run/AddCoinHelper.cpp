/*
 * Settles how an ad's gold is paid in two stages: the constructor records the player's state, and
 * OnAdSuc later chooses the payment from that record rather than from the state at that time.
 */
#include "run/AddCoinHelper.h"

#include <string>

#include "app/GameConst.h"
#include "backpack/GridSquare.h"
#include "dungeon/EventButton.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "run/GameManager.h"

namespace game {

namespace {
std::string GoldText() {
  return engine::ReplaceAll("Get gold*{0}", "{0}", std::to_string(GameConst::GoldFactor));
}
}  // namespace

// _hadEventButton remembers that an option was given even after the reference to it has become
// empty.
AddCoinHelper::AddCoinHelper(EventButton* eventButton)
    : _eventButton(eventButton), _hadEventButton(eventButton != nullptr) {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  goldNum = gm->GetCurrentGold();
  GridSquare* cell = gm->HasSpacePackGrid();
  _spaceGrid = cell != nullptr;
  _gridSquare = cell;
}

bool AddCoinHelper::ShowNoneRewardGoldTip() const {
  return goldNum < 1 && !_spaceGrid && _hadEventButton;
}

void AddCoinHelper::OnAdSuc() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) {
    engine::Log::Warn("AddCoinHelper: no run director; the ad's gold is not paid");
    return;
  }
  // Tests the recorded amount: a player who held 1 gold at the start and has since spent it is
  // still paid this way.
  if (goldNum >= 1) {
    gm->ChangeGold(GameConst::GoldFactor);
    gm->CreatePopUp(GoldText());
  } else if (_spaceGrid && _gridSquare) {
    // Reached only if the recorded cell still exists; otherwise the later branches decide.
    gm->AddGoldToPack(GameConst::GoldFactor, _gridSquare.Get());
    gm->CreatePopUp(GoldText());
  } else if (_hadEventButton) {
    // The option is gone with its panel: nothing is left to play.
    if (EventButton* option = _eventButton.Get()) option->DirectPerfromEffect(false);
    gm->CreatePopUp("get rewarded");
  } else {
    gm->ChangeGold(GameConst::GoldFactor);
    gm->CreatePopUp(GoldText());
  }
}

}  // namespace game
