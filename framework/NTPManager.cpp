/*
 * Asks the configured time servers for the time over UDP and keeps a clock that a timer advances
 * second by second. Sync lets one query run at a time and shares its result; Query walks the hosts
 * and their addresses in order, Exchange sends one request and polls once a frame for the answer,
 * and ReadAnswer turns that answer into a time. A query that runs to its end ends in StartTick,
 * with the device's UTC time when no server answered. The coroutines that wait on the network copy
 * m_alive first, so that afterwards they can tell whether the manager still exists before touching
 * its members.
 */
#include "framework/NTPManager.h"

#include <chrono>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NameLookup.h"
#include "engine/net/UdpExchange.h"
#include "framework/FrameworkSettings.h"

namespace game {

namespace {

// The caller must make sure that at + 3 lies inside `b`. Each byte passes through uint8_t because
// char may be signed, and a byte of 0x80 or more would then spill into the higher bits.
uint32_t BigEndian32(const std::string& b, size_t at) {
  return (uint32_t{static_cast<uint8_t>(b[at])} << 24) |
         (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) |
         uint32_t{static_cast<uint8_t>(b[at + 3])};
}

// 1900-01-01 00:00:00, where the servers count from.
constexpr ExtraTime::DateTime kNtpEpoch =
    ExtraTime::DateTime(std::chrono::local_days{std::chrono::year{1900} / 1 / 1});

std::string DefaultText(ExtraTime::DateTime t) { return ExtraTime::FormatYMD_HMS(t, "-", ":"); }

}  // namespace

NTPManager::NTPManager() : m_alive(std::make_shared<bool>(true)) {}

NTPManager::~NTPManager() {
  *m_alive = false;
  if (m_sk) m_sk->Close();
}

std::optional<ExtraTime::DateTime> NTPManager::ReadAnswer(const std::string& answer) {
  // Checked first, because it keeps the reads of byte 0 and bytes 40 to 47 in range.
  if (answer.size() != kPacketBytes) return std::nullopt;
  // Mode 4: an answer from a server, not our own request echoed back.
  if ((static_cast<uint8_t>(answer[0]) & 0x07) != 4) return std::nullopt;
  const uint32_t seconds = BigEndian32(answer, OFF_TIME);
  const uint32_t fraction = BigEndian32(answer, OFF_TIME + 4);
  if (seconds == 0 && fraction == 0) return std::nullopt;
  // The fraction counts 1/2^32 seconds: 0x80000000 * 1000 >> 32 gives 500 ms. The product needs 64
  // bits.
  const int64_t ms = int64_t{seconds} * 1000 + ((int64_t{fraction} * 1000) >> 32);
  return kNtpEpoch + std::chrono::milliseconds(ms);
}

engine::Task<bool> NTPManager::Sync() {
  if (m_running) co_return co_await m_running->GetTask();
  m_running.emplace();
  // This copy completes the waiters, since the member is reset, or gone with the manager, by then.
  engine::TaskCompletionSource<bool> running = *m_running;
  std::shared_ptr<bool> alive = m_alive;
  bool result = false;
  try {
    result = co_await Query();
  } catch (...) {
    if (*alive) m_running.reset();
    running.TrySetException(std::current_exception());
    throw;
  }
  // Cleared before the result is set, so a waiter that resumes and calls Sync again starts a new
  // query instead of joining the finished one.
  if (*alive) m_running.reset();
  running.TrySetResult(result);
  co_return result;
}

engine::Task<bool> NTPManager::Query() {
  std::shared_ptr<bool> alive = m_alive;
  const std::vector<std::string> servers = FrameworkSettings::Current().ntpServers;
  for (const std::string& host : servers) {
    engine::NameLookupResult found = co_await engine::NameLookup::Resolve(host);
    if (!*alive) co_return false;
    for (const std::string& address : found.addresses) {
      std::optional<ExtraTime::DateTime> time = co_await Exchange(host, address);
      if (!*alive) co_return false;
      if (time) {
        engine::Log::Info("[NTP] SyncTime end --- " + host + " time:" + DefaultText(*time));
        StartTick(true, *time);
        m_synced = true;
        m_timeOut = false;
        co_return true;
      }
    }
  }
  StartTick(false, ExtraTime::DeviceUtcDateTime());
  m_synced = false;
  m_timeOut = true;
  co_return false;
}

engine::Task<std::optional<ExtraTime::DateTime>> NTPManager::Exchange(std::string host,
                                                                      std::string address) {
  std::shared_ptr<bool> alive = m_alive;
  engine::Log::Info("[NTP] SyncTime start --- " + host + " Ip:" + address);
  std::optional<ExtraTime::DateTime> time;
  auto sk = std::make_shared<engine::UdpExchange>();
  m_inRequest = true;
  // Shared with the member so that Quit and the destructor can close the socket while this
  // coroutine waits.
  m_sk = sk;
  try {
    sk->Open(address, FrameworkSettings::Current().ntpPort, REQUEST_TIMEOUT);
    std::string request(kPacketBytes, '\0');
    request[0] = 0x1B;  // leap 0, version 3, mode 3 (client)
    sk->Send(request);
    sk->StartReceive(kPacketBytes + 1);  // room for one byte more shows an overlong answer
    // Milliseconds to seconds: 3000 / 1000.0 puts the deadline 3 s ahead.
    const double until = engine::Time::time() + REQUEST_TIMEOUT / 1000.0;
    while (*alive && !sk->Received() && engine::Time::time() < until)
      co_await engine::NextFrameAsync();
    if (std::optional<std::string> answer = sk->Answer()) time = ReadAnswer(*answer);
  } catch (const std::exception&) {
    engine::Log::Info("[NTP] SyncTime end --- " + host + " false");
  }
  sk->Close();
  if (*alive) {
    m_inRequest = false;
    if (m_sk == sk) m_sk.reset();
  }
  co_return time;
}

void NTPManager::StartTick(bool synced, ExtraTime::DateTime time) {
  m_synced = synced;
  m_utcDateTime = time;
  m_utcTimestamp = ExtraTime::ConvertTimeStamp(time, true);
  m_localDateTime = ExtraTime::ToDeviceTime(time);
  m_localTimestamp = ExtraTime::ConvertTimeStamp(m_localDateTime, true);
  // The old tick must end first, or two timers would each add a second.
  m_timer.Dispose();
  m_timer = engine::Interval(1).Subscribe([this](const int64_t&) {
    m_localDateTime += std::chrono::seconds(1);
    m_utcDateTime += std::chrono::seconds(1);
    m_localTimestamp += 1;
    m_utcTimestamp += 1;
  });
}

engine::Task<engine::StepResult> NTPManager::Start() { co_return std::nullopt; }

void NTPManager::Quit() {
  if (m_sk) m_sk->Close();
  m_timer.Dispose();
}

}  // namespace game
