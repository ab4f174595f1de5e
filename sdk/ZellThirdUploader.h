// An uploader: a party that is told the SDK's platform settings and the ad revenue.
#pragma once

#include "sdk/ZellSDKConfig.h"

namespace game {

/// One receiver of the ad revenue (ZellThirdUpload holds them).
class ZellThirdUploader {
 public:
  virtual ~ZellThirdUploader() = default;
  virtual void Init(const PlatformInfo& pinfo) = 0;
  virtual void IncRevenue(float revenue) = 0;
};

}  // namespace game
