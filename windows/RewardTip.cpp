#include "windows/RewardTip.h"

#include "app/NotAvailable.h"
#include "engine/core/Log.h"

namespace game {

void ShowRewardTip(int kind, const std::string& info) {
  LogNotAvailable("the toast window");
  engine::Log::Info("reward toast " + std::to_string(kind) + ": " + info);
}

void ShowRewardTip(const std::shared_ptr<engine::Sprite>&, const std::string& info) {
  LogNotAvailable("the toast window");
  engine::Log::Info("reward toast: " + info);
}

}  // namespace game
