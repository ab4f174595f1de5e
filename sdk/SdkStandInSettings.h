// How the local stand-ins of the outside SDKs (ad mediation, attribution) behave, read from the
// SDK settings text "sdk/StandIns.txt" of the content folder.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace game {

/// The behaviour of the ad mediation and attribution stand-ins. The shipped content sets it in
/// "sdk/StandIns.txt" (content/sdk/README.md describes the keys); tests set Current() directly
/// or parse their own text. Back to the defaults with every Engine. Main thread.
struct SdkStandInSettings {
  /// One ad format of the mediation stand-in.
  struct AdUnit {
    /// Seconds one load takes before it is reported.
    double loadDelay = 1.0;
    /// Loads that fail before one succeeds; -1: every load fails.
    int loadFailures = 0;
    int failCode = 204;
    std::string failMessage = "No fill";
    /// Show requests of a loaded ad that fail to display before one displays.
    int displayFailures = 0;
    /// Seconds a full-screen ad runs until it ends by itself (a rewarded ad grants its reward
    /// then).
    double watchSeconds = 3.0;
    /// The viewer closes each full-screen ad before its end: no reward.
    bool closeEarly = false;
    /// The revenue reported with each impression.
    double revenue = 0.002;
  };
  struct Mediation {
    /// Seconds from the SDK's start until it reports that it is initialised.
    double initDelay = 0.5;
    /// The ad network named with each impression.
    std::string network = "StandInNetwork";
    /// Per ad format ("reward", "interstitial", "banner", "appopen"); a format not listed uses
    /// the defaults above.
    std::map<std::string, AdUnit> units;
    const AdUnit& Unit(const std::string& adtype) const;
  };
  struct Attribution {
    /// Seconds from the SDK's start until it reports the install's attribution; below 0 it never
    /// reports.
    double delay = 1.0;
    std::string network = "Organic";
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string installReferrer;
  };

  Mediation mediation;
  Attribution attribution;

  /// The settings in force; change them in place.
  static SdkStandInSettings& Current();
  /// Reads a settings text. Every key is optional; an unknown key or a value of the wrong kind
  /// makes it fail with `error` naming the JSON path.
  static std::optional<SdkStandInSettings> Parse(const std::string& text, std::string& error);
  /// Reads the content folder's "sdk/StandIns.txt" into Current(). Without the file the
  /// defaults stay; a bad file is logged with its problem and the defaults stay.
  static void LoadShipped();
  static constexpr const char* kContentPath = "sdk/StandIns.txt";
};

}  // namespace game
