// The uploader of the attribution SDK.
#pragma once

#include "sdk/ZellClassRegistry.h"
#include "sdk/ZellThirdUploader.h"

namespace game {

/// Keeps the platform settings; the attribution SDK takes no revenue, so IncRevenue does
/// nothing.
class ZellThirdAdjust final : public ZellObject, public ZellThirdUploader {
 public:
  void Init(const PlatformInfo& pinfo) override;
  void IncRevenue(float revenue) override { (void)revenue; }
  const PlatformInfo& pinfo() const { return pinfo_; }

 private:
  PlatformInfo pinfo_;
};

}  // namespace game
