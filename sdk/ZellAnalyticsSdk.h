// The analytics SDKs' local stand-in: every event becomes one JSON line in a file.
#pragma once

#include <optional>
#include <string>

#include "sdk/ZellData.h"

namespace game {

/// Where the analytics events of the game go: one JSON object per line appended to
/// "analytics.jsonl" in the data folder ({"sdk", "kind", "name", "fields"}). Initialise first;
/// events before it are dropped with a warning. A file that cannot be written is logged once
/// and never stops the game. Main thread.
class ZellAnalyticsSdk {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  /// The mediation service's short name sent with ad events.
  static constexpr const char* kMediationName = "localads";

  static void Initialize(const std::string& buildVersion);
  static bool initialized();
  /// A design event with its custom fields in order (none: no fields).
  static void DesignEvent(const std::string& name, const std::optional<ZellParams>& fields = {});
  /// An ad event: action ("RewardReceived", "Show"), ad type ("RewardedVideo", "Interstitial")
  /// and the placement.
  static void AdEvent(const std::string& action, const std::string& adType,
                      const std::string& placement);
  /// The second analytics SDK's event with its parameters.
  static void SecondEvent(const std::string& name, const ZellParams& parameters);
};

}  // namespace game
