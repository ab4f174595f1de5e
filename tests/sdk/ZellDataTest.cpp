/*
 * Checks the event log from the building of one record to its upload, against a loopback HTTP
 * server that plays the log service. Log queues events, and UpdateSend, called with each frame's
 * time, takes them off in batches and posts them. Game time decides when a send or a retry is due,
 * while the server answers on its own threads in real time, so the upload loops pair each frame
 * with a short sleep. The tests read arrivals through the server's locked list and compare them
 * with the engine clock.
 */
#include "sdk/ZellData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "framework/FrameworkSettings.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

using game::ZellData;
using game::ZellLogInfo;
using game::ZellParams;

namespace {

// The log service on loopback: keeps every POST it gets, answering with `status`, or never
// (until it stops) when `hang` is set.
struct LogService : testing_support::LoopbackHttpServer {
  struct Post {
    std::string body;
    httplib::Headers headers;
  };
  // Guards posts, which the server's threads fill while the test's thread reads. Status and hang
  // are atomic because they cross the same threads without this lock.
  std::mutex lock;
  std::vector<Post> posts;
  std::atomic<int> status{200};
  std::atomic<bool> hang{false};

  LogService() {
    routes.Post("/logstores/sdklog/track", [this](const httplib::Request& q, httplib::Response& r) {
      {
        // The inner scope frees the lock before Linger. Were it held for those 8 s, Count would
        // block the test in the case of a service that hangs. The post is stored before the wait,
        // so it counts though no answer has gone out.
        std::lock_guard guard(lock);
        posts.push_back({q.body, q.headers});
      }
      if (hang) Linger(8000);
      r.status = status;
      r.set_content("", "text/plain");
    });
    Start();
    // Comes after Start, so that the address handed to the settings is that of a running server.
    game::FrameworkSettings::Current().logServiceBase = Url("");
  }
  size_t Count() {
    std::lock_guard guard(lock);
    return posts.size();
  }
  std::vector<Post> Posts() {
    // Gives a copy, so the caller can walk it without the lock while more posts come in.
    std::lock_guard guard(lock);
    return posts;
  }
};

// One frame of the SDK object: the frame and the send timer.
void Frame(engine::Engine& e, float dt = 0.02f) {
  // The engine clock and the send timer get the same dt, so arrival times read from Time::time can
  // be checked against the send intervals.
  e.Step(1, dt);
  ZellData::Instance().UpdateSend(dt);
}

// Fixed ids let whole records be compared byte for byte. The attribution id is left unset, and a
// record then has no attrid key.
ZellLogInfo FixedInfo() {
  ZellLogInfo info;
  info.gameName = "Pocketdelve";
  info.pn = "com.pocketdelve.game";
  info.appVersion = "1.0.0";
  info.deviceid = "dev1";
  info.sessionId = "dev1_1700000000_7";
  return info;
}

TEST(ZellDataRecord, KeepsKeyOrderLeavesOutEmptyIdsAndEscapesToAscii) {
  engine::Engine e;
  ZellData& log = ZellData::Instance();
  log.logInfo() = FixedInfo();
  log.logInfo()->attrid = "adid-9";
  game::ZellDataOne event{"shop_open", ZellParams{{"name", "\xC3\xA9\xF0\x9F\x98\x80\"q\\/"},
                                                  {"gone", std::nullopt},
                                                  {"tab", "a\tb\x7F"}}};
  EXPECT_EQ(log.BuildRecord(event, 1700000123, 42),
            R"({"gameName":"Pocketdelve","deviceId":"dev1","package":"com.pocketdelve.game",)"
            R"("appVersion":"1.0.0","platform":"android","attrid":"adid-9",)"
            R"("sessionId":"dev1_1700000000_7",)"
            R"("value":"{\"name\":\"\\u00e9\\ud83d\\ude00\\\"q\\\\/\",\"tab\":\"a\\tb\\u007f\"}",)"
            R"("ev":"shop_open","clientTs":"1700000123","logIndex":"42"})");
  // No parameters at all, and no common fields yet (an event queued before the chain made them).
  log.logInfo().reset();
  EXPECT_EQ(log.BuildRecord({"game_start", std::nullopt}, 5, 0),
            R"({"value":"{}","ev":"game_start","clientTs":"5","logIndex":"0"})");
}

TEST(ZellDataRecord, TheCommonFieldsKeepTheirDeviceIdAcrossStarts) {
  testing_support::TempDir dir("zell-device");
  std::string first;
  for (int start = 0; start < 2; ++start) {
    engine::EngineOptions options;
    // Both passes use one folder, and each engine ends with its pass. The second start can match
    // the first id only by reading back what was stored there.
    options.dataDir = dir.str();
    engine::Engine e(options);
    ZellLogInfo info = ZellLogInfo::Create("Pocketdelve");
    if (start == 0) first = info.deviceid;
    EXPECT_EQ(info.deviceid, first);
    EXPECT_TRUE(std::regex_match(info.sessionId, std::regex(first + "_[0-9]+_[0-9]{1,2}")))
        << info.sessionId;
    std::vector<std::string> keys;
    for (const auto& [key, value] : info.toDict()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"gameName", "deviceId", "package", "appVersion",
                                              "platform", "sessionId"}))
        << "uid, idfv and the unreadable ids stay out";
  }
  EXPECT_EQ(first.size(), 32u);
}

