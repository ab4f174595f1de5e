// The ad service: rewarded and interstitial ads through the publisher SDK.
#pragma once

#include "app/IAD.h"
#include "app/IADInternal.h"

namespace game {

/// Starts the publisher SDK when the service core starts and shows ads on request. Created by
/// ADProvider at registration and owned by the service core for the life of the process.
class ADManager final : public IAD, public IADInternal {
 public:
  /// Resolves at once with no error; the SDK's own start-up runs on without being awaited.
  engine::Task<engine::StepResult> Start() override;
  void Quit() override;

  /// Set by the start, cleared by the quit (and, later, before an ad shows); read by nothing.
  bool showWakeupStatus() const { return m_showWakeupStatus; }

 private:
  bool m_showWakeupStatus = false;
};

}  // namespace game
