// The interstitial placement: one ad unit kept loaded, shown with a hidden action.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

/// As ZellRewardedAd, without a reward and without revenue to the uploaders. Made by
/// ZellMaxManager; main thread.
class ZellInterstitialAd {
 public:
  static constexpr const char* adtype = "interstitial";

  void Init(const std::string& unitId);
  bool IsInterstitialReady() const;
  /// Stores the hidden action (replacing an earlier one) and asks the SDK to show the unit.
  void ShowInterstitial(std::function<void()> a1);

  const std::string& adUnitId() const { return adUnitId_; }
  int retryAttempt() const { return retryAttempt_; }

 private:
  void Load();

  std::string adUnitId_;
  int retryAttempt_ = 0;
  std::function<void()> onInterstitialHiddenEventAction_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace game
