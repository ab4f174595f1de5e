/*
 * Plays an attribution SDK that reports once after a delay. Start keeps the caller's config,
 * restores or makes the device id and launches ReportLater, which later calls the config's
 * callback with the result from the settings. The delay is read at the start, the result only when
 * the report is due.
 */
#include "sdk/AttributionStandIn.h"

#include <memory>
#include <random>
#include <utility>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/save/Preferences.h"
#include "sdk/SdkStandInSettings.h"

namespace game {

namespace {

std::unique_ptr<AttributionStandIn> s_instance;
// Tells a waiting report whether the engine it began under is still the running one.
uint64_t s_generation = 0;

PD_RESET_WITH_ENGINE(AttributionStandIn) {
  s_instance.reset();
  ++s_generation;
}

constexpr const char* kAdidKey = "PD_ATTRIBUTION_ADID";

// Builds an id of 32 lowercase hex digits, each drawn from the system's random source.
std::string MakeAdid() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device random;
  std::string id;
  for (int i = 0; i < 32; ++i) id += kHex[random() % 16];
  return id;
}

engine::Task<void> ReportLater(double seconds, uint64_t generation) {
  co_await engine::Delay(static_cast<int>(seconds * 1000.0));
  if (!s_instance || generation != s_generation) co_return;
  const SdkStandInSettings::Attribution& a = SdkStandInSettings::Current().attribution;
  const AttributionConfig& config = s_instance->config();
  if (config.onAttributionChanged)
    config.onAttributionChanged({a.network, a.campaign, a.adgroup, a.creative, a.installReferrer});
}

}  // namespace

AttributionStandIn& AttributionStandIn::Instance() {
  if (!s_instance) s_instance = std::make_unique<AttributionStandIn>();
  return *s_instance;
}

void AttributionStandIn::Start(AttributionConfig config) {
  // A second start must not replace config_, whose callback a pending report still reads.
  if (started_) {
    engine::Log::Warn("attribution stand-in: started twice; the second start is ignored");
    return;
  }
  started_ = true;
  config_ = std::move(config);
  engine::Preferences& prefs = engine::Preferences::Shared();
  adid_ = prefs.GetString(kAdidKey);
  // Only an install without a stored id gets a new one; saving it at once keeps the id the same in
  // later runs.
  if (adid_.empty()) {
    adid_ = MakeAdid();
    prefs.SetString(kAdidKey, adid_);
    prefs.Save();
  }
  if (config_.verbose) engine::Log::Info("attribution stand-in: started");
  const double delay = SdkStandInSettings::Current().attribution.delay;
  // A negative delay means no report at all, while 0 still goes through the task.
  if (delay >= 0) ReportLater(delay, s_generation).Forget();
}

}  // namespace game
