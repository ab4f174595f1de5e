// The ad mediation part of the publisher SDK: starts the mediation SDK, owns the placements.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ZellAppOpenAd.h"
#include "sdk/ZellBannerAd.h"
#include "sdk/ZellInterstitialAd.h"
#include "sdk/ZellRewardedAd.h"

namespace game {

struct AdError;
struct AdImpression;

/// The four placements exist from the first use, but are bound to their units only when the
/// mediation SDK reports its start; until then every readiness test is false. One per running
/// engine; main thread.
class ZellMaxManager {
 public:
  /// The mediation service's short name sent as "mediationType".
  static constexpr const char* kMediationType = "localads";

  static ZellMaxManager& Instance();

  /// Starts the mediation SDK; once it reports its start, binds the placements whose unit id is
  /// not empty (rewarded, interstitial, banner at `pos`, app-open) and calls `finishCallback`
  /// with "finish".
  void Init(const std::string& maxKey, const std::string& rid, const std::string& iid,
            const std::string& bid, const std::string& oid, int pos, bool debug,
            std::function<void(const std::string&)> finishCallback);

  /// The gap before the next load after `retryAttempt` failures in a row: 2^min(6, attempt) s.
  static double RetryDelay(int retryAttempt);
  static void LogAdLoad(const std::string& adtype, const std::string& unitId);
  static void LogAdLoadFail(const std::string& adtype, const std::string& unitId,
                            const AdError& info);
  static void LogAdShow(const std::string& adtype, const std::string& unitId,
                        const AdImpression& adInfo);
  /// The load-failure handler every placement shares: logs the failure, counts it in
  /// `retryAttempt` and calls `load` again after RetryDelay, unless `life` has ended by then.
  /// `unitId` and `retryAttempt` belong to the placement, which outlives its handlers.
  static std::function<void(const std::string&, const AdError&)> RetryOnLoadFail(
      const char* adtype, const std::string& unitId, int& retryAttempt, std::weak_ptr<void> life,
      std::function<void()> load);

  ZellBannerAd zellBannerAd;
  ZellRewardedAd zellRewardedAd;
  ZellInterstitialAd zellInterstitialAd;
  ZellAppOpenAd zellAppOpenAd;
};

}  // namespace game
