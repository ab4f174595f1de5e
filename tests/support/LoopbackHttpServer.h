// An HTTP server on loopback for the tests of the game's outside requests.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

/// Add the routes to `routes` first, then Start; the server answers on its own thread until
/// the object goes. A slow route should give up when `stopping()` turns true.
class LoopbackHttpServer {
 public:
  httplib::Server routes;

  LoopbackHttpServer() = default;
  ~LoopbackHttpServer() {
    stopping_ = true;
    routes.stop();
    if (thread_.joinable()) thread_.join();
  }
  void Start() {
    port_ = routes.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { routes.listen_after_bind(); });
    while (!routes.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  /// "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  bool stopping() const { return stopping_; }
  /// Waits up to `ms` milliseconds, less when the server stops meanwhile.
  void Linger(int ms) const {
    for (int i = 0; i < ms / 10 && !stopping_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

 private:
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
};

}  // namespace testing_support
