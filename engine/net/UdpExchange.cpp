/*
 * Runs one request and answer over a connected UDP socket, with the waiting moved to a worker
 * thread. Open resets the state, Send writes on the caller's thread, and the worker started by
 * StartReceive fills the answer under the lock before it raises the received flag. Close joins the
 * worker before it closes the descriptor, so the worker never polls a closed or reused one.
 */
#include "engine/net/UdpExchange.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

namespace engine {

namespace {
[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}
}  // namespace

UdpExchange::~UdpExchange() { Close(); }

void UdpExchange::Open(const std::string& address, uint16_t port, int timeoutMs) {
  // Must come before the resets: it joins a former worker that could still store an answer, and it
  // leaves the closing flag set.
  Close();
  closing_.store(false);
  received_.store(false);
  answer_.reset();
  timeoutMs_ = timeoutMs;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
    errno = EINVAL;
    Fail("not an IPv4 address");
  }
  fd_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (fd_ < 0) Fail("socket");
  // Whole seconds and the rest in microseconds: 2500 ms becomes 2 s and 500000 us.
  timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) Fail("connect");
}

void UdpExchange::Send(const std::string& bytes) {
  if (fd_ < 0) {
    errno = EBADF;
    Fail("send");
  }
  if (send(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) Fail("send");
}

void UdpExchange::StartReceive(size_t capacity) {
  // A finished worker stays joinable until Close, so each Open allows one receive.
  if (fd_ < 0 || worker_.joinable()) return;
  worker_ = std::thread([this, capacity] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    std::string buffer(capacity, '\0');
    // Short polls, so Close never waits long for the worker.
    while (!closing_.load() && std::chrono::steady_clock::now() < until) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = recv(fd_, buffer.data(), buffer.size(), 0);
      if (n < 0) return;  // refused (no server there) or broken: no answer
      buffer.resize(static_cast<size_t>(n));
      std::lock_guard<std::mutex> g(lock_);
      answer_ = std::move(buffer);
      // Raised after the answer is stored, so once Received() is true Answer() has a value; an
      // empty datagram gives an empty string.
      received_.store(true);
      return;
    }
  });
}

std::optional<std::string> UdpExchange::Answer() {
  std::lock_guard<std::mutex> g(lock_);
  return answer_;
}

void UdpExchange::Close() {
  closing_.store(true);
  if (worker_.joinable()) worker_.join();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
