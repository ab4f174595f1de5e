/*
 * Announces a reward as a toast: a kind goes through PlayerNotices, a sprite straight to the toast
 * window, or to the log when there is none.
 */
#include "windows/RewardTip.h"

#include "app/PlayerNotices.h"
#include "engine/core/Log.h"
#include "windows/UIPopTip.h"

namespace game {

void ShowRewardTip(int kind, const std::string& info) { PlayerNotices::ShowTip(kind, info); }

void ShowRewardTip(const std::shared_ptr<engine::Sprite>& sprite, const std::string& info) {
  if (UIPopTip* tips = UIPopTip::Inst()) {
    tips->ShowTip(sprite, info);
    return;
  }
  engine::Log::Info("reward tip (no toast window): " + info);
}

}  // namespace game
