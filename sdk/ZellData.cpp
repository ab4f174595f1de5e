/*
 * Events are queued under a lock and leave as JSON batches over HTTP. UpdateSend runs the timer
 * and SendBatch takes a body from the queue and starts AttemptRoutine, whose outcome goes to
 * AttemptDone, which ends the batch or starts another attempt with the same body. Records are
 * built when a batch is taken, not when an event is queued, so the time stamp and common fields
 * are those of that moment. A batch waiting for a retry does not hold up later ones; sending_
 * counts those under way.
 */
#include "sdk/ZellData.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <random>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "engine/save/Preferences.h"
#include "framework/FrameworkSettings.h"
#include "sdk/ZellCommon.h"

namespace game {

namespace {

std::unique_ptr<ZellData> s_instance;

// Dropping the instance discards the events still queued, and the next Instance() starts with a
// record counter of 0 and the first cool-down.
PD_RESET_WITH_ENGINE(ZellData) { s_instance.reset(); }

// Compact JSON, every character outside 32..126 as \u escapes (surrogate pairs beyond the BMP),
// so the text is pure ASCII; bytes that are not UTF-8 become U+FFFD.
std::string Ascii(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

std::string MakeDeviceId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += kHex[static_cast<unsigned>(std::random_device{}()) % 16];
  return id;
}

}  // namespace

ZellLogInfo ZellLogInfo::Create(const std::string& appName) {
  ZellLogInfo info;
  info.gameName = appName;
  info.pn = ZellAppIdentity::kPackage;
  info.appVersion = ZellAppIdentity::kVersion;
  info.deviceid = DeviceId();
  // For device id "ab", time 1700000000 and a random 142 this gives "ab_1700000000_42".
  info.sessionId = info.deviceid + "_" + std::to_string(ZellCommon::NowTimestamp()) + "_" +
                   std::to_string(static_cast<unsigned>(std::random_device{}()) % 100);
  return info;
}

std::string ZellLogInfo::DeviceId() {
  engine::Preferences& prefs = engine::Preferences::Shared();
  std::string id = prefs.GetString(kDeviceIdKey);
  if (id.empty()) {
    id = MakeDeviceId();
    prefs.SetString(kDeviceIdKey, id);
    // Flushed at once, so that the next start finds the same id even if this run ends abruptly.
    prefs.Save();
  }
  return id;
}

std::vector<std::pair<std::string, std::string>> ZellLogInfo::toDict() const {
  std::vector<std::pair<std::string, std::string>> all{{"gameName", gameName},
                                                       {"deviceId", deviceid},
                                                       {"package", pn},
                                                       {"appVersion", appVersion},
                                                       {"platform", platform},
                                                       {"idfa", idfa},
                                                       {"uid", uid},
                                                       {"idfv", idfv},
                                                       {"androidId", android_id},
                                                       {"attrid", attrid},
                                                       {"sessionId", sessionId}};
  std::erase_if(all, [](const auto& entry) { return entry.second.empty(); });
  return all;
}

std::string ZellDataOne::ValueText() const {
  nlohmann::ordered_json value = nlohmann::ordered_json::object();
  if (paramsMap)
    for (const auto& [key, v] : *paramsMap)
      if (v) value[key] = *v;
  return Ascii(value);
}

ZellData& ZellData::Instance() {
  if (!s_instance) s_instance = std::make_unique<ZellData>();
  return *s_instance;
}

bool ZellData::Log(const std::string& eventName, std::optional<ZellParams> paramsMap) {
  {
    std::lock_guard lock(queueLock_);
    // Checked under the same lock as the push, so callers on several threads cannot exceed the
    // limit together. A full queue refuses the new event and keeps the older ones.
    if (queues_.size() >= maxQueueSize) return false;
    queues_.push_back({eventName, std::move(paramsMap)});
  }
  engine::Log::Info("ZellData add log to queue " + eventName);
  return true;
}

size_t ZellData::QueuedCount() const {
  std::lock_guard lock(queueLock_);
  return queues_.size();
}

void ZellData::UpdateSend(float deltaTime) {
  // The timer must first fall below zero, and the send happens in the call after that: from 3.0 in
  // steps of 1.0, the fourth call reaches -1.0 and the fifth sends. The cool-down restarts even
  // when nothing was queued.
  if (sendCoolDown_ < 0) {
    if (QueuedCount() > 0) SendBatch();
    sendCoolDown_ = COOL_DOWN;
  } else {
    sendCoolDown_ -= deltaTime;
  }
}

std::string ZellData::BuildRecord(const ZellDataOne& event, int64_t clientTs, int logIndex) const {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  // Until the start-up chain fills logInfo_, a record holds only the event's own keys set below.
  if (logInfo_)
    for (const auto& [key, value] : logInfo_->toDict()) record[key] = value;
  // The parameters go in as JSON text inside a string, not as a nested object, so their quotes are
  // escaped again when the record is written.
  record["value"] = event.ValueText();
  if (!event.eventName.empty()) record["ev"] = event.eventName;
  record["clientTs"] = std::to_string(clientTs);
  record["logIndex"] = std::to_string(logIndex);
  return Ascii(record);
}

std::string ZellData::WriteBody(const std::vector<std::string>& records) {
  std::string body = "{\"__logs__\":[";
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) body += ',';
    // The records are already JSON text and are joined as they are; parsing or dumping them again
    // would turn them into something else.
    body += records[i];
  }
  body += "]}";
  return body;
}