TEST(ZellDataQueue, RefusesTheEventAfterAThousand) {
  engine::Engine e;
  ZellData& log = ZellData::Instance();
  // No frame runs in this test, so nothing is sent and the queue only grows. A refused event
  // returns false and leaves the count at 1000.
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(log.Log("e" + std::to_string(i)));
  EXPECT_FALSE(log.Log("one too many"));
  EXPECT_EQ(log.QueuedCount(), 1000u);
}

TEST(ZellDataUpload, SendsGoldenBodiesWithItsHeadersInBatchesOfAHundred) {
  engine::Engine e;
  LogService server;
  ZellData& log = ZellData::Instance();
  log.logInfo() = FixedInfo();
  // Queued from another thread, as the SDK's callbacks may.
  std::thread([&] {
    for (int i = 0; i < 250; ++i)
      log.Log("ev" + std::to_string(i), ZellParams{{"i", std::to_string(i)}});
  }).join();
  std::vector<double> arrivals;
  // 1000 frames of 0.02 s are 20 s of game time, enough for sends due near 3, 8 and 13 s. The
  // sleep gives the upload real time to reach the server before the next look at the count.
  for (int frame = 0; frame < 1000 && server.Count() < 3; ++frame) {
    size_t before = server.Count();
    Frame(e);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (server.Count() != before) arrivals.push_back(engine::Time::time());
  }
  std::vector<LogService::Post> posts = server.Posts();
  ASSERT_EQ(posts.size(), 3u);
  // Two posts seen in one frame would add a single arrival, so this count also shows that the
  // batches came apart.
  ASSERT_EQ(arrivals.size(), 3u);
  EXPECT_NEAR(arrivals[0], 3.0, 0.2);
  EXPECT_NEAR(arrivals[1] - arrivals[0], 5.0, 0.2);
  EXPECT_NEAR(arrivals[2] - arrivals[1], 5.0, 0.2);

  // Runs on across the batches, so the 250 events must arrive in queue order with no gap or
  // repeat, from 0 to 249.
  int next = 0;
  const size_t sizes[] = {100, 100, 50};
  for (size_t b = 0; b < posts.size(); ++b) {
    const LogService::Post& post = posts[b];
    EXPECT_EQ(post.headers.find("Content-Type")->second, "application/json;charset=utf-8");
    EXPECT_EQ(post.headers.find("x-log-apiversion")->second, "0.6.0");
    EXPECT_EQ(post.headers.find("x-log-bodyrawsize")->second, std::to_string(post.body.size()));
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(post.body);
    ASSERT_EQ(body["__logs__"].size(), sizes[b]);
    for (const auto& record : body["__logs__"]) {
      EXPECT_EQ(record["logIndex"], std::to_string(next));
      EXPECT_EQ(record["ev"], "ev" + std::to_string(next));
      ++next;
    }
  }
  // The first record byte for byte, with the batch's own time stamp.
  std::smatch ts;
  // The time stamp comes from the clock, so it is read from the post and put into the expected
  // text. The re delimiter is needed because the pattern itself contains a bracket followed by a
  // quote, which would end a plain raw string.
  ASSERT_TRUE(std::regex_search(posts[0].body, ts, std::regex(R"re("clientTs":"([0-9]+)")re")));
  std::string head =
      R"({"__logs__":[{"gameName":"Pocketdelve","deviceId":"dev1","package":"com.pocketdelve.game",)"
      R"("appVersion":"1.0.0","platform":"android","sessionId":"dev1_1700000000_7",)"
      R"("value":"{\"i\":\"0\"}","ev":"ev0","clientTs":")" +
      ts[1].str() + R"(","logIndex":"0"},{)";
  EXPECT_EQ(posts[0].body.substr(0, head.size()), head);
  EXPECT_EQ(posts[2].body.substr(posts[2].body.size() - 4), "\"}]}");
}

