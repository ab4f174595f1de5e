/*
 * Runs NTPManager against a scripted UDP server on loopback, so no outside time server is needed.
 * A test lists the server's answers, points FrameworkSettings at its port with Aim, starts Sync
 * and steps the engine until the task completes. Two clocks are at work: timeouts and ticks follow
 * the engine's frames, while the server thread and sockets need real time, so the frame loops also
 * sleep. The last test feeds ReadAnswer directly, without a socket.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/FrameworkSettings.h"
#include "framework/NTPManager.h"

using game::ExtraTime;
using game::NTPManager;
using namespace std::chrono;

namespace {

// Seconds from 1900 to 2024-01-01 00:00:00 UTC.
constexpr uint32_t k2024 = 3'913'056'000u;
// The same instant counted from 1970; the two constants differ by 2,208,988,800 seconds, the span
// between the epochs.
constexpr int64_t k2024Unix = 1'704'067'200;

// Builds a 48-byte answer whose transmit time sits in bytes 40 to 47, highest byte first: four
// bytes of whole seconds, then four of fraction in units of 1/2^32 s. The shifts run 24, 16, 8, 0.
std::string ServerAnswer(uint32_t seconds, uint32_t fraction) {
  std::string a(48, '\0');
  a[0] = 0x24;  // version 4, mode 4 (server)
  a[1] = 2;     // stratum
  for (int i = 0; i < 4; ++i) {
    a[40 + i] = static_cast<char>(seconds >> (24 - 8 * i));
    a[44 + i] = static_cast<char>(fraction >> (24 - 8 * i));
  }
  return a;
}

// A time server on loopback: the n-th request it gets is answered with answers[n] (nullopt:
// no answer). It notes each request it received.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::vector<std::optional<std::string>> answers)
      : answers_(std::move(answers)) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one; getsockname then tells which.
    bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    socklen_t len = sizeof at;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &len);
    port_ = ntohs(at.sin_port);
    // Started in the body, not in the initializer list: thread_ is declared before stop_,
    // requests_ and lock_, which Serve uses and which must exist by then.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    // The join comes before the close, so Serve never polls a descriptor that is already closed.
    thread_.join();
    close(fd_);
  }
  uint16_t port() const { return port_; }
  int requests() const { return requests_.load(); }
  std::string firstRequest() {
    std::lock_guard<std::mutex> g(lock_);
    return first_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 10 ms limit lets the loop look at stop_ again even when no request arrives.
      if (poll(&p, 1, 10) <= 0) continue;
      char buffer[512];
      sockaddr_in from{};
      socklen_t len = sizeof from;
      ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n < 0) continue;
      const size_t index = static_cast<size_t>(requests_.load());
      {
        std::lock_guard<std::mutex> g(lock_);
        if (index == 0) first_.assign(buffer, static_cast<size_t>(n));
      }
      // Counted only after first_ is stored, so whoever sees requests() reach 1 can already read
      // the request. The answer is sent later still, and index keeps the count from before this
      // request.
      requests_++;
      if (index < answers_.size() && answers_[index])
        sendto(fd_, answers_[index]->data(), answers_[index]->size(), 0,
               reinterpret_cast<sockaddr*>(&from), len);
    }
  }

  std::vector<std::optional<std::string>> answers_;
  int fd_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex lock_;
  std::string first_;
};

struct NtpTest : ::testing::Test {
  // Declared before ntp and therefore destroyed after it, so the manager never outlives the engine
  // it runs on.
  engine::Engine e;
  NTPManager ntp;

  NtpTest() { engine::Log::SetQuiet(true); }
  ~NtpTest() override {
    ntp.Quit();
    engine::Log::SetQuiet(false);
  }
  void Aim(const LoopbackServer& server, std::vector<std::string> hosts = {"127.0.0.1"}) {
    game::FrameworkSettings::Current().ntpServers = std::move(hosts);
    game::FrameworkSettings::Current().ntpPort = server.port();
  }
  // Frames of 0.02 s, with a little real time for the worker threads, until the task is done.
  template <class T>
  void Pump(engine::Task<T>& task, int maxFrames = 400) {
    // 400 frames are 8 s of game time, enough for two silent servers at three seconds each, yet
    // under a second of sleeping.
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
      e.Step(1);
      std::this_thread::sleep_for(milliseconds(2));
    }
    ASSERT_TRUE(task.IsCompleted());
  }
};

TEST_F(NtpTest, AServerAnswerHalfASecondPastAWholeSecondSetsTheClock) {
  LoopbackServer server({ServerAnswer(k2024, 0x80000000u)});
  Aim(server);
  engine::Task<bool> sync = ntp.Sync();
  Pump(sync);
  EXPECT_TRUE(sync.Result());
  EXPECT_TRUE(ntp.Synced());
  EXPECT_FALSE(ntp.TimeOut());
  EXPECT_EQ(ntp.UTCDateTime(),
            ExtraTime::DateTime(local_days{year{2024} / 1 / 1}) + milliseconds(500));
  EXPECT_EQ(ntp.UTCTimestamp(), k2024Unix) << "half a second rounds to the even second";
  const std::string request = server.firstRequest();
  ASSERT_EQ(request.size(), 48u);
  // 0x1B is version 3, mode 3 (client); the next check wants the other 47 bytes to be zero.
  EXPECT_EQ(request[0], 0x1B);
  EXPECT_EQ(request.find_first_not_of('\0', 1), std::string::npos);
}

TEST_F(NtpTest, AnswersThatHoldNoTimeFallBackToTheDeviceClock) {
  struct Case {
    const char* name;
    std::string answer;
  };
  std::string echoed(48, '\0');
  echoed[0] = 0x1B;
  // Its first 48 bytes are a valid answer, so it is refused only if the reader notices the 49th
  // byte instead of cutting it off.
  std::string overlong = ServerAnswer(k2024, 0) + "x";
  const Case cases[] = {
      {"all zero", std::string(48, '\0')},
      {"short", ServerAnswer(k2024, 0).substr(0, 8)},
      {"47 bytes", ServerAnswer(k2024, 0).substr(0, 47)},
      {"too long", overlong},
      {"the request echoed (client mode)", echoed},
      {"server mode, zero time", ServerAnswer(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server({c.answer});
    Aim(server);
    // Taken before the sync, so the check below allows 2 s for the time spent pumping and for
    // rounding.
    const int64_t before = ExtraTime::ConvertTimeStamp(ExtraTime::DeviceUtcDateTime(), true);
    engine::Task<bool> sync = ntp.Sync();
    Pump(sync);
    EXPECT_FALSE(sync.Result());
    EXPECT_FALSE(ntp.Synced());
    EXPECT_TRUE(ntp.TimeOut());
    EXPECT_NEAR(static_cast<double>(ntp.UTCTimestamp()), static_cast<double>(before), 2.0)
        << "the device's UTC clock";
  }
}

TEST_F(NtpTest, ASilentServerCostsThreeSecondsOfGameTimeThenTheNextIsAsked) {
  LoopbackServer server({std::nullopt, ServerAnswer(k2024, 0)});
  // Both entries lead to the same server, so its request count tells which entry is being asked:
  // the first gets silence, the second the answer.
  Aim(server, {"127.0.0.1", "127.0.0.1"});
  engine::Task<bool> sync = ntp.Sync();
  double firstAt = -1, secondAt = -1;
  for (int i = 0; i < 400 && !sync.IsCompleted(); ++i) {
    e.Step(1);
    std::this_thread::sleep_for(milliseconds(1));
    if (firstAt < 0 && server.requests() >= 1) firstAt = engine::Time::time();
    if (secondAt < 0 && server.requests() >= 2) secondAt = engine::Time::time();
  }
  ASSERT_TRUE(sync.IsCompleted());
  EXPECT_TRUE(sync.Result());
  ASSERT_GE(firstAt, 0);
  ASSERT_GE(secondAt, 0);
  // Observed from the frames, so a loaded machine may see either request a frame or two late.
  EXPECT_NEAR(secondAt - firstAt, 3.0, 0.25);
}

TEST_F(NtpTest, ANameThatDoesNotResolveIsASkippedServer) {
  LoopbackServer server({ServerAnswer(k2024, 0)});
  // The .invalid domain is reserved and never resolves. No request goes out for it, so the
  // server's only answer is still there for the second host.
  Aim(server, {"no-such-server.invalid", "127.0.0.1"});
  engine::Task<bool> sync = ntp.Sync();
  Pump(sync);
  EXPECT_TRUE(sync.Result());
  EXPECT_EQ(ntp.UTCTimestamp(), k2024Unix);
}

TEST_F(NtpTest, TwoSyncsAtOnceShareOneQueryAndLeaveOneTick) {
  // One answer serves the shared query, the other the later sync.
  LoopbackServer server({ServerAnswer(k2024, 0), ServerAnswer(k2024, 0)});
  Aim(server);
  engine::Task<bool> first = ntp.Sync();
  engine::Task<bool> second = ntp.Sync();
  Pump(first);
  Pump(second);
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(second.Result()) << "the second caller has the running query's result";
  EXPECT_EQ(server.requests(), 1) << "one exchange";

  // A sync after a finished one asks anew and must replace the running tick: with two ticks, the
  // 50 frames (1 s) below would add 2.
  engine::Task<bool> again = ntp.Sync();
  Pump(again);
  const int64_t at = ntp.UTCTimestamp();
  e.Step(50);
  EXPECT_EQ(ntp.UTCTimestamp(), at + 1) << "one tick: one second per second";
  // The expected offset is computed from the device's own zone, so the test holds wherever it
  // runs.
  EXPECT_EQ(ntp.LocalTimestamp() - ntp.UTCTimestamp(),
            ExtraTime::ConvertTimeStamp(ExtraTime::ToDeviceTime(ntp.UTCDateTime()), true) -
                ntp.UTCTimestamp());
}

TEST(NtpAnswer, ReadsOnlyAWholeServerAnswer) {
  EXPECT_EQ(NTPManager::ReadAnswer(ServerAnswer(k2024, 0x80000000u)),
            ExtraTime::DateTime(local_days{year{2024} / 1 / 1}) + milliseconds(500));
  EXPECT_EQ(NTPManager::ReadAnswer(ServerAnswer(k2024, 0)).value().time_since_epoch(),
            duration_cast<ExtraTime::Ticks>(seconds(k2024Unix)));
  EXPECT_FALSE(NTPManager::ReadAnswer(std::string(48, '\0')));
  // Cut at byte 40, just where the transmit time would begin.
  EXPECT_FALSE(NTPManager::ReadAnswer(ServerAnswer(k2024, 0).substr(0, 40)));
}

}  // namespace