std::string ZellData::TakeBatchBody() {
  std::vector<ZellDataOne> batch;
  {
    // The lock covers only the moves out of the queue. The JSON is built after its release, so Log
    // on another thread does not wait for it.
    std::lock_guard lock(queueLock_);
    while (!queues_.empty() && batch.size() < static_cast<size_t>(maxBatchSize)) {
      batch.push_back(std::move(queues_.front()));
      queues_.pop_front();
    }
  }
  if (batch.empty()) return {};
  // One time stamp serves the whole batch, so the order of its events shows in logIndex alone.
  int64_t now = ZellCommon::NowTimestamp();
  std::vector<std::string> records;
  records.reserve(batch.size());
  for (const ZellDataOne& event : batch) {
    int index = 0;
    {
      std::lock_guard lock(lockObj_);
      // The counter runs on across batches: a first batch of 100 uses 0 to 99 and the next begins
      // at 100.
      index = logIndex_++;
    }
    records.push_back(BuildRecord(event, now, index));
  }
  return WriteBody(records);
}

namespace {

// One try of a batch; the outcome reaches the log instance that is live by then (none after
// the engine's end, when the attempt is simply dropped).
engine::Task<void> AttemptRoutine(std::string body, double delay, int retriesLeft) {
  if (delay > 0) co_await engine::Delay(static_cast<int>(delay * 1000.0));
  engine::HttpRequest request;
  request.method = "POST";
  request.url = FrameworkSettings::Current().logServiceBase + ZellData::kPath;
  request.headers = {{"Content-Type", "application/json;charset=utf-8"},
                     {"x-log-apiversion", "0.6.0"},
                     {"x-log-bodyrawsize", std::to_string(body.size())}};
  // Copied, not moved, because the same body goes on to AttemptDone for a possible retry.
  request.body = body;
  request.timeoutMs = ZellData::kTimeoutMs;
  engine::HttpResponse response = co_await engine::HttpClient::Send(std::move(request));
  if (s_instance) s_instance->AttemptDone(std::move(body), response.ok(), retriesLeft);
}

}  // namespace

void ZellData::SendBatch() {
  std::string body = TakeBatchBody();
  if (body.empty()) return;
  // Raised once per batch, not per attempt. AttemptDone lowers it on success or on the final
  // failure and leaves it alone for a retry.
  ++sending_;
  AttemptRoutine(std::move(body), 0, kRetries).Forget();
}

void ZellData::AttemptDone(std::string body, bool ok, int retriesLeft) {
  if (ok) {
    engine::Log::Info("ZellData send success " + body);
    --sending_;
  } else if (retriesLeft > 0) {
    engine::Log::Info("ZellData send fail and retry");
    // With kRetries at 3, retriesLeft runs 3, 2, 1, 0, so a batch is tried at most four times. The
    // body is reused unchanged, so its time stamps and indices stay the same.
    AttemptRoutine(std::move(body), kRetryDelay, retriesLeft - 1).Forget();
  } else {
    engine::Log::Info("ZellData send fail and all retry");
    --sending_;
  }
}

}  // namespace game