TEST(ZellDataUpload, AFailingServiceGetsFourAttemptsThreeSecondsApartThenTheBatchIsDropped) {
  engine::Engine e;
  LogService server;
  server.status = 500;
  ZellData& log = ZellData::Instance();
  log.Log("lost");
  std::vector<double> arrivals;
  for (int frame = 0; frame < 1200 && engine::Time::time() < 20.0; ++frame) {
    size_t before = server.Count();
    Frame(e);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (server.Count() != before) arrivals.push_back(engine::Time::time());
    // The fourth post is counted before its answer is dealt with, so the loop goes on until
    // sending is false as well.
    if (arrivals.size() == 4 && !log.sending()) break;
  }
  ASSERT_EQ(arrivals.size(), 4u);
  for (size_t i = 1; i < arrivals.size(); ++i) {
    // One first try and three retries leave three gaps. Each is at least 3 s, with up to half a
    // second for the answer to be noticed.
    EXPECT_GE(arrivals[i] - arrivals[i - 1], 3.0);
    EXPECT_LT(arrivals[i] - arrivals[i - 1], 3.5);
  }
  EXPECT_FALSE(log.sending()) << "dropped after the last retry";
  EXPECT_EQ(log.QueuedCount(), 0u);
  // Nothing more arrives for it.
  for (int frame = 0; frame < 300; ++frame) Frame(e);
  // The 300 frames are 6 s, longer than both the retry gap and the 5 s between sends, so a fifth
  // attempt would have shown up.
  EXPECT_EQ(server.Count(), 4u);
}

TEST(ZellDataUpload, AServiceThatNeverAnswersHoldsUpNoFrame) {
  engine::Engine e;
  LogService server;
  server.hang = true;
  ZellData& log = ZellData::Instance();
  log.Log("slow");
  for (int frame = 0; frame < 160; ++frame) Frame(e);  // the first send check is after 3 s
  // The frames above cover 3.2 s of game time in far less real time, so the post may still be on
  // its way; this waits up to about 1 s for it without running a frame.
  for (int i = 0; i < 200 && server.Count() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(server.Count(), 1u);
  EXPECT_TRUE(log.sending());
  auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 50; ++frame) Frame(e);
  // Measured on the real clock: the server holds its answer for 8 s, so a frame that waited for it
  // would break the 1.5 s limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_TRUE(log.Log("still queued"));
  EXPECT_TRUE(log.sending());
}

}  // namespace
