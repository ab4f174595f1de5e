/*
 * Starts the SDK's parts in sequence and holds the state they share. Init stores the
 * configuration, then attribution's callback leads to AttributionStarted and mediation's callback
 * to MediationStarted, which finishes the set-up and tells the caller. The steps read the
 * configuration from s_chain, not from arguments. The scene object is separate from this chain and
 * drives the event log's sending.
 */
#include "sdk/ZellMain.h"

#include <utility>

#include "engine/core/EngineScoped.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "sdk/ZellAdjustManager.h"
#include "sdk/ZellData.h"
#include "sdk/ZellMaxManager.h"
#include "sdk/ZellSDKHeartbeat.h"
#include "sdk/ZellThirdUpload.h"

namespace game {

namespace {

struct Chain {
  std::optional<ZellSDKConfig> config;
  std::function<void(const std::string&)> initCallback;
  std::function<void(const ZellAdjustInfo&)> adjustInfoCallback;
};

engine::Ref<ZellMain> s_instance;
Chain s_chain;

// Clearing the configuration lets Init run again with the next engine and makes a late mediation
// callback stop at its first test. It also releases the stored callbacks.
PD_RESET_WITH_ENGINE(ZellMain) {
  s_instance.Reset();
  s_chain = Chain{};
}

// Steps 4 to 9: the mediation SDK has started.
void MediationStarted() {
  if (!s_chain.config) return;  // the engine that started the chain has ended
  engine::Log::Info("Zell SDKInitFinish and game_start and restore the adjust");
  ZellAdjustManager::Instance().ReadOldInfo();
  ZellThirdUpload::Instance().Init(s_chain.config->GetPlatformInfo());
  ZellData::Instance().Log("game_start",
                           ZellParams{{"version", ZellMain::SDK_VERSION},
                                      {"debug", s_chain.config->debug ? "True" : "False"}});
  ZellSDKHeartbeat::Instance().StartToSend();
  // Comes last, so the uploaders are set up and "game_start" has been logged when the caller hears
  // "ok".
  if (s_chain.initCallback) s_chain.initCallback("ok");
}

// Step 3: the event records' common fields, then the mediation SDK.
void AttributionStarted() {
  const ZellSDKConfig& config = *s_chain.config;
  const PlatformInfo& p = config.GetPlatformInfo();
  ZellData& log = ZellData::Instance();
  log.logInfo() = ZellLogInfo::Create(config.zellInput.appName);
  log.Init(config.debug);
  ZellMaxManager::Instance().Init(p.maxKey, p.rid, p.iid, p.bid, p.aid, config.pos, config.debug,
                                  [](const std::string&) { MediationStarted(); });
}

}  // namespace

ZellMain* ZellMain::instance() { return s_instance.Get(); }

void ZellMain::Init(const ZellSDKConfig& config,
                    std::function<void(const std::string&)> initCallback) {
  // The stored configuration doubles as the "already started" mark.
  if (s_chain.config) {
    engine::Log::Warn("ZELLSDK[C#]-> the SDK is already started; a second start is ignored");
    return;
  }
  // Must be stored before start is called, because AttributionStarted dereferences it, even if the
  // callback runs at once.
  s_chain.config = config;
  s_chain.initCallback = std::move(initCallback);
  const PlatformInfo& p = config.GetPlatformInfo();
  ZellAdjustManager::Instance().start("ZellMain", p.adjustAppkey, config.debug,
                                      [](int) { AttributionStarted(); });
}

void ZellMain::AdjustInfoFinish() {
  const std::optional<ZellAdjustInfo>& info = ZellAdjustManager::Instance().info();
  if (!info) return;
  // The common fields exist from AttributionStarted on; before that the id is not written here,
  // but the listener still gets the record.
  if (std::optional<ZellLogInfo>& fields = ZellData::Instance().logInfo())
    fields->attrid = info->adid;
  if (s_chain.adjustInfoCallback) s_chain.adjustInfoCallback(*info);
}

std::function<void(const ZellAdjustInfo&)>& ZellMain::adjustInfoCallback() {
  return s_chain.adjustInfoCallback;
}

const std::optional<ZellSDKConfig>& ZellMain::zellSDKConfig() { return s_chain.config; }

void ZellMain::OnCreate() { engine::ClaimSingleInstance(s_instance, this); }

void ZellMain::OnFrame() { ZellData::Instance().UpdateSend(engine::Time::deltaTime()); }

PD_REGISTER_COMPONENT(ZellMain) {}

}  // namespace game
