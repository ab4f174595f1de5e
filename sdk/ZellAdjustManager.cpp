/*
 * Links the attribution SDK to the game's own records. A result travels from the SDK's callback
 * over the main thread to OnAttributionChanged, which stores it, logs it and signals ZellMain.
 * ReadOldInfo takes the shorter way for a record saved by an earlier run: it restores info_ and
 * gives the same signal, without logging an event.
 */
#include "sdk/ZellAdjustManager.h"

#include <memory>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/save/Preferences.h"
#include "sdk/AttributionStandIn.h"
#include "sdk/ZellData.h"
#include "sdk/ZellMain.h"

namespace game {

namespace {
std::unique_ptr<ZellAdjustManager> s_instance;
PD_RESET_WITH_ENGINE(ZellAdjustManager) { s_instance.reset(); }
}  // namespace

ZellAdjustManager& ZellAdjustManager::Instance() {
  if (!s_instance) s_instance = std::make_unique<ZellAdjustManager>();
  return *s_instance;
}

void ZellAdjustManager::start(const std::string& name, const std::string& adjustAppkey, bool debug,
                              const std::function<void(int)>& nextOne) {
  engine::Log::Info("ready to init ZellAdjustManager");
  (void)name;  // the stand-in calls back directly, not through a named scene object
  AttributionConfig config;
  config.appToken = adjustAppkey;
  config.sandbox = debug;
  config.verbose = debug;
  config.externalDeviceId = ZellLogInfo::DeviceId();
  config.onAttributionChanged = [](const AttributionResult& result) {
    // The SDK may call from any thread: the work runs on the main thread.
    engine::MainThread::Post([result] {
      // Checked when the posted work runs, as the engine may have been reset since the post. Going
      // through Instance() here would create a new manager just for a late result.
      if (!s_instance) return;
      s_instance->OnAttributionChanged(AttributionStandIn::Instance().Adid(), result.network,
                                       result.campaign, result.adgroup, result.creative,
                                       result.fbInstallReferrer);
    });
  };
  AttributionStandIn::Instance().Start(std::move(config));
  // Runs as soon as the SDK has been started and doesn't wait for an attribution result, which may
  // come later or not at all.
  if (nextOne) nextOne(0);
}

void ZellAdjustManager::OnAttributionChanged(const std::string& adid, const std::string& network,
                                             const std::string& campaign,
                                             const std::string& adgroup,
                                             const std::string& creative,
                                             const std::string& installReferrer) {
  // The record is set first because SaveInfo writes info_, and the signal to ZellMain comes last,
  // when the new record is in place. The install referrer goes into the event only; it isn't part
  // of the stored record.
  info_ = ZellAdjustInfo{adid, network, campaign, adgroup, creative};
  SaveInfo();
  ZellData::Instance().Log("attr_on", ZellParams{{"attr_name", kAttrName},
                                                 {"attr_version", kAttrVersion},
                                                 {"attr_id", adid},
                                                 {"network", network},
                                                 {"campaign", campaign},
                                                 {"adgroup", adgroup},
                                                 {"creative", creative},
                                                 {"fbInstallReferrer", installReferrer}});
  ZellMain::AdjustInfoFinish();
}

void ZellAdjustManager::ReadOldInfo() {
  const std::string saved = engine::Preferences::Shared().GetString(SAVE_ADJUST_KEY);
  // Nothing is stored before the first result, so an empty text is no reason for a warning.
  if (saved.empty()) return;
  std::optional<ZellAdjustInfo> read = ZellAdjustInfo::FromJson(saved);
  if (!read) {
    engine::Log::Warn(
        std::string("ZELLSDK[C#]-> the saved attribution record is not one; it "
                    "is left until the next result replaces it"));
    return;
  }
  info_ = std::move(read);
  // In a run that also receives a fresh result, this signal is given twice, once for the stored
  // record and once for the new one.
  ZellMain::AdjustInfoFinish();
}

void ZellAdjustManager::SaveInfo() {
  if (!info_) return;
  engine::Preferences& prefs = engine::Preferences::Shared();
  prefs.SetString(SAVE_ADJUST_KEY, info_->ToJson());
  // A failed write is only logged; info_ stays usable for the rest of the run.
  if (!prefs.Save())
    engine::Log::Warn("ZELLSDK[C#]-> the attribution record could not be written to disk");
}

}  // namespace game
