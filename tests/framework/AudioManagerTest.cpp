/*
 * Runs AudioManager against a kit of silent clips and checks it by its own counts of players made,
 * players idle, plays running and music tracks. A play loads its clip through the bound IAssetKit,
 * takes a player from the pool and gives it back when it ends or is stopped. The manager starts
 * muted, so a test has to unmute it before anything plays. Time moves only through Engine::Step,
 * at about 0.02 seconds a frame: the fade test finds a one second fade half done after 25 frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "framework/AudioManager.h"
#include "framework/IAssetKit.h"

using game::AudioManager;

namespace {

// Clips by path, each a silent clip of the given length; any other path fails to load.
class ClipKit final : public game::IAssetKit {
 public:
  std::map<std::string, float> lengths;
  std::vector<std::string> loads;

  std::shared_ptr<engine::Asset> Load(const std::string& path, const game::AssetType&) override {
    // Recorded before the lookup, so failed loads count too and the tests can tell a cached clip
    // from a second load.
    loads.push_back(path);
    auto it = lengths.find(path);
    if (it == lengths.end()) throw std::runtime_error("no asset at " + path);
    // The clip is named by the part after the last slash, long.mp3 for Audios/long.mp3; a path
    // without a slash keeps its whole name, since npos + 1 is 0.
    return engine::AudioClip::Silent(path.substr(path.rfind('/') + 1), it->second);
  }
  void LoadAsync(const std::string&, const game::AssetType&, LoadCallback) override {}
  void Release(const std::shared_ptr<engine::Asset>&) override {}

 protected:
  // Being a coroutine, it keeps an exception from Load in the task, where the awaiting side meets
  // it; the path is taken by value so that it lives in the coroutine's own frame.
  engine::Task<std::shared_ptr<engine::Asset>> LoadObjectAsync(std::string path) override {
    co_return Load(path, game::AssetType::Of<engine::AudioClip>());
  }
};

struct AudioTest : ::testing::Test {
  engine::Engine e;
  engine::ServiceCore core;
  // The kit is bound before the manager is made, and reverse destruction takes the manager down
  // while core and engine still exist.
  ClipKit* kit = core.Bind<game::IAssetKit>(std::make_unique<ClipKit>());
  AudioManager audio;

  AudioTest() {
    engine::Log::SetQuiet(true);
    kit->lengths = {{"Audios/click.mp3", 0.1f},
                    {"Audios/long.mp3", 10},
                    {"Audios/theme.mp3", 30},
                    {"Audios/rain", 30},
                    {"Audios/wind", 30}};
    EXPECT_TRUE(audio.Start().IsCompleted());
  }
  ~AudioTest() override { engine::Log::SetQuiet(false); }

  void Unmute() {
    audio.SetSound(false, 1);
    audio.SetMusic(false, 1);
  }
  // The volume of the track's player, or -1 when it has none (or no entry).
  float PlayerVolume(const std::string& path) {
    for (const auto& m : audio.musicTracks())
      if (m.FullPath == path) return m.AudioSource ? m.AudioSource->volume() : -1;
    return -1;
  }
  // Both halves are needed: a play waiting for its delay holds no player, so a full pool alone
  // does not prove that nothing runs.
  bool AllBack() { return audio.runningPlays() == 0 && audio.idleCount() == audio.playerCount(); }
};

TEST_F(AudioTest, MutedAtCreationAPlayDoesNothing) {
  EXPECT_TRUE(audio.SoundMute());
  EXPECT_TRUE(audio.MusicMute());
  audio.PlaySound("Audios/click.mp3", 0);
  e.Step(2);
  EXPECT_EQ(audio.playerCount(), 0);
  EXPECT_TRUE(kit->loads.empty());
}

TEST_F(AudioTest, OverlappingPlaysOfOneClipEachReturnTheirPlayer) {
  Unmute();
  for (int i = 0; i < 3; ++i) audio.SimplePlaySound_Mp3("click", 0);
  EXPECT_EQ(kit->loads, (std::vector<std::string>{"Audios/click.mp3"})) << "cached by path";
  EXPECT_EQ(audio.playerCount(), 3);
  EXPECT_EQ(audio.runningPlays(), 3);
  e.Step(10);
  EXPECT_TRUE(AllBack()) << audio.runningPlays() << " running, " << audio.idleCount() << " idle";

  // Each round needs two players at most, so the three made above must be enough if they are
  // reused.
  for (int round = 0; round < 5; ++round) {
    audio.PlaySound("Audios/click.mp3", 0);
    audio.PlaySound("Audios/click.mp3", 20);
    e.Step(10);
  }
  EXPECT_EQ(audio.playerCount(), 3) << "the pool does not grow past what plays at once";
  EXPECT_TRUE(AllBack());
}

TEST_F(AudioTest, StoppingEndsEveryPlayAndLeavesEveryPlayerInThePool) {
  Unmute();
  audio.PlaySound("Audios/long.mp3", 0);
  audio.PlaySound("Audios/long.mp3", 0);
  audio.PlaySound("Audios/click.mp3", 0);
  audio.PlaySound("Audios/long.mp3", 100);  // still waiting for its delay
  audio.StopSound("nothing.mp3");
  EXPECT_EQ(audio.runningPlays(), 4) << "a stop of what is not playing does nothing";
  audio.StopSound("long.mp3");
  e.Step(2);
  // What remains is the click and the delayed long play, which a stop by clip name leaves waiting.
  EXPECT_EQ(audio.runningPlays(), 2) << "both plays of the stopped clip end";

  audio.StopAllSound();
  e.Step(2);
  EXPECT_EQ(audio.idleCount(), audio.playerCount()) << "every player is back";
  e.Step(10);
  EXPECT_TRUE(AllBack()) << audio.runningPlays() << " running, " << audio.idleCount() << " idle";
  EXPECT_EQ(audio.playerCount(), 3) << "the delayed play was cancelled before it took a player";
}

TEST_F(AudioTest, AMissingClipIsLoggedEachTimeAndPlaysNothing) {
  Unmute();
  engine::Log::StartCapture();
  audio.PlaySound("Audios/none.mp3", 0);
  audio.PlaySound("Audios/none.mp3", 0);
  std::vector<std::string> lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 2u) << "nothing is cached for a failed load";
  EXPECT_NE(lines[0].find("不存在音效：Audios/none.mp3"), std::string::npos) << lines[0];
  EXPECT_EQ(audio.playerCount(), 0);
  EXPECT_TRUE(AllBack());
}

TEST_F(AudioTest, MusicMuteKeepsTheTracksAndUnmuteStartsThemAtTheirVolumes) {
  struct Case {
    const char* name;
    bool mainTrack;
    float mainVolume;  // of the main track's player after unmuting; -1: none
    float rainVolume;  // of the overlaid track's player
  };
  const Case cases[] = {
      {"with a main track", true, 0.4f, 0.6f},
      {"without a main track (main volume 1)", false, -1, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new manager, still muted, because the fixture's one would carry tracks and
    // players from case to case.
    AudioManager music;
    ASSERT_TRUE(music.Start().IsCompleted());
    if (c.mainTrack) music.PlayMusic("Audios/theme.mp3", 0.4f);
    // The 0.4 is for the main track and the 0.6 for the rain itself; without a main track the 0.4
    // has nothing to act on.
    music.OverlyingMusic("Audios/rain", 0.4f, 0.6f, 0);
    EXPECT_EQ(music.musicTracks().size(), c.mainTrack ? 2u : 1u) << "recorded while muted";
    for (const auto& m : music.musicTracks()) EXPECT_FALSE(m.AudioSource) << m.FullPath;

    music.SetMusicMute(false);
    auto volume = [&music](const std::string& path) {
      for (const auto& m : music.musicTracks())
        if (m.FullPath == path) return m.AudioSource ? m.AudioSource->volume() : -1.0f;
      return -1.0f;
    };
    EXPECT_FLOAT_EQ(volume("Audios/theme.mp3"), c.mainVolume);
    EXPECT_FLOAT_EQ(volume("Audios/rain"), c.rainVolume);
    for (const auto& m : music.musicTracks()) {
      ASSERT_TRUE(m.AudioSource) << m.FullPath;
      EXPECT_TRUE(m.AudioSource->loop);
      EXPECT_TRUE(m.AudioSource->isPlaying());
    }
    music.SetMusicMute(true);
    EXPECT_EQ(music.idleCount(), music.playerCount()) << "muting returns every player";
    EXPECT_EQ(music.musicTracks().size(), c.mainTrack ? 2u : 1u);
    music.Quit();
  }
}

TEST_F(AudioTest, PlayMusicReplacesTheMainTrackAndAnEmptyPathLeavesNone) {
  Unmute();
  // The Simple calls build the path: theme and mp3 become Audios/theme.mp3, while wind, given no
  // extension, becomes Audios/wind.
  audio.SimplePlayMusic("theme", 0.5f, "mp3");
  EXPECT_FLOAT_EQ(PlayerVolume("Audios/theme.mp3"), 0.5f);
  audio.SimpleOverlyingMusic("wind", 0.2f, 0.7f, 0);
  EXPECT_FLOAT_EQ(PlayerVolume("Audios/theme.mp3"), 0.2f) << "the main track makes room";
  EXPECT_FLOAT_EQ(PlayerVolume("Audios/wind"), 0.7f);
  // The 1 is the volume the main track goes back to. The stopped track has no player left, which
  // PlayerVolume reports as -1.
  audio.SimpleStopOverlyingMusic("wind", 1, 0);
  EXPECT_FLOAT_EQ(PlayerVolume("Audios/wind"), -1);
  EXPECT_FLOAT_EQ(PlayerVolume("Audios/theme.mp3"), 1);

  audio.PlayMusic("", 1);
  EXPECT_TRUE(audio.musicTracks().empty());
  EXPECT_EQ(audio.currentMusicPath(), "");
  EXPECT_EQ(audio.idleCount(), audio.playerCount());
}

TEST_F(AudioTest, AFadeMovesTheVolumeOverItsDurationAndRecordsIt) {
  Unmute();
  audio.PlayMusic("Audios/theme.mp3", 1);
  engine::Task<void> fade = audio.SetMusicVolume("Audios/theme.mp3", 0, 1);
  // These are 25 of the roughly 50 frames in the fade, so the volume is near half; the 30 after
  // them run past the end, where it stays at 0.
  e.Step(25);
  EXPECT_NEAR(PlayerVolume("Audios/theme.mp3"), 0.5f, 0.05f);
  e.Step(30);
  EXPECT_TRUE(fade.IsCompleted());
  EXPECT_FLOAT_EQ(PlayerVolume("Audios/theme.mp3"), 0);
  EXPECT_FLOAT_EQ(audio.musicTracks()[0].Volume, 0);

  engine::Task<void> at = audio.SetMusicVolume("Audios/theme.mp3", 0.8f, 0);
  EXPECT_TRUE(at.IsCompleted()) << "duration 0 sets at once";
  EXPECT_FLOAT_EQ(audio.musicTracks()[0].Volume, 0.8f);
}

TEST_F(AudioTest, PauseWhileMutedChangesNothingButPauseMusicPausesAnyway) {
  Unmute();
  audio.PlayMusic("Audios/theme.mp3", 1);
  engine::AudioSource* player = audio.musicTracks()[0].AudioSource.Get();
  audio.SetMusic(true, 1);  // the record's switch: players keep going
  // With the mute switch on, SetMusicPause leaves the player alone, while PauseMusic acts whatever
  // the switch says.
  audio.SetMusicPause(true);
  EXPECT_FALSE(player->isPaused());
  audio.PauseMusic();
  EXPECT_TRUE(player->isPaused());
  EXPECT_TRUE(audio.TryUnpauseMusic());
  EXPECT_FALSE(player->isPaused());
}

TEST_F(AudioTest, PreLoadWarmsThePoolAFrameAPlayerThenCachesEachClip) {
  engine::Task<void> preload = audio.PreLoad("Audios/", {"click.mp3", "long.mp3", "theme.mp3"});
  e.Step(1);
  EXPECT_LT(audio.idleCount(), 3) << "one new player a frame";
  e.Step(6);
  ASSERT_TRUE(preload.IsCompleted());
  EXPECT_EQ(audio.idleCount(), 3);
  EXPECT_EQ(kit->loads,
            (std::vector<std::string>{"Audios/click.mp3", "Audios/long.mp3", "Audios/theme.mp3"}));
  // Preloading works while muted but a play would do nothing, so the sound is switched on only
  // now.
  Unmute();
  audio.SimplePlaySound_Mp3("click", 0);
  EXPECT_EQ(kit->loads.size(), 3u) << "the cached clip plays";
  EXPECT_EQ(audio.playerCount(), 3) << "from the warmed pool";

  // The task completes even though the load throws; the exception waits in it until Result is
  // called.
  engine::Task<void> missing = audio.PreLoad({"Audios/none.mp3"});
  e.Step(3);
  ASSERT_TRUE(missing.IsCompleted());
  EXPECT_THROW(missing.Result(), std::runtime_error) << "a failed load fails the preload";
}

TEST_F(AudioTest, AfterQuitPlaysAndMusicDoNothing) {
  Unmute();
  audio.PlaySound("Audios/long.mp3", 0);
  audio.Quit();
  EXPECT_TRUE(audio.disposed());
  EXPECT_EQ(audio.runningPlays(), 0);
  // Sound and music were both switched on above, so it is the quit and not a mute that stops these
  // calls.
  audio.PlaySound("Audios/click.mp3", 0);
  audio.PlayMusic("Audios/theme.mp3", 1);
  e.Step(3);
  EXPECT_EQ(audio.runningPlays(), 0);
  EXPECT_TRUE(audio.musicTracks().empty());
}

}  // namespace
