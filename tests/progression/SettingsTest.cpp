// The settings file and the options panel: values in force at the next start, the file under
// faults and damage, and the panel's close, quit and link operations.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveFolder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "presentation/SoundManager.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/Options.h"
#include "progression/OptionsSaveManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace {

using game::Options;
using game::OptionsSaveManager;
using Fault = engine::MemoryFileLayer::Fault;

// Matches a part anywhere in a line, so a check does not depend on what else the log writes around
// the message.
bool Logged(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Runs work with the log silenced and returns the lines it logged. Any other result has to leave
// through the callable's captures, as the callers do with their flags. The quiet mode is switched
// off again afterwards, so output outside the call is unaffected.
template <class Work>
std::vector<std::string> Quietly(Work&& work) {
  engine::Log::SetQuiet(true);
  engine::Log::StartCapture();
  work();
  auto lines = engine::Log::StopCapture();
  engine::Log::SetQuiet(false);
  return lines;
}

// One start of the game on a data folder in memory: the run settings, the sound service and a
// pixel-perfect camera, with the scene's settings manager, whose first frame loads and applies.
struct Start {
  // The three folder pointers are static and must be set before the step, because the settings
  // manager loads in its first frame. The sound service, the run settings and the camera also
  // exist by then, so the loaded values have somewhere to go.
  explicit Start(const engine::SaveFolder& folder) {
    OptionsSaveManager::folder = &folder;
    game::SaveManager::slotFolder = &folder;
    game::MetaProgressSaveManager::folder = &folder;
    run = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    sound = engine::GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
    camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // Set before the step, so that the camera already counts as pixel-perfect when the loaded
    // width is applied.
    camera->pixelPerfect = true;
    settings = engine::GameObject::Create("Settings")->AddComponent<OptionsSaveManager>();
    engine.Step(1);
  }
  // The statics would otherwise point to a folder that ends with the test. This body runs before
  // the engine member is destroyed. Two starts must not overlap, since the end of one clears the
  // pointers the other has set.
  ~Start() {
    OptionsSaveManager::folder = nullptr;
    game::SaveManager::slotFolder = nullptr;
    game::MetaProgressSaveManager::folder = nullptr;
  }

  engine::Engine engine;
  game::Singleton* run = nullptr;
  game::SoundManager* sound = nullptr;
  engine::Camera* camera = nullptr;
  OptionsSaveManager* settings = nullptr;
};

// The disk is declared before the folder that refers to it. Both outlive the starts made in a
// test, so what one start saves the next can load.
class Settings : public ::testing::Test {
 protected:
  void ExpectDefaults(const Start& s) {
    EXPECT_EQ(s.sound->sfxVolume, 0.5f);
    EXPECT_EQ(s.sound->musicVolume, 0.5f);
    EXPECT_EQ(s.run->brightness, 0.5f);
    EXPECT_EQ(s.run->itemAnimationSpeed, 0.25f);
    EXPECT_EQ(s.run->fps, 60);
    EXPECT_EQ(s.run->resolutionX, 1280);
    EXPECT_TRUE(s.run->showEmojis);
    EXPECT_TRUE(s.run->playerAnimations);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // The default width of 1280 gives 1280 / 20 = 64 pixels per unit.
    EXPECT_EQ(s.camera->pixelsPerUnit, 64.0f);
  }
  // Writes a settings file with this single key; the other keys are absent and take their
  // defaults. The argument's type is the stored type, so a volume must be passed as a float and a
  // frame rate as an integer.
  void PutSettings(const std::string& key, auto value) {
    engine::SaveFile file = engine::SaveFile::Create({"kvbSettings.sav", &folder});
    file.Set(key, value);
    file.Commit();
  }

  engine::MemoryFileLayer disk;
  engine::SaveFolder folder{"/data", disk};
};

TEST_F(Settings, AMissingFileGivesTheDefaults) {
  Start s(folder);
  ExpectDefaults(s);
}

// Written in one start, in force at the next: the volumes in the sound service, the frame rate
// in the engine, the width on the camera.
TEST_F(Settings, SavedValuesAreInForceAtTheNextStart) {
  {
    // The inner scope ends this start before the next one begins. Nothing stays in memory between
    // them, so the later values can come only from the file.
    Start first(folder);
    first.sound->sfxVolume = 0.2f;
    first.sound->musicVolume = 0.9f;
    first.run->brightness = 0.7f;
    first.run->itemAnimationSpeed = 0.01f;
    first.run->fps = 30;
    first.run->resolutionX = 1920;
    first.run->showEmojis = false;
    first.run->playerAnimations = false;
    ASSERT_TRUE(first.settings->SaveOptions());
  }
  engine::SaveFile file = engine::SaveFile::Open({"kvbSettings.sav", &folder});
  // Checks the key order as well as the names: a key that is added, renamed or moved must be
  // changed here too.
  EXPECT_EQ(file.Keys(), (std::vector<std::string>{"sfxVolume", "musicVolume", "brightness",
                                                   "itemAnimationSpeed", "fps", "resolutionX",
                                                   "emojis", "playerAnimations", "language"}));
  EXPECT_EQ(file.Get("language", std::string()), "english") << "no text lookup ran";

  Start next(folder);
  EXPECT_EQ(next.sound->sfxVolume, 0.2f);
  EXPECT_EQ(next.sound->musicVolume, 0.9f);
  EXPECT_EQ(next.run->brightness, 0.7f);
  EXPECT_EQ(next.run->itemAnimationSpeed, 0.01f);
  EXPECT_EQ(next.run->fps, 30);
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  EXPECT_EQ(next.run->resolutionX, 1920);
  EXPECT_EQ(next.camera->pixelsPerUnit, 96.0f);
  EXPECT_FALSE(next.run->showEmojis);
  EXPECT_FALSE(next.run->playerAnimations);
}

// A menu without a sound service writes back the volumes the file gave, not the defaults.
TEST_F(Settings, SavingWithoutASoundServiceKeepsTheFilesVolumes) {
  // Start is not used in this test because it would create a sound service, so the folder pointer
  // is set and cleared by hand.
  PutSettings("musicVolume", 0.125f);
  engine::Engine e;
  OptionsSaveManager::folder = &folder;
  engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<OptionsSaveManager>();
  e.Step(1);
  ASSERT_TRUE(settings->SaveOptions());
  OptionsSaveManager::folder = nullptr;
  // The fallback of 0 differs from both the stored 0.125 and the default 0.5, so a missing key and
  // a reset volume would each fail the check.
  EXPECT_EQ(engine::SaveFile::Open({"kvbSettings.sav", &folder}).Get("musicVolume", 0.0f), 0.125f);
}

TEST_F(Settings, AFrameRateBelowOneAndAHugeWidthAreMendedOthersStay) {
  struct Case {
    const char* key;
    int32_t stored;
    int32_t fps;
    int32_t width;
    float pixelsPerUnit;
  };
  // Frame rates 0 and -5 become 60, while 1 and 99 stay. A width of 100000 is cut to 3200, giving
  // 3200 / 20 = 160 pixels per unit. A width of 320 stays in the run settings, but the camera gets
  // 32, the value for a width of 640.
  for (const Case& c :
       {Case{"fps", 0, 60, 1280, 64}, Case{"fps", -5, 60, 1280, 64}, Case{"fps", 99, 99, 1280, 64},
        Case{"fps", 1, 1, 1280, 64}, Case{"resolutionX", 100000, 60, 3200, 160},
        Case{"resolutionX", 320, 60, 320, 32}, Case{"resolutionX", 1000, 60, 1000, 50}}) {
    PutSettings(c.key, c.stored);
    Start s(folder);
    const std::string context = std::string(c.key) + " " + std::to_string(c.stored);
    EXPECT_EQ(s.run->fps, c.fps) << context;
    EXPECT_EQ(engine::Time::targetFrameRate(), c.fps) << context;
    EXPECT_EQ(s.run->resolutionX, c.width) << context;
    EXPECT_EQ(s.camera->pixelsPerUnit, c.pixelsPerUnit) << context;
  }
}

TEST_F(Settings, PixelPerfectReferenceFollowsTheWidth) {
  struct Case {
    int32_t width, refWidth, refHeight, pixelsPerUnit;
  };
  // The height is 9/16 of the reference width, rounded down: 1000 * 9 / 16 = 562.5 gives 562. A
  // width of 320 uses a reference of 640 x 360. Pixels per unit are a twentieth of the reference
  // width, so 1000 gives 50.
  for (const Case& c : {Case{1280, 1280, 720, 64}, Case{320, 640, 360, 32},
                        Case{1000, 1000, 562, 50}, Case{3200, 3200, 1800, 160}}) {
    const Options::PixelPerfectReference r = Options::ReferenceOf(c.width);
    EXPECT_EQ(r.width, c.refWidth) << c.width;
    EXPECT_EQ(r.height, c.refHeight) << c.width;
    EXPECT_EQ(r.pixelsPerUnit, c.pixelsPerUnit) << c.width;
  }
}

TEST_F(Settings, ADamagedFileGivesTheDefaultsAndIsMovedAside) {
  // A well-formed file whose frame rate is text. It is never committed; only its bytes are used.
  // Its volume of 0.1 is readable, yet the defaults are expected, so a file that fails on one key
  // must not leave its other values in force.
  engine::SaveFile wrongKind = engine::SaveFile::Create({"other.sav", &folder});
  wrongKind.Set("sfxVolume", 0.1f);
  wrongKind.Set("fps", std::string("fast"));
  for (const std::string& bytes : {std::string("PDSV not really"), wrongKind.Serialize()}) {
    disk.PutFile("/data/kvbSettings.sav", bytes);
    // Held by pointer because the start is created inside the captured call but examined after it.
    std::unique_ptr<Start> s;
    const auto lines = Quietly([&] { s = std::make_unique<Start>(folder); });
    EXPECT_TRUE(Logged(lines, "Loading settings failed"));
    ExpectDefaults(*s);
    // The damaged bytes are kept unchanged under the new name. In the second round they replace
    // those of the first.
    EXPECT_EQ(disk.FileContent("/data/kvbSettings.sav.damaged"), bytes);
    EXPECT_FALSE(disk.FileContent("/data/kvbSettings.sav").has_value());
  }
}

// Killed at every step of the settings' commit, or with a full disk there: the old settings or
// the new ones, whole, never neither.
TEST_F(Settings, EveryStepOfASaveLeavesTheOldOrTheNewFile) {
  // Counts the disk steps of one save on a disk of its own. Starting up may use steps too, so the
  // count begins only after the start.
  auto steps = [&] {
    engine::MemoryFileLayer d;
    engine::SaveFolder f{"/data", d};
    Start s(f);
    const int before = d.steps();
    s.settings->SaveOptions();
    return d.steps() - before;
  }();
  // Guards the loops below: with too few steps counted they would check little or nothing and
  // still pass.
  ASSERT_GE(steps, 6);
  for (Fault fault : {Fault::Crash, Fault::DiskFull}) {
    for (int step = 0; step < steps; ++step) {
      engine::MemoryFileLayer d;
      engine::SaveFolder f{"/data", d};
      {
        // Writes the old settings, 30 frames per second and the default music volume of 0.5. This
        // start has to end before the next begins, because its destructor clears the folder
        // pointers.
        Start old(f);
        old.run->fps = 30;
        old.settings->SaveOptions();
      }
      Start s(f);
      s.run->fps = 45;
      s.sound->musicVolume = 0.75f;
      // Steps are numbered over the disk's whole life, so the fault is placed relative to the
      // steps already used by both starts.
      const int base = d.steps();
      d.FailAtStep(base + step, fault);
      bool saved = true;
      Quietly([&] { saved = s.settings->SaveOptions(); });
      const std::string context = std::string(fault == Fault::Crash ? "crash" : "full disk") +
                                  " at " + d.stepLog()[static_cast<size_t>(base + step)];
      // After a crash the disk is restarted before it is read, as the next launch of the game
      // would find it.
      if (fault == Fault::Crash) d.Restart();
      if (fault == Fault::DiskFull) {
        // A failed folder sync after the rename counts as saved: the new file is in place.
        EXPECT_EQ(saved, context.find("sync folder") != std::string::npos) << context;
      }
      engine::SaveFile file = engine::SaveFile::Open({"kvbSettings.sav", &f});
      ASSERT_TRUE(file.existed()) << context;
      const int fps = file.Get("fps", 0);
      EXPECT_TRUE(fps == 30 || fps == 45) << context;
      // Both values were changed for the same save, so they must agree: 30 goes with 0.5 and 45
      // with 0.75. Any other pair would be a mixture of two saves.
      EXPECT_EQ(file.Get("musicVolume", 0.0f), fps == 45 ? 0.75f : 0.5f) << context;
      EXPECT_EQ(file.Keys().size(), 9u) << context;
    }
  }
}

// The panel: its own set-up changes nothing, the player's moves do, closing saves once, and a
// delete-all is followed by the settings written again from memory.
class Panel : public Settings {
 protected:
  // The controls are handed to the panel before the step, because its first frame sets them from
  // the current settings. The listeners are already attached then, so this also shows that the
  // panel's own changes are not taken for the player's.
  void SetUp() override {
    start = std::make_unique<Start>(folder);
    panel = engine::GameObject::Create("Options")->AddComponent<Options>();
    brightness = Slider("Brightness");
    music = Slider("Music");
    panel->brightnessSlider = brightness;
    panel->musicSlider = music;
    auto* fps = engine::GameObject::Create("Fps")->AddComponent<engine::Dropdown>();
    // The position in this list selects the rate: index 3 is 60 and index 4 is 99.
    fps->AddOptions({"15", "30", "45", "60", "99"});
    fps->onValueChanged.AddListener([this](int) { panel->ChangeFPS(); });
    panel->fpsDropDown = fps;
    start->engine.Step(1);
  }
  // Every slider reports to the same ChangeVolume, the brightness slider included. The listener
  // reads the panel member when it fires, so the panel must exist by then.
  engine::Slider* Slider(const std::string& name) {
    auto* slider = engine::GameObject::Create(name)->AddComponent<engine::Slider>();
    slider->onValueChanged.AddListener([this](float) { panel->ChangeVolume(); });
    return slider;
  }
  // Runs frames until the panel is gone; the number of frames.
  int StepUntilClosed() {
    // The reference turns false once the panel is destroyed, which the plain pointer cannot show.
    // The limit of 10 frames ends the loop if the panel stays open, and the caller's bound then
    // fails.
    engine::Ref<Options> ref = panel;
    int frames = 0;
    while (ref && frames < 10) {
      start->engine.Step(1);
      ++frames;
    }
    return frames;
  }
  // A commit writes a temporary file and renames it over the real one, so counting those renames
  // in the disk's log counts the completed saves.
  int Commits(const std::string& file) const {
    const auto& log = disk.stepLog();
    return static_cast<int>(
        std::count(log.begin(), log.end(), "rename /data/" + file + ".tmp to /data/" + file));
  }

  std::unique_ptr<Start> start;
  Options* panel = nullptr;
  engine::Slider* brightness = nullptr;
  engine::Slider* music = nullptr;
};

TEST_F(Panel, SlidersChangeSettingsOnlyOnceThePanelHasSettled) {
  EXPECT_EQ(brightness->value(), 0.5f) << "set from the value";
  EXPECT_EQ(panel->fpsDropDown->value(), 3) << "60 frames per second";
  brightness->SetValue(0.9f);
  EXPECT_EQ(start->run->brightness, 0.5f) << "the panel's first half second";
  // Thirty frames at 60 per second are the half second in which the panel ignores its controls.
  start->engine.Step(30);
  brightness->SetValue(0);
  music->SetValue(0);
  // The brightness slider's lowest position gives 0.01 and not 0, while the music volume does
  // reach 0.
  EXPECT_EQ(start->run->brightness, 0.01f);
  EXPECT_EQ(start->sound->musicVolume, 0.0f);

  panel->fpsDropDown->SetValue(4);
  EXPECT_EQ(start->run->fps, 99) << "unlimited";
  EXPECT_EQ(engine::Time::targetFrameRate(), 99);
}

TEST_F(Panel, ClosingSavesOnceAndDestroysThePanel) {
  start->engine.Step(30);
  music->SetValue(0.3f);
  const int before = Commits("kvbSettings.sav");
  panel->EndEvent();
  // The second call stands for a repeated press on the close button; it must not save again.
  panel->EndEvent();
  EXPECT_LE(StepUntilClosed(), 2);
  // A few more frames, so that a second save arriving late would still be counted.
  start->engine.Step(3);
  EXPECT_EQ(Commits("kvbSettings.sav") - before, 1);
  EXPECT_EQ(engine::SaveFile::Open({"kvbSettings.sav", &folder}).Get("musicVolume", 0.0f), 0.3f);
}

TEST_F(Panel, DeleteAllRemovesEveryFileAndClosingWritesTheSettingsAgain) {
  // Run slots, progress and settings all get a file first, so the empty listing below proves that
  // each kind is deleted.
  for (const std::string name :
       {"kvbRun0.sav", "kvbRun7.sav", "kvb.sav", "kvbMeta.sav", "kvbSettings.sav"}) {
    engine::SaveFile file = engine::SaveFile::Create({name, &folder});
    file.Commit();
  }
  // Changed in memory only, after the settings file was written. Finding 45 in the file at the end
  // therefore shows that closing the panel wrote the current values.
  start->run->fps = 45;
  const auto lines = Quietly([&] { panel->ConfirmDeleteAllSaves(); });
  EXPECT_TRUE(Logged(lines, "All saves deleted!"));
  EXPECT_TRUE(folder.List().empty());
  panel->EndEvent();
  StepUntilClosed();
  EXPECT_EQ(folder.List(), std::vector<std::string>{"kvbSettings.sav"});
  EXPECT_EQ(engine::SaveFile::Open({"kvbSettings.sav", &folder}).Get("fps", 0), 45);
}

// Leaving a normal run deletes that run's own slot; the others stay.
TEST_F(Panel, QuitGameDeletesTheRunsOwnSlot) {
  for (const std::string name : {"kvbRun0.sav", "kvbRun3.sav"}) {
    engine::SaveFile file = engine::SaveFile::Create({name, &folder});
    file.Commit();
  }
  // The save number selects the slot file: 3 means kvbRun3.sav.
  start->run->saveNumber = 3;
  Quietly([] { Options::QuitGame(false); });
  EXPECT_TRUE(folder.Exists("kvbRun0.sav"));
  EXPECT_FALSE(folder.Exists("kvbRun3.sav"));

  start->run->ironMan = true;
  start->run->saveNumber = 0;
  Quietly([] { Options::QuitGame(false); });
  EXPECT_TRUE(folder.Exists("kvbRun0.sav")) << "an iron-man run is saved, not deleted";
}

// The link reaches the handler as one argument, spaces and shell characters and all; a missing
// handler is refused and logged.
TEST(OpenLink, TheLinkIsOneArgumentAndAMissingHandlerIsLogged) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pd-openlink-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path handler = dir / "handler";
  const std::filesystem::path out = dir / "args";
  {
    // The script writes the number of its arguments and then each argument, all followed by a bar.
    // It writes to a .part file and renames it, so the wait below never sees half a result. The
    // stream closes at the end of this scope, because Linux refuses to run a file that is still
    // open for writing.
    std::ofstream script(handler);
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << out.string() << ".part\"\nmv \""
           << out.string() << ".part\" \"" << out.string() << "\"\n";
  }
  std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
  // The handler is a static option, so it is put back at the end for later tests.
  const std::string saved = Options::urlHandler;
  Options::urlHandler = handler.string();
  const std::string link = "https://example.org/a b?x=1;touch \"$HOME/pwned\"&y=$(id)";
  EXPECT_TRUE(Options::StartUrlHandler(link));
  std::string args;
  // The handler is a separate process and may still be running when the call returns. The wait
  // lasts at most 500 * 10 ms = 5 seconds; without a result, args stays empty and the comparison
  // fails.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  {
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    args = text.str();
  }
  // One argument, then the link character for character. A shell in between would have split it at
  // the space or the semicolon, or replaced the $ parts.
  EXPECT_EQ(args, "1|" + link + "|");

  Options::urlHandler = (dir / "no-such-handler").string();
  bool started = true;
  const auto lines = Quietly([&] { started = Options::StartUrlHandler("https://example.org"); });
  EXPECT_FALSE(started);
  EXPECT_TRUE(Logged(lines, "can't open the link"));
  Options::urlHandler = saved;
  std::filesystem::remove_all(dir);
}

}  // namespace
