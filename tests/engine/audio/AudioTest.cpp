/*
 * Builds small sound files in memory and checks how clips are parsed, loaded, timed and mixed.
 * Header tests hand bytes straight to AudioClip; the AudioTest fixture writes files to a temporary
 * content folder and steps an engine, so voice clocks can be compared with frame counts of 0.02 s.
 * Without an opened device the null back end keeps those clocks. MixerOutput opens SDL's dummy
 * driver and captures the samples sent to it, which arrive in real time from the device thread and
 * not by engine steps.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Engine;
using engine::EngineOptions;
using engine::GameObject;

namespace {

namespace fs = std::filesystem;

// WAV and Ogg store these numbers low byte first: 0x1234 goes in as 34 12. Bits above the lowest
// 16 are dropped, which Put32 relies on for neither half, since it splits the value first.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A 16-bit WAV of `samples` at `rate`, each one in every channel, made here rather than kept as
// a binary fixture. An extra chunk before "data" checks that unknown chunks are skipped.
std::vector<uint8_t> WavOf(const std::vector<int16_t>& samples, uint32_t rate,
                           uint16_t channels = 1) {
  const uint32_t frames = uint32_t(samples.size());
  const uint32_t frameBytes = 2u * channels;
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  // The RIFF size counts what follows it: 4 for WAVE, 24 for the format chunk and 8 for the data
  // chunk's header make 36, then come 10 for the padded LIST chunk and the samples.
  Put32(b, 36 + 10 + frames * frameBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * frameBytes);
  Put16(b, uint16_t(frameBytes));
  Put16(b, 16);
  PutTag(b, "LIST");
  Put32(b, 1);  // odd size: padded to 2
  // One byte of content and one of padding, which the size above leaves out. A reader that skipped
  // only the declared byte would miss the data tag.
  b.push_back(0);
  b.push_back(0);
  PutTag(b, "data");
  Put32(b, frames * frameBytes);
  for (int16_t v : samples)
    for (uint16_t c = 0; c < channels; ++c) Put16(b, uint16_t(v));
  return b;
}

// A quiet square wave lasting `seconds`.
std::vector<uint8_t> Wav(float seconds, uint32_t rate = 8000) {
  // Rounds to whole samples: 0.75 s at 11025 Hz is 8268.75, so 8269 samples, which is still within
  // the tolerance of the header test.
  std::vector<int16_t> square(size_t(seconds * rate + 0.5f));
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 20) % 2 ? 0x0800 : -0x0800;
  return WavOf(square, rate);
}

// Gives each test its own content folder, with the process id and test name in the path so that
// tests run side by side don't share files. The sounds are written before the engine is made, and
// the engine goes before the folder is deleted.
struct AudioTest : ::testing::Test {
  fs::path root =
      fs::temp_directory_path() / ("pd-audio-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    fs::create_directories(root / "sounds" / "ui");
    Write("sounds/beep.wav", Wav(0.5f));
    Write("sounds/ui/click.wav", Wav(0.2f));
    Write("sounds/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    EngineOptions o;
    o.contentDir = root.string();
    engine = std::make_unique<Engine>(o);
  }
  void TearDown() override {
    engine.reset();
    fs::remove_all(root);
  }
  void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
    std::ofstream(root / rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  }
  // Looked up on each call and not kept, because a test may replace the engine.
  AudioSystem& audio() { return *AudioSystem::Find(); }
  AudioSource* Source() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }
};

TEST(AudioClipHeader, LengthAndFormatComeFromTheHeader) {
  std::string error;
  auto clip = AudioClip::FromBytes(Wav(0.75f, 11025), "sounds/sfx/hit.wav", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->length(), 0.75f, 1e-4f);
  EXPECT_EQ(clip->frequency(), 11025);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->name(), "hit");
  EXPECT_EQ(clip->path(), "sounds/sfx/hit.wav");

  // An Ogg Vorbis stream: rate from the identification header, samples from the last page.
  std::vector<uint8_t> ogg;
  PutTag(ogg, "OggS");
  // An Ogg page header is 27 bytes plus its segment table, here one entry, so the identification
  // packet starts at byte 28.
  ogg.resize(28, 0);
  ogg.push_back(1);
  ogg.insert(ogg.end(), {'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2});
  Put32(ogg, 44100);
  ogg.resize(ogg.size() + 20, 0);
  PutTag(ogg, "OggS");
  ogg.push_back(0);
  ogg.push_back(4);
  Put32(ogg, 44100 * 3 / 2);  // granule position: 1.5 s of samples
  Put32(ogg, 0);
  ogg.resize(ogg.size() + 13, 0);
  clip = AudioClip::FromBytes(ogg, "sounds/song.ogg", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->length(), 1.5f, 1e-4f);
  EXPECT_EQ(clip->channels(), 2);
}

TEST(AudioClipHeader, DamagedOrForeignFilesAreRefusedWithTheirPath) {
  struct Row {
    std::vector<uint8_t> bytes;
    std::string message;
  };
  std::vector<uint8_t> noData = Wav(0.1f);
  // 12 bytes of RIFF header and 24 of format chunk, so the cut falls just before LIST.
  noData.resize(36);  // header and format chunk only
  const Row rows[] = {
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
       "sounds/x.wav: the WAV file has no format chunk"},
      {noData, "sounds/x.wav: the WAV file has no data chunk"},
      {{'<', 'h', 't', 'm', 'l', '>'},
       "sounds/x.wav: not a sound file (expected WAV, Ogg Vorbis or MP3)"},
      {{'O', 'g', 'g', 'S', 0, 0}, "sounds/x.wav: the Ogg file holds no Vorbis stream"},
  };
  for (const Row& r : rows) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromBytes(r.bytes, "sounds/x.wav", error));
    EXPECT_EQ(error, r.message);
  }
}

TEST_F(AudioTest, ClipsLoadByNameFromTheSoundsFolderOnceAndMissingOnesWarnOnce) {
  auto beep = audio().LoadClip("beep");
  ASSERT_TRUE(beep);
  EXPECT_NEAR(beep->length(), 0.5f, 1e-4f);
  EXPECT_EQ(audio().LoadClip("beep"), beep);
  EXPECT_EQ(audio().LoadClip("beep.wav")->name(), "beep");
  EXPECT_EQ(audio().LoadClip("ui/click")->name(), "click");

  // Three failed loads give two lines, as the second try for "nothing" is silent. A file that
  // exists but can't be parsed is reported with the parser's own message.
  engine::Log::StartCapture();
  EXPECT_FALSE(audio().LoadClip("nothing"));
  EXPECT_FALSE(audio().LoadClip("nothing"));
  EXPECT_FALSE(audio().LoadClip("broken"));
  auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("sounds/nothing: no such sound"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("sounds/broken.wav: the WAV file has no format chunk"), std::string::npos)
      << lines[1];
}

TEST_F(AudioTest, NullBackEndPlaysForTheClipLengthThenStops) {
  EXPECT_STREQ(audio().backendName(), "null");
  AudioSource* s = Source();
  s->clip = audio().LoadClip("beep");
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  engine->Step(10);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  // 24 frames are 0.48 s, so the 0.5 s clip has one frame to go. At its end the clock returns to 0
  // and the voice is given up.
  engine->Step(14);
  EXPECT_TRUE(s->isPlaying());
  engine->Step(1);  // 25 frames: 0.5 s
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(s->voiceCount(), 0);
}

TEST_F(AudioTest, LoopingClipsPlayOnAndWrapTheirClock) {
  AudioSource* s = Source();
  s->clip = audio().LoadClip("ui/click");
  s->loop = true;
  s->Play();
  engine->Step(53);  // 1.06 s: five runs of 0.2 s and a bit
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.06f, 1e-4f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource* s = Source();
  auto click = audio().LoadClip("ui/click");  // 0.2 s
  s->clip = audio().LoadClip("beep");         // 0.5 s
  s->Play();
  s->PlayOneShot(click);
  s->PlayOneShot(click, 0.5f);
  EXPECT_EQ(s->voiceCount(), 3);
  engine->Step(5);
  // Starts at 0.1 s and so ends at 0.3 s, in frame 15, five frames after the first two clicks. The
  // beep is then the one voice left.
  s->PlayOneShot(click);
  EXPECT_EQ(s->voiceCount(), 4);
  engine->Step(5);  // 0.2 s: the first two shots end
  EXPECT_EQ(s->voiceCount(), 2);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f) << "one-shots leave the main clip's clock alone";
  engine->Step(5);
  EXPECT_EQ(s->voiceCount(), 1);
  s->Stop();
  s->PlayOneShot(click);
  EXPECT_TRUE(s->isPlaying()) << "a one-shot alone counts as playing";
  engine->Step(10);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PausePitchTimeScaleAndDeactivation) {
  AudioSource* s = Source();
  s->clip = audio().LoadClip("beep");
  s->Play();
  engine->Step(5);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  engine->Step(50);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());

  s->SetPitch(2);
  engine::Time::SetTimeScale(0);  // sound runs on real time
  engine->Step(9);                // 0.18 s of real time at double speed
  EXPECT_NEAR(s->time(), 0.1f + 0.36f, 1e-4f);
  engine->Step(1);
  EXPECT_FALSE(s->isPlaying()) << "0.1 s, then 0.4 s of clip in 0.2 s at pitch 2: the end";
  engine::Time::SetTimeScale(1);

  s->SetPitch(1);
  s->Play();
  // Deactivating the object stops its sound, and a later Play logs a line and starts nothing.
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  engine::Log::StartCapture();
  s->Play();
  auto lines = engine::Log::StopCapture();
  EXPECT_FALSE(s->isPlaying());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("disabled audio source"), std::string::npos);
}

TEST_F(AudioTest, VolumesAreHeldInRangeAndTheListenerVolumeBelongsToTheEngine) {
  AudioSource* s = Source();
  s->SetVolume(4);
  EXPECT_EQ(s->volume(), 1.0f);
  s->SetVolume(-1);
  EXPECT_EQ(s->volume(), 0.0f);
  engine::AudioListener::SetVolume(0.25f);
  EXPECT_EQ(engine::AudioListener::volume(), 0.25f);
  engine::AudioListener::SetVolume(3);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  engine::AudioListener::SetVolume(0.5f);
  // The listener volume is reached through static calls, but ending the engine puts it back to 1,
  // so a value set during one engine's life doesn't carry over to the next.
  engine.reset();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  engine = std::make_unique<Engine>();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, MixerOpensOnTheDummyDriverAndKeepsTheSameClocks) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL reads the driver name when audio starts, so the variable is set before this call. The
  // dummy driver needs no sound hardware.
  ASSERT_TRUE(audio().OpenDevice());
  EXPECT_STREQ(audio().backendName(), "mixer");
  EXPECT_TRUE(audio().OpenDevice()) << "opening twice is harmless";
  AudioSource* s = Source();
  s->clip = audio().LoadClip("ui/click");
  s->Play();
  s->PlayOneShot(audio().LoadClip("beep"));
  s->PlayOneShot(AudioClip::Silent("nothing", 0.1f));  // no samples: silent but timed
  // The voices last 0.2, 0.5 and 0.1 s: the silent one ends after 5 frames, the click after 10 and
  // the beep after 25. Pause and UnPause with no frame between them cost no time.
  EXPECT_EQ(s->voiceCount(), 3);
  engine->Step(5);
  EXPECT_EQ(s->voiceCount(), 2);
  engine->Step(5);
  EXPECT_EQ(s->voiceCount(), 1);
  s->Pause();
  s->UnPause();
  engine->Step(15);
  EXPECT_FALSE(s->isPlaying());
}

// What the mixer sends the device, heard on the dummy driver: its thread mixes in real time, so
// these tests wait for the sound they look at.
struct MixerOutput : AudioTest {
  engine::MixerAudioBackend* mixer = nullptr;

  void SetUp() override {
    AudioTest::SetUp();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio().OpenDevice());
    // The checks here are fatal, and a fatal failure in SetUp keeps the test body from running.
    // Clip and Heard can therefore use the mixer without a null check, and Heard can read the
    // output as native 16-bit samples.
    mixer = dynamic_cast<engine::MixerAudioBackend*>(&audio().backend());
    ASSERT_TRUE(mixer);
    ASSERT_EQ(mixer->deviceFormat(), AUDIO_S16SYS);
  }
  std::shared_ptr<AudioClip> Clip(const std::vector<int16_t>& samples) {
    std::string error;
    // In the device's own format, so that what is heard is exactly what the clip holds.
    auto clip = AudioClip::FromBytes(
        WavOf(samples, uint32_t(mixer->deviceFrequency()), uint16_t(mixer->deviceChannels())),
        "sounds/test.wav", error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }
  // The first channel of at least `seconds` of what the device was sent since StartCapture.
  std::vector<int16_t> Heard(double seconds) {
    const size_t frame = size_t(mixer->deviceChannels()) * sizeof(int16_t);
    const size_t wanted = size_t(seconds * mixer->deviceFrequency()) * frame;
    std::vector<uint8_t> bytes;
    // Polls every 10 ms, 500 times at most, and joins the pieces in order. A stalled device thus
    // fails the check below instead of hanging the test.
    for (int waited = 0; bytes.size() < wanted && waited < 500; ++waited) {
      ::usleep(10000);
      auto more = mixer->TakeCapture();
      bytes.insert(bytes.end(), more.begin(), more.end());
    }
    EXPECT_GE(bytes.size(), wanted) << "the device thread sent too little in 5 s";
    std::vector<int16_t> left;
    // Takes the first sample of each frame and drops a partial frame at the end. memcpy reads it
    // without relying on the buffer's alignment.
    for (size_t at = 0; at + frame <= bytes.size(); at += frame) {
      int16_t v;
      std::memcpy(&v, bytes.data() + at, sizeof v);
      left.push_back(v);
    }
    return left;
  }
};

// Frames per period of a tone: the mean distance between its upward zero crossings.
double Period(const std::vector<int16_t>& heard) {
  // Wants a step from below zero to zero or above, so silence before the tone adds no crossing.
  // Crossings at 100, 200 and 300 give 200 / 2 = 100. With fewer than two the result is 0, which
  // fails the caller's comparison instead of dividing by zero.
  std::vector<size_t> ups;
  for (size_t i = 1; i < heard.size(); ++i)
    if (heard[i - 1] < 0 && heard[i] >= 0) ups.push_back(i);
  if (ups.size() < 2) return 0;
  return double(ups.back() - ups.front()) / double(ups.size() - 1);
}

TEST_F(MixerOutput, APitchedVoiceIsHeardAtItsPitch) {
  // One second of a tone whose period is 100 frames.
  std::vector<int16_t> tone(size_t(mixer->deviceFrequency()));
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = int16_t(std::lround(8000 * std::sin(2 * M_PI * double(i) / 100)));
  auto clip = Clip(tone);
  for (float pitch : {1.0f, 2.0f, 0.5f, 1.15f}) {
    AudioSource* s = Source();
    s->SetPitch(pitch);
    // Capture starts before the voice, so it may begin with silence, which Period ignores. Pitch 2
    // should give a period of 50 frames, 0.5 gives 200 and 1.15 about 87.
    mixer->StartCapture();
    s->PlayOneShot(clip);
    const auto heard = Heard(0.3);  // well inside the tone, even at pitch 2
    s->Stop();
    EXPECT_NEAR(Period(heard), 100 / pitch, 0.5) << "pitch " << pitch;
  }
  // A change while the voice sounds is heard from then on.
  AudioSource* s = Source();
  s->PlayOneShot(clip);
  s->SetPitch(2);
  // Started after the pitch change, so what was sent before it isn't measured.
  mixer->StartCapture();
  const auto heard = Heard(0.2);
  s->Stop();
  EXPECT_NEAR(Period(heard), 50, 0.5);
}

TEST_F(MixerOutput, ASoughtSourceIsHeardFromWhereItWasSought) {
  // A ramp: frame i holds i + 1, so each sample heard says where in the clip it came from.
  std::vector<int16_t> ramp(30000);
  // Values up to 30000 fit in int16_t, and 0 is left out so that silence can't pass for a ramp
  // value.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i + 1);
  const double rate = mixer->deviceFrequency();
  struct Case {
    bool loop;
    int soughtFrame;
  };
  // The first case stays inside the clip. The second starts 500 frames before the end, so the 1000
  // frames compared run over the loop point.
  for (Case c : {Case{false, 20000}, Case{true, 29500}}) {
    AudioSource* s = Source();
    s->clip = Clip(ramp);
    s->loop = c.loop;
    mixer->StartCapture();
    s->Play();
    s->SetTime(float(c.soughtFrame / rate));
    const auto heard = Heard(0.05);
    s->Stop();
    // The voice may sound from the start for one device buffer before the seek reaches it.
    auto from = std::find_if(heard.begin(), heard.end(), [&](int16_t v) { return v > 4096; });
    // Values up to 4096 are taken as sound from before the seek; both sought frames lie far above
    // that. Fatal because the iterator is dereferenced next.
    ASSERT_NE(from, heard.end()) << "loop " << c.loop;
    EXPECT_EQ(*from, c.soughtFrame + 1) << "loop " << c.loop;
    const size_t at = size_t(from - heard.begin());
    ASSERT_GT(heard.size(), at + 1000);
    for (size_t i = 1; i < 1000; ++i) {
      // Ramp values run from 1 to 30000, so the sum is done from 0 and shifted back. 500 frames
      // after 29501: (29500 + 500) % 30000 + 1 = 1, the clip's first frame again.
      const int expected = (int(*from) - 1 + int(i)) % int(ramp.size()) + 1;  // round the loop
      ASSERT_EQ(heard[at + i], expected) << "loop " << c.loop << ", " << i << " frames on";
    }
  }
}

}  // namespace
