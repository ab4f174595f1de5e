// The ad service: the one door through which the game reaches advertising.
#pragma once

#include <string>

#include "app/NotAvailable.h"

namespace game {

/// What the game and the windows ask of the ad service, reached through the service core.
/// TODO(ads): IsRewardShown, the readiness tests, ShowRewardAd, the retried interstitial, the
/// banner and SkipInstAD arrive with the ad service's own work.
class IAD {
 public:
  virtual ~IAD() = default;
  /// Shows a full-screen ad for the placement.
  /// TODO(ads): pure once the ad service is built.
  virtual void ShowInterstitialAD(const std::string& placement) {
    (void)placement;
    LogNotAvailable("the interstitial ad");
  }
};

}  // namespace game
