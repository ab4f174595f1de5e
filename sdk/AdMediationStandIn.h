// The ad mediation SDK's local stand-in: ad units that load after a delay and show a test ad.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace game {

/// What the mediation SDK reports with an impression.
struct AdImpression {
  std::string unitId;
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

/// The callbacks of one ad unit, as the SDK calls them (each may be empty).
struct AdUnitListener {
  std::function<void(const std::string& unitId)> onLoaded;
  std::function<void(const std::string& unitId, const AdError&)> onLoadFailed;
  std::function<void(const std::string& unitId, const AdImpression&)> onDisplayed;
  std::function<void(const std::string& unitId, const AdError&)> onDisplayFailed;
  std::function<void(const std::string& unitId)> onClicked;
  std::function<void(const std::string& unitId, const AdImpression&)> onRevenuePaid;
  std::function<void(const std::string& unitId)> onHidden;
  std::function<void(const std::string& unitId)> onRewardReceived;
};

/// Stands in for the outside ad mediation SDK, with the calls the publisher SDK makes. Every
/// timing and outcome comes from SdkStandInSettings::Current().mediation at the moment of the
/// call (per ad format): a load is reported after its delay, as loaded or failed; a shown
/// full-screen ad displays (or fails to), runs for its watch time and ends with its reward (a
/// rewarded unit) and hidden, or is closed early (by the settings or CloseShowingAd) with hidden
/// only. Callbacks come on the main thread, from the stand-in's own timers, never inside the call
/// that caused them. One per running engine; main thread.
class AdMediationStandIn {
 public:
  static AdMediationStandIn& Instance();

  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  void SetVerboseLogging(bool verbose) { verbose_ = verbose; }
  /// Starts the SDK; `onInitialized` runs once after the settings' initialisation delay.
  void InitializeSdk(std::function<void()> onInitialized);
  bool IsInitialized() const { return initialized_; }
  /// The stand-in has no debugger: logs that it would open.
  void ShowMediationDebugger();

  /// Binds the listener of a unit of the given format ("reward", "interstitial", "banner",
  /// "appopen"), replacing an earlier one.
  void SetListener(const std::string& unitId, const std::string& adtype, AdUnitListener listener);
  /// Starts a load of the unit; a load under way or an ad already loaded makes this do nothing.
  void LoadAd(const std::string& unitId);
  bool IsReady(const std::string& unitId) const;
  /// Shows the unit's loaded full-screen ad. Without one it reports a display failure.
  void ShowAd(const std::string& unitId);

  /// Creates the banner of the unit at a position code with a background colour; it loads by
  /// itself.
  void CreateBanner(const std::string& unitId, int position, uint32_t backgroundRgba);
  void ShowBanner(const std::string& unitId);
  void HideBanner(const std::string& unitId);
  bool IsBannerShown(const std::string& unitId) const;

  /// The unit whose full-screen ad is on screen; empty when none is.
  const std::string& showingUnit() const { return showing_; }
  /// The format of the ad on screen ("reward", "interstitial", "appopen"); empty when none is.
  std::string showingAdType() const;
  /// Game seconds until the ad on screen ends by itself; 0 when none is on screen.
  double showingSecondsLeft() const;
  /// The viewer closes the ad on screen now: hidden without a reward. Nothing without one.
  void CloseShowingAd();
  /// Loads asked of the unit so far (tests read the retry pattern from it).
  int loadRequests(const std::string& unitId) const;

 private:
  struct Unit {
    std::string adtype;
    AdUnitListener listener;
    bool loading = false;
    bool loaded = false;
    int loadFailuresSeen = 0;
    int displayFailuresSeen = 0;
    int loadRequests = 0;
    bool bannerShown = false;
    int position = 0;
    uint32_t background = 0;
  };
  void FinishLoad(const std::string& unitId);
  void EndShow(std::string unitId, uint64_t show, bool watchedToEnd);

  std::map<std::string, Unit> units_;
  std::string sdkKey_;
  bool verbose_ = false;
  bool initialized_ = false;
  std::string showing_;
  double showingEndsAt_ = 0;
  uint64_t showCount_ = 0;
};

}  // namespace game
