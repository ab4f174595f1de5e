// The rewarded placement: one ad unit kept loaded, shown with a reward and a hidden action.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

/// Binds the rewarded ad unit of the configuration. It keeps the unit loaded: a failed load
/// retries after 2, 4, 8, 16, 32 and then every 64 seconds, a close or a failed display loads the
/// next ad at once. The game's actions run one frame after the SDK's callback, on the main
/// thread. Made by ZellMaxManager; main thread.
class ZellRewardedAd {
 public:
  static constexpr const char* adtype = "reward";

  ZellRewardedAd();
  /// Binds the unit, subscribes to its callbacks and starts the first load.
  void Init(const std::string& unitId);
  bool IsRewardedAdReady() const;
  /// Stores both actions (replacing earlier ones) and asks the SDK to show the unit.
  void ShowRewardedAd(std::function<void()> OnRewardedAction,
                      std::function<void()> AdHiddenEventAction);

  const std::string& adUnitId() const { return adUnitId_; }
  int retryAttempt() const { return retryAttempt_; }

 private:
  void Load();

  std::string adUnitId_;
  int retryAttempt_ = 0;
  std::function<void()> onRewardedAdReceivedRewardEventAction_;
  std::function<void()> onRewardedAdHiddenEventAction_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace game
