/*
 * Tests the player's small settings and play-time record together with the real persistence, audio
 * and vibration services, over a file system in memory and a clock set by hand. Launch() builds a
 * new core on the same files, binds those services and then starts the record, which reads or
 * creates its file and passes the switches on. Tests look at three places: the record's getters,
 * the services it drives, and the stored file through Stored(). Data placed with PutFile has to be
 * there before Launch(), while the clock is set after it, because each launch makes a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/service/ServiceCore.h"
#include "framework/AudioManager.h"
#include "framework/ExtraDataManager.h"
#include "framework/INTP.h"
#include "framework/PersistManager.h"
#include "framework/VibrationManager.h"
#include "tests/support/KeptAside.h"

using engine::MemoryFileLayer;
using game::ExtraDataManager;
using game::ExtraEntity;

namespace {

engine::EngineOptions InMemory() {
  engine::EngineOptions o;
  o.dataDir = "/data";
  return o;
}

// The network-time service as the record reads it: a local stamp set by hand.
class FixedClock final : public game::INTP {
 public:
  int64_t now = 0;
  bool Synced() const override { return false; }
  bool TimeOut() const override { return false; }
  game::ExtraTime::DateTime LocalDateTime() const override { return {}; }
  int64_t LocalTimestamp() const override { return now; }
  game::ExtraTime::DateTime UTCDateTime() const override { return {}; }
  int64_t UTCTimestamp() const override { return now; }
  engine::Task<bool> Sync() override { co_return false; }
  void StartTick(bool, game::ExtraTime::DateTime) override {}
};

// One launch: a core holding persistence on a file system in memory, audio, vibration and a
// fixed clock; the record's start runs in Launch().
struct ExtraDataTest : ::testing::Test {
  engine::Engine e{InMemory()};
  MemoryFileLayer files;
  std::unique_ptr<engine::ServiceCore> core;
  game::AudioManager* audio = nullptr;
  game::VibrationManager* vibration = nullptr;
  FixedClock* clock = nullptr;
  ExtraDataManager* record = nullptr;
  // Counts the saves reported by the persistence service over all launches of a test; a test that
  // wants its own count sets it back to zero.
  int saves = 0;

  ExtraDataTest() { engine::Log::SetQuiet(true); }
  ~ExtraDataTest() override {
    core.reset();
    engine::Log::SetQuiet(false);
  }

  engine::StepResult Launch() {
    core.reset();
    core = std::make_unique<engine::ServiceCore>();
    auto* persist = core->Bind<game::IPersist>(std::make_unique<game::PersistManager>(&files));
    // Hooked up before record->Start(), so the save made by a first start is counted. The callback
    // holds this, which outlives the core.
    persist->AddOnSaved(
        [this](const nlohmann::json&, const std::string&, const game::PersistUsed&) { ++saves; });
    // Bound under two interfaces, one object serving both.
    audio = core->Bind<game::IAudio, game::IAudioInternal>(std::make_unique<game::AudioManager>());
    vibration = core->Bind<game::IVibration>(std::make_unique<game::VibrationManager>());
    clock = core->Bind<game::INTP>(std::make_unique<FixedClock>());
    record = core->Bind<game::IExtraData>(std::make_unique<ExtraDataManager>());
    engine::Task<engine::StepResult> start = record->Start();
    EXPECT_TRUE(start.IsCompleted());
    return start.Result();
  }
  // Reads the file itself instead of asking the record, which shows what a later launch would
  // find. A missing file is read as an empty object, since parsing an empty text would throw.
  ExtraEntity Stored() {
    return nlohmann::json::parse(files.FileContent("/data/ExtraEntity").value_or("{}"))
        .get<ExtraEntity>();
  }
};

TEST_F(ExtraDataTest, TheFirstLaunchMakesTheRecordAndTheNextReadsIt) {
  EXPECT_FALSE(Launch());
  EXPECT_TRUE(record->FirstPlay());
  EXPECT_EQ(saves, 1) << "the new record is saved at once";
  EXPECT_TRUE(Stored().firstPlay);
  EXPECT_FALSE(audio->SoundMute());
  EXPECT_FALSE(audio->MusicMute());
  EXPECT_TRUE(vibration->allowed());

  // Saves the record while its first-play flag is still true, which is why the file keeps true
  // after the second launch clears the flag in memory.
  record->SetSound(false);
  EXPECT_FALSE(Launch());
  EXPECT_FALSE(record->FirstPlay()) << "not the first launch any more";
  EXPECT_TRUE(Stored().firstPlay) << "the file keeps its value until the next save";
  EXPECT_FALSE(record->CanSound());
  EXPECT_TRUE(audio->SoundMute());
  EXPECT_FALSE(audio->MusicMute());
}

TEST_F(ExtraDataTest, AnUnreadableRecordIsMovedAsideAndTheDefaultsAreSavedAndApplied) {
  // The cases fail at different points: some are not whole JSON, one has text where a switch is
  // expected, and one is valid JSON but an array instead of an object.
  const char* damaged[] = {"", "{\"Sound\":fal", "{\"Vibration\":\"off\"}", "[1, 2]", "\x01\x02"};
  for (const char* bytes : damaged) {
    SCOPED_TRACE(std::string("record: '") + bytes + "'");
    files.PutFile("/data/ExtraEntity", bytes);
    EXPECT_FALSE(Launch()) << "the start goes on with the defaults";
    EXPECT_TRUE(record->CanSound() && record->CanMusic() && record->CanVibration());
    EXPECT_FALSE(audio->SoundMute());
    EXPECT_FALSE(audio->MusicMute());
    EXPECT_TRUE(vibration->allowed());
    // Both sides are turned into JSON, so the comparison covers whatever fields the record writes.
    EXPECT_EQ(nlohmann::json(Stored()), nlohmann::json(ExtraEntity{})) << "defaults written";
    EXPECT_TRUE(testing_support::KeptAside(files, "/data", "ExtraEntity", bytes))
        << "the damaged bytes are kept beside";
  }
}

TEST_F(ExtraDataTest, SwitchingVibrationWritesTheRecordAndReachesTheService) {
  ASSERT_FALSE(Launch());
  // The first launch has already saved the new record, and that save must not count towards the
  // two switches.
  saves = 0;
  record->SwitchVibration();
  EXPECT_FALSE(record->CanVibration());
  EXPECT_FALSE(vibration->allowed());
  EXPECT_FALSE(Stored().vibration);
  record->SwitchVibration();
  EXPECT_TRUE(record->CanVibration());
  EXPECT_TRUE(vibration->allowed());
  EXPECT_EQ(saves, 2);

  // A full disk: the switch still applies for this launch, the file keeps the last good record.
  files.FailAtStep(files.steps(), MemoryFileLayer::Fault::DiskFull);
  // Vibration is on at this point. The switch turns it off in the service, but the write fails at
  // its first step, so the file still says on.
  record->SwitchVibration();
  EXPECT_FALSE(vibration->allowed());
  EXPECT_TRUE(Stored().vibration);
}

TEST_F(ExtraDataTest, RecordTimeCountsActiveDaysAndOnlineSeconds) {
  struct Case {
    const char* name;
    int64_t last;
    int64_t now;
    int32_t activeDay;
    int32_t onlineTime;
  };
  // Days change at multiples of 86400. The first pair stays within day 3, so nothing changes. The
  // second is one second apart but goes from day 3 to day 4: the active days go from 2 to 3 and
  // the online seconds restart at 0. The third skips from day 3 to day 9 and still adds a single
  // active day.
  const Case cases[] = {
      {"same day", 86400 * 3 + 10, 86400 * 3 + 86399, 2, 40},
      {"next day", 86400 * 3 + 86399, 86400 * 4, 3, 0},
      {"days later", 86400 * 3, 86400 * 9 + 5, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExtraEntity before;
    before.firstPlay = false;
    before.lastTimeStamp = c.last;
    before.activeDay = 2;
    before.onlineTime = 40;
    files.PutFile("/data/ExtraEntity", nlohmann::json(before).dump());
    ASSERT_FALSE(Launch());
    // Launch() has just replaced the clock, so a stamp set any earlier would be lost with the old
    // one.
    clock->now = c.now;
    record->RecordTime(0);
    EXPECT_EQ(record->ActiveDay(), c.activeDay);
    EXPECT_EQ(record->OnlineTime(), c.onlineTime);
    EXPECT_EQ(record->LastTimeStamp(), c.now);
    EXPECT_EQ(Stored().lastTimeStamp, c.now);
  }

  // The online seconds then count once a second of game time, saved on ticks 0, 5, 10...
  const int32_t online = record->OnlineTime();
  // 301 frames of 0.02 s make 6.02 s, just past six whole seconds, so six ticks run, numbered 0 to
  // 5. The last case left the online time at 0, and the save on tick 5 already includes that
  // tick's second.
  e.Step(6 * 50 + 1, 0.02f);
  EXPECT_EQ(record->OnlineTime(), online + 6);
  EXPECT_EQ(Stored().onlineTime, online + 6) << "saved at the sixth tick (number 5)";
  record->Quit();
  // Two more seconds of game time, enough for two ticks if the timer were still running.
  e.Step(100, 0.02f);
  EXPECT_EQ(record->OnlineTime(), online + 6) << "quit ends the tick";
}

TEST_F(ExtraDataTest, TheFirstRecordTimeNotesTheFirstStamp) {
  ASSERT_FALSE(Launch());
  clock->now = 1'700'000'000;
  record->RecordTime(0);
  EXPECT_EQ(record->FirstTimeStamp(), 1'700'000'000);
  // Noting the first stamp does not count as an active day; the count rises when a later stamp
  // falls on another day.
  EXPECT_EQ(record->ActiveDay(), 0);
}

}  // namespace
