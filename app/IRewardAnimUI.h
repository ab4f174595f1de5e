// The reward animation service: coins flying to the currency bar.
#pragma once

namespace game {

/// Reached through the service core.
/// TODO(reward animation): the fly-in operations arrive with the service's own work.
class IRewardAnimUI {
 public:
  virtual ~IRewardAnimUI() = default;
};

}  // namespace game
