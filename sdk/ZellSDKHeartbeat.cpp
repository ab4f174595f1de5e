/*
 * Sends the first heartbeat and lets each one schedule its successor through a delayed action, so
 * the chain keeps itself going. The gap carried from beat to beat is nextInterval_.
 */
#include "sdk/ZellSDKHeartbeat.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/EngineScoped.h"
#include "engine/core/Time.h"
#include "sdk/ZellCommon.h"
#include "sdk/ZellData.h"

namespace game {

namespace {
std::unique_ptr<ZellSDKHeartbeat> s_instance;
PD_RESET_WITH_ENGINE(ZellSDKHeartbeat) { s_instance.reset(); }
}  // namespace

ZellSDKHeartbeat& ZellSDKHeartbeat::Instance() {
  if (!s_instance) s_instance = std::make_unique<ZellSDKHeartbeat>();
  return *s_instance;
}

void ZellSDKHeartbeat::StartToSend() {
  // Half the base gap, because SendHeartbeat doubles before it schedules: 5 becomes 10 for the
  // first wait.
  nextInterval_ = interval / 2;
  SendHeartbeat();
}

void ZellSDKHeartbeat::SendHeartbeat() {
  auto passTime = static_cast<long long>(engine::Time::time());
  ZellData::Instance().Log(HEARTBEAT, ZellParams{{"passTime", std::to_string(passTime)}});
  // 160 doubles to 320 and is cut to 300, where it stays.
  nextInterval_ = std::min(nextInterval_ * 2, maxInterval);
  // The next beat goes to whichever heartbeat is live then: none once the engine has ended.
  ZellCommon::DelayRunActionDelay(
      [] {
        if (s_instance) s_instance->SendHeartbeat();
      },
      nextInterval_);
}

}  // namespace game
