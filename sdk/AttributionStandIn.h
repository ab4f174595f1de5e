// The attribution SDK's local stand-in: every install is organic.
#pragma once

#include <functional>
#include <string>

namespace game {

/// What the attribution SDK reports about the install.
struct AttributionResult {
  std::string network;
  std::string campaign;
  std::string adgroup;
  std::string creative;
  /// The install referrer; empty when there is none.
  std::string fbInstallReferrer;
};

/// The start settings of the attribution SDK.
struct AttributionConfig {
  std::string appToken;
  bool sandbox = false;
  bool verbose = false;
  std::string externalDeviceId;
  std::function<void(const AttributionResult&)> onAttributionChanged;
};

/// Stands in for the outside attribution SDK: started once, it reports the attribution of
/// SdkStandInSettings::Current().attribution (organic by default) after the settings' delay,
/// once per process. Its device id is made at the first start and kept in the engine's
/// preferences. The report comes from a timer of the stand-in, never inside Start. One per
/// running engine; main thread.
class AttributionStandIn {
 public:
  static AttributionStandIn& Instance();

  void Start(AttributionConfig config);
  bool started() const { return started_; }
  /// The SDK's id of this device; empty before the start.
  const std::string& Adid() const { return adid_; }
  const AttributionConfig& config() const { return config_; }

 private:
  AttributionConfig config_;
  std::string adid_;
  bool started_ = false;
};

}  // namespace game
