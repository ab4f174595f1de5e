// The bus payload "FXADLoading": the ad service waits for a rewarded ad.
#pragma once

namespace game {

/// True while the ad service waits for a rewarded ad to become ready, false when the wait ends.
/// Sent on the channel "default" under its own name; nothing listens to it yet.
struct FXADLoading {
  static constexpr const char* kEventName = "FXADLoading";
  bool Show = false;
};

}  // namespace game
