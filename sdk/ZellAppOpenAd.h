// The app-open placement: one ad unit kept loaded, with its own readiness flag.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

/// As ZellInterstitialAd, but ready only by its own flag (set when an ad has loaded, cleared
/// when one closes or fails to display), and a show request while not ready logs an error and
/// keeps no action. Made by ZellMaxManager; main thread.
class ZellAppOpenAd {
 public:
  static constexpr const char* adtype = "appopen";

  void Init(const std::string& unitId);
  bool IsAppOpenAdReady() const { return appOpenReady_; }
  void ShowAppOpenAd(std::function<void()> action);

  const std::string& adUnitId() const { return adUnitId_; }
  bool hasPendingAction() const { return static_cast<bool>(onAdHiddenEventAction_); }

 private:
  void Load();

  std::string adUnitId_;
  int retryAttempt_ = 0;
  bool appOpenReady_ = false;
  std::function<void()> onAdHiddenEventAction_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace game
