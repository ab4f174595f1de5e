// A stand-in for the publisher's log service on loopback, for scripted runs: it answers every
// POST to /logstores/sdklog/track with 200 and appends the body to a file, one body per line.
// Usage: pd_log_service PORT_FILE BODIES_FILE SECONDS
// Writes the port it listens on to PORT_FILE, then serves until SECONDS have passed.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pd_log_service PORT_FILE BODIES_FILE SECONDS\n");
    return 2;
  }
  const std::string bodies = argv[2];
  const int seconds = std::stoi(argv[3]);
  std::mutex lock;
  httplib::Server server;
  server.Post("/logstores/sdklog/track", [&](const httplib::Request& q, httplib::Response& r) {
    {
      std::lock_guard guard(lock);
      std::ofstream out(bodies, std::ios::app);
      out << q.body << '\n';
    }
    r.status = 200;
    r.set_content("", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "pd_log_service: can't listen on loopback\n");
    return 1;
  }
  {
    std::ofstream out(argv[1]);
    out << port << '\n';
  }
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    server.stop();
  });
  server.listen_after_bind();
  stopper.join();
  return 0;
}
