// The publisher SDK's entry object: one per process, held by the first scene.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/ZellAdjustInfo.h"
#include "sdk/ZellSDKConfig.h"

namespace game {

/// The SDK's persistent scene object. The first one created with an Engine becomes the instance
/// and survives every scene load; a later one (a scene that holds it again) destroys itself at
/// once. Each frame it steps the event log's send timer (sdk/ZellData), so queued SDK events
/// leave in batches from the first frame on.
///
/// Init runs the start-up chain: the attribution SDK, then the ad mediation SDK; when the latter
/// reports its start, the saved attribution is restored, the uploaders are set up, "game_start"
/// and the first heartbeat are queued and the callback hears "ok". The chain's state is the
/// process's (statics), so Init works before the scene object exists. Main thread.
class ZellMain final : public engine::Component {
 public:
  static constexpr const char* SDK_VERSION = "zell-newpay-v7";

  /// The live SDK object; null before the first scene and after it is destroyed.
  static ZellMain* instance();

  /// Stores the configuration and the callback and starts the chain. Once per process: a second
  /// call is logged and ignored.
  static void Init(const ZellSDKConfig& config,
                   std::function<void(const std::string&)> initCallback);
  /// Publishes the current attribution record: its id into the event records' common fields,
  /// the record to adjustInfoCallback.
  static void AdjustInfoFinish();
  /// Called with every attribution record that becomes known; set before Init.
  static std::function<void(const ZellAdjustInfo&)>& adjustInfoCallback();
  /// The configuration in use; none before Init.
  static const std::optional<ZellSDKConfig>& zellSDKConfig();

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
