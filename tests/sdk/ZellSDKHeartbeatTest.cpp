/*
 * Measures when the SDK's heartbeat records are queued and what they contain. The test starts the
 * heartbeat after 5 s of engine time, steps in half seconds while watching the queue grow, then
 * opens the batch body to read the records.
 */
#include "sdk/ZellSDKHeartbeat.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "sdk/ZellData.h"

using game::ZellData;

namespace {

TEST(ZellSDKHeartbeat, BeatsAtOnceThenAfterGrowingGapsUpToFiveMinutes) {
  engine::Engine e;
  e.Step(10, 0.5f);  // the app has run 5 s when the chain ends
  game::ZellSDKHeartbeat::Instance().StartToSend();
  ZellData& log = ZellData::Instance();
  ASSERT_EQ(log.QueuedCount(), 1u) << "the first beat goes out in the same step";
  std::vector<double> beats{engine::Time::time()};
  std::vector<std::string> passTimes;
  while (engine::Time::time() < 1250.0) {
    // A changed queue length marks a beat, timed to the half second of the step.
    size_t before = log.QueuedCount();
    e.Step(1, 0.5f);
    if (log.QueuedCount() != before) beats.push_back(engine::Time::time());
  }
  std::vector<double> gaps;
  for (size_t i = 1; i < beats.size(); ++i) gaps.push_back(beats[i] - beats[i - 1]);
  // Doubling from 10 s would give 320 after 160, but the gap is capped at 300. Together they end
  // at about 1215 s, inside the 1250 s run.
  std::vector<double> expected{10, 20, 40, 80, 160, 300, 300, 300};
  ASSERT_GE(gaps.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 1.01) << i;

  // Each beat carries the whole seconds the game has run, and nothing else.
  std::string body = log.TakeBatchBody();
  nlohmann::json records = nlohmann::json::parse(body)["__logs__"];
  ASSERT_EQ(records[0]["ev"], "heartbeat");
  EXPECT_EQ(records[0]["value"], R"({"passTime":"5"})");
  // The value is JSON text inside the record, so it is parsed a second time; the cast drops any
  // fraction of a second.
  EXPECT_EQ(nlohmann::json::parse(records[1]["value"].get<std::string>())["passTime"],
            std::to_string(static_cast<int>(beats[1])));
}

}  // namespace
