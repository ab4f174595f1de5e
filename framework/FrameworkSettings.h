// The framework's settings: outside addresses and the encoder's default pass phrase.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// Values the framework services read when they need them, kept apart from the code so that
/// a build or a test can point them elsewhere (tests aim the addresses at servers they start on
/// loopback). Back to the defaults with every Engine's creation and destruction. Main thread.
struct FrameworkSettings {
  /// The time servers the network-time client asks, in this order, and their UDP port.
  std::vector<std::string> ntpServers{"0.pool.ntp.org", "1.pool.ntp.org"};
  uint16_t ntpPort = 123;
  /// Scheme and host (and port) of the time-stamp endpoint; the query adds "/timestamp". The
  /// default names no real server (the ".invalid" domain never resolves), so the shipped game's
  /// query falls back to the device clock at once.
  std::string timestampBase = "http://timestamp.pocketdelve.invalid";
  /// Scheme and host of the publisher's log service; the event log adds
  /// "/logstores/sdklog/track". The default names no real server, so the shipped game's
  /// batches fail at once and are dropped after their retries.
  std::string logServiceBase = "http://sdklog.pocketdelve.invalid";
  /// The persistence encoder's default pass phrase. Nothing in the game encodes with it; it is
  /// never logged.
  std::string encodePassword = "Kx7dQ2pVn9";

  /// The settings in force; change them in place.
  static FrameworkSettings& Current();
};

}  // namespace game
