// The reward toast that the shop and daily windows show after a grant.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

/// Announces a reward on the toast window: kind 0 diamonds, 1 ad tickets, 2 prize tokens, with
/// its text ("x5"). Without a toast window the tip is logged and goes unseen.
void ShowRewardTip(int kind, const std::string& info);
/// The same with a picture of its own (a costume's icon).
void ShowRewardTip(const std::shared_ptr<engine::Sprite>& sprite, const std::string& info);

}  // namespace game
