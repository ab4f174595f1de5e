// The framework's network-time service, a small time-server client.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Reactive.h"
#include "engine/core/Task.h"
#include "framework/INTP.h"
#include "framework/INTPInternal.h"

namespace engine {
class UdpExchange;
}  // namespace engine

namespace game {

/// Asks time servers (FrameworkSettings::ntpServers, at ntpPort) for the time when a caller
/// syncs, then keeps a ticking clock. Nothing syncs at start: the service starts idle.
/// Registered by NTPProvider and owned by the service core for the life of the process.
///
/// A query tries each server's addresses in turn: one 48-byte client request (version 3) each,
/// then up to REQUEST_TIMEOUT ms of game time for the answer. Only a whole 48-byte answer in
/// server mode with a non-zero transmit time counts. A name that does not resolve counts as a
/// server without addresses. A second Sync while a query runs waits for that query's result.
class NTPManager final : public INTP, public INTPInternal {
 public:
  static constexpr int32_t REQUEST_TIMEOUT = 3000;
  static constexpr uint8_t OFF_TIME = 40;
  static constexpr size_t kPacketBytes = 48;

  NTPManager();
  ~NTPManager() override;

  bool Synced() const override { return m_synced; }
  bool TimeOut() const override { return m_timeOut; }
  ExtraTime::DateTime LocalDateTime() const override { return m_localDateTime; }
  int64_t LocalTimestamp() const override { return m_localTimestamp; }
  ExtraTime::DateTime UTCDateTime() const override { return m_utcDateTime; }
  int64_t UTCTimestamp() const override { return m_utcTimestamp; }
  engine::Task<bool> Sync() override;
  void StartTick(bool synced, ExtraTime::DateTime time) override;

  /// The UTC time an answer holds, or nullopt when it holds none (see the class comment).
  static std::optional<ExtraTime::DateTime> ReadAnswer(const std::string& answer);

  /// Completes at once with no error: starting does not sync.
  engine::Task<engine::StepResult> Start() override;
  /// Closes the socket of an exchange under way and ends the tick.
  void Quit() override;

 private:
  engine::Task<bool> Query();
  // One exchange with one address: the time it gave, if any.
  engine::Task<std::optional<ExtraTime::DateTime>> Exchange(std::string host, std::string address);

  std::shared_ptr<engine::UdpExchange> m_sk;
  engine::Subscription m_timer;
  bool m_synced = false;
  bool m_timeOut = false;
  ExtraTime::DateTime m_localDateTime{};
  int64_t m_localTimestamp = 0;
  ExtraTime::DateTime m_utcDateTime{};
  int64_t m_utcTimestamp = 0;
  bool m_inRequest = false;
  // The query under way, which later callers await.
  std::optional<engine::TaskCompletionSource<bool>> m_running;
  std::shared_ptr<bool> m_alive;
};

}  // namespace game
