// The privacy hooks of the ad mediation SDK.
#pragma once

namespace game {

/// Called before the mediation SDK starts; the game sets no data processing or tracking
/// options, so both do nothing.
class ZellAdSettings {
 public:
  ZellAdSettings() = delete;
  static void SetDataProcessingOptions() {}
  static void SetAdvertiserTrackingEnabled() {}
};

}  // namespace game
