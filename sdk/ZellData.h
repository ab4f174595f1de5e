// The publisher SDK's event log: an in-memory queue sent in JSON batches to the log service.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// An event's parameters in the order they were added; a parameter whose value is none is left
/// out of the record.
using ZellParams = std::vector<std::pair<std::string, std::optional<std::string>>>;

/// The application's identity as the log service sees it.
struct ZellAppIdentity {
  static constexpr const char* kPackage = "com.pocketdelve.game";
  static constexpr const char* kVersion = "1.0.0";
};

/// The fields every record carries. Made once, when the SDK's start-up chain reaches the ad
/// mediation step; an empty field is left out of the records.
struct ZellLogInfo {
  std::string gameName;
  std::string pn;
  std::string appVersion;
  std::string deviceid;
  std::string platform = "android";
  std::string idfa;  // the advertising id: cannot be read here
  std::string uid;
  std::string sessionId;
  std::string idfv;
  std::string android_id;  // cannot be read here
  std::string attrid;

  /// The engine preference that keeps this installation's device id.
  static constexpr const char* kDeviceIdKey = "PD_DEVICE_ID";
  /// The device id of this installation, made at the first ask and kept.
  static std::string DeviceId();
  /// The fields of this installation: the device id is made once and kept in the engine's
  /// preferences; the session id is device id, Unix seconds and a number from 0 to 99.
  static ZellLogInfo Create(const std::string& appName);
  /// The record's common keys in their order, empty values left out.
  std::vector<std::pair<std::string, std::string>> toDict() const;
};

/// One queued event.
struct ZellDataOne {
  std::string eventName;
  std::optional<ZellParams> paramsMap;

  /// The event's parameters as compact ASCII JSON text, "{}" without any.
  std::string ValueText() const;
};

/// The event log, one per running engine. Log may be called from any thread; the timer, the
/// batches and their uploads run on the main thread, and no frame waits on the network.
class ZellData {
 public:
  static constexpr int maxBatchSize = 100;
  static constexpr size_t maxQueueSize = 1000;
  static constexpr float COOL_DOWN = 5.0f;
  static constexpr float kFirstCoolDown = 3.0f;
  static constexpr double kRetryDelay = 3.0;
  static constexpr int kRetries = 3;
  static constexpr int kTimeoutMs = 5000;
  static constexpr const char* kPath = "/logstores/sdklog/track";

  static ZellData& Instance();

  /// Queues an event; false (and nothing logged) when 1000 wait already.
  bool Log(const std::string& eventName, std::optional<ZellParams> paramsMap = std::nullopt);
  /// The send timer, stepped once a frame by the SDK object with the frame's duration.
  void UpdateSend(float deltaTime);
  void Init(bool debug) { debug_ = debug; }

  /// The common fields; none until the start-up chain makes them.
  std::optional<ZellLogInfo>& logInfo() { return logInfo_; }
  size_t QueuedCount() const;
  /// True while a batch is under way (between its first attempt and its success or drop).
  bool sending() const { return sending_ > 0; }

  /// Takes up to 100 events from the head of the queue and writes their body; empty when the
  /// queue is empty. Raises the record counter once per record.
  std::string TakeBatchBody();
  /// The body of the given records (each record's text already built), as sent.
  static std::string WriteBody(const std::vector<std::string>& records);
  /// The outcome of one upload attempt of `body`: success ends it, a failure retries 3 s later
  /// while retries are left, else the batch is dropped. Main thread.
  void AttemptDone(std::string body, bool ok, int retriesLeft);
  /// One record of an event built now.
  std::string BuildRecord(const ZellDataOne& event, int64_t clientTs, int logIndex) const;

 private:
  void SendBatch();

  mutable std::mutex queueLock_;
  std::deque<ZellDataOne> queues_;
  std::mutex lockObj_;
  int logIndex_ = 0;
  bool debug_ = false;
  float sendCoolDown_ = kFirstCoolDown;
  int sending_ = 0;
  std::optional<ZellLogInfo> logInfo_;
};

}  // namespace game
