// Attribution: starts the attribution SDK, keeps, saves and reports its result.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/ZellAdjustInfo.h"

namespace game {

/// The attribution part of the publisher SDK. A result of the attribution SDK is kept in info(),
/// saved in the engine preference "ZELL_SDK_ADJUSTINFO", reported as the event "attr_on" and
/// published (ZellMain::AdjustInfoFinish); at each start the saved record is restored and
/// published without an event. One per running engine; main thread.
class ZellAdjustManager {
 public:
  static constexpr const char* SAVE_ADJUST_KEY = "ZELL_SDK_ADJUSTINFO";
  /// The attribution provider's short name and its integration's label, sent with "attr_on".
  static constexpr const char* kAttrName = "attribution";
  static constexpr const char* kAttrVersion = "standin-1";

  static ZellAdjustManager& Instance();

  /// Starts the attribution SDK and calls `nextOne` with 0 at once, without waiting for a result.
  void start(const std::string& name, const std::string& adjustAppkey, bool debug,
             const std::function<void(int)>& nextOne);
  /// Restores the saved record, if any, and publishes it. No event.
  void ReadOldInfo();
  /// Writes info() to the preference and flushes the preferences.
  void SaveInfo();
  const std::optional<ZellAdjustInfo>& info() const { return info_; }

  /// The attribution SDK's result, on the main thread: keep, save, report, publish.
  void OnAttributionChanged(const std::string& adid, const std::string& network,
                            const std::string& campaign, const std::string& adgroup,
                            const std::string& creative, const std::string& installReferrer);

 private:
  std::optional<ZellAdjustInfo> info_;
};

}  // namespace game
