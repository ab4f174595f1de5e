// One datagram sent to a server and one answer received, off the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

/// An IPv4 UDP socket connected to one address: Open, Send, then StartReceive waits for one
/// datagram on a worker thread while the main thread polls Received() (from a routine or a task
/// wait). Close (or destruction) ends the wait and the socket. Main thread, apart from the
/// worker it owns.
class UdpExchange {
 public:
  UdpExchange() = default;
  ~UdpExchange();
  UdpExchange(const UdpExchange&) = delete;
  UdpExchange& operator=(const UdpExchange&) = delete;

  /// A socket with send and receive time-outs, connected to `address` (dotted IPv4) at `port`.
  /// Throws std::system_error with the system's reason.
  void Open(const std::string& address, uint16_t port, int timeoutMs);
  /// Sends one datagram; throws std::system_error.
  void Send(const std::string& bytes);
  /// Waits on a worker for one datagram of at most `capacity` bytes, up to the time-out.
  void StartReceive(size_t capacity);
  /// A datagram came in.
  bool Received() const { return received_.load(); }
  /// The datagram, once received.
  std::optional<std::string> Answer();
  void Close();

 private:
  int fd_ = -1;
  int timeoutMs_ = 0;
  std::thread worker_;
  std::atomic<bool> received_{false};
  std::atomic<bool> closing_{false};
  std::mutex lock_;
  std::optional<std::string> answer_;
};

}  // namespace engine
