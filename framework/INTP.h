// The network-time service: the current time as told by public time servers.
#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "framework/ExtraTime.h"

namespace game {

/// What the program asks of the network-time service, reached through the service core. Until
/// a sync the clock values are zero and both flags false.
class INTP {
 public:
  virtual ~INTP() = default;
  /// The clock was set from a server answer.
  virtual bool Synced() const = 0;
  /// The last sync found no server answer.
  virtual bool TimeOut() const = 0;
  virtual ExtraTime::DateTime LocalDateTime() const = 0;
  /// Local wall-clock seconds since 1970.
  virtual int64_t LocalTimestamp() const = 0;
  virtual ExtraTime::DateTime UTCDateTime() const = 0;
  virtual int64_t UTCTimestamp() const = 0;
  /// Asks the servers; true when one answered. Without an answer the clock starts from the
  /// device's UTC time. A call while a query runs waits for that query's result.
  virtual engine::Task<bool> Sync() = 0;
  /// Sets the clocks from a UTC time and ticks them on once a second (one tick at a time).
  virtual void StartTick(bool synced, ExtraTime::DateTime time) = 0;
};

}  // namespace game
