// The banner placement.
#pragma once

#include <cstdint>
#include <string>

namespace game {

/// Creates the banner of its unit at a position with a white background; the SDK loads it by
/// itself. A failed load is only reported ("ad_load_fail"), never retried. Made by
/// ZellMaxManager; main thread.
class ZellBannerAd {
 public:
  static constexpr const char* adtype = "banner";
  /// Red, green, blue and alpha 1.
  static constexpr uint32_t kBackground = 0xFFFFFFFFu;

  void Init(const std::string& unitId, int pos);
  /// Both do nothing until the placement is bound to a unit.
  void ShowBanner();
  void HideBanner();

  const std::string& bannerAdUnitId() const { return bannerAdUnitId_; }
  int pos() const { return pos_; }

 private:
  std::string bannerAdUnitId_;
  int pos_ = 0;
};

}  // namespace game
