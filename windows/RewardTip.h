// The reward toast that the shop and daily windows show after a grant.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

/// Announces a reward: kind 0 diamonds, 1 ad tickets, 2 prize tokens, with its text ("x5").
/// TODO(toasts): hand it to the process-wide toast window once that window is built; until
/// then the toast is logged as not available and its text goes to the log.
void ShowRewardTip(int kind, const std::string& info);
/// The same with a picture of its own (a costume's icon).
void ShowRewardTip(const std::shared_ptr<engine::Sprite>& sprite, const std::string& info);

}  // namespace game
