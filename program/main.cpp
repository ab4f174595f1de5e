// The pocketdelve program: reads the command line, prepares the data folder, runs the frame loop.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/ContentName.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowBackend.h"
#include "framework/FrameworkSettings.h"
#include "program/ProgramScript.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitScriptFailed = 3;
constexpr int kDefaultFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kFirstScene = "First";
constexpr int kTargetFrameRate = 60;
// A frame that took longer than this (a stall, a debugger) advances the game by this much only.
constexpr float kLongestFrameSeconds = 0.1f;

constexpr const char* kUsage =
    "usage: pocketdelve [--headless] [--frames N] [--data-dir DIR] [--content-dir DIR]\n"
    "                   [--script FILE] [--shots-dir DIR] [--seed N] [--log-service URL]\n"
    "                   [--first-scene NAME] [--check-content [--fixture]] [--help]\n"
    "  --headless         run without a window (null renderer)\n"
    "  --frames N         stop after N frames (headless default: 600)\n"
    "  --data-dir DIR     saves and game.log (default: $XDG_DATA_HOME/pocketdelve or\n"
    "                     ~/.local/share/pocketdelve)\n"
    "  --content-dir DIR  the game's content (default: $PD_CONTENT_DIR, else the first of\n"
    "                     ./content, content beside the program, the source tree's content)\n"
    "  --script FILE      play a list of taps, drags and waits with checks; exit 3 when a\n"
    "                     check fails (headless: stops when the script ends)\n"
    "  --shots-dir DIR    where a script's screenshots are saved (default: the data folder)\n"
    "  --seed N           start the random generator from N (0 to 4294967295), so that the\n"
    "                     same seed and script play the same run\n"
    "  --log-service URL  where the publisher SDK's event log is posted (scheme and host,\n"
    "                     http:// or https://; tests point it at a server on loopback)\n"
    "  --first-scene NAME open the scene content/scenes/NAME.json instead of the first\n"
    "                     scene (developer scenes: ZellDemo; Analytics, the opt-in before\n"
    "                     the early-access notice)\n"
    "  --check-content    load every content file, check the content names the code uses,\n"
    "                     list every problem, exit 1 when any\n"
    "  --fixture          with --check-content: the folder is a test fixture, part of the\n"
    "                     content; check its files, not the names the code uses\n"
    "  --help             show this text\n";

struct Options {
  bool headless = false;
  bool help = false;
  bool checkContent = false;
  bool fixture = false;
  int frames = -1;  // -1: not given
  std::string dataDir;
  std::string contentDir;
  std::string script;
  std::string shotsDir;
  bool seeded = false;
  uint32_t seed = 0;
  std::string logService;
  std::string firstScene = kFirstScene;
};

// Fills `options` from the command line; on a usage error returns false with a one-line message.
bool ParseCommandLine(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // An option that takes a value; a following option is not taken as the value.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        error = "option '" + std::string(arg) + "' needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--check-content") {
      options.checkContent = true;
    } else if (arg == "--fixture") {
      options.fixture = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return false;
    } else if (arg == "--content-dir") {
      if (!value(options.contentDir)) return false;
    } else if (arg == "--script") {
      if (!value(options.script)) return false;
    } else if (arg == "--shots-dir") {
      if (!value(options.shotsDir)) return false;
    } else if (arg == "--frames") {
      std::string text;
      if (!value(text)) return false;
      int frames = -1;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
      if (ec != std::errc() || end != text.data() + text.size() || frames < 0) {
        error = "--frames needs a whole number of at least 0, not '" + text + "'";
        return false;
      }
      options.frames = frames;
    } else if (arg == "--seed") {
      std::string text;
      if (!value(text)) return false;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.seed);
      if (ec != std::errc() || end != text.data() + text.size()) {
        error = "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
        return false;
      }
      options.seeded = true;
    } else if (arg == "--first-scene") {
      if (!value(options.firstScene)) return false;
      if (options.firstScene.find_first_of("/\\") != std::string::npos) {
        error = "--first-scene takes a scene's name (a file of content/scenes), not a path: '" +
                options.firstScene + "'";
        return false;
      }
    } else if (arg == "--log-service") {
      if (!value(options.logService)) return false;
      if (!options.logService.starts_with("http://") &&
          !options.logService.starts_with("https://")) {
        error =
            "--log-service needs an http:// or https:// address, not '" + options.logService + "'";
        return false;
      }
    } else if (arg.starts_with("-")) {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    } else {
      error = "unexpected argument '" + std::string(arg) + "'";
      return false;
    }
  }
  if (options.help) return true;
  if (options.fixture && !options.checkContent) {
    error = "--fixture goes with --check-content";
    return false;
  }
  std::error_code ec;
  if (!options.contentDir.empty() && !fs::is_directory(options.contentDir, ec)) {
    error = "content folder '" + options.contentDir + "' does not exist";
    return false;
  }
  if (!options.script.empty() && !fs::exists(options.script, ec)) {
    error = "script file '" + options.script + "' does not exist";
    return false;
  }
  return true;
}

// The data folder: --data-dir, else the XDG data home, else ~/.local/share. Empty when none is
// known.
fs::path DataFolder(const Options& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "pocketdelve";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "pocketdelve";
  return {};
}

// Says why the program stops before it plays: one line on standard error, and in game.log once
// that is open.
void StartFailure(const std::string& why) {
  std::fprintf(stderr, "pocketdelve: %s\n", why.c_str());
  engine::Log::SetQuiet(true);
  engine::Log::Error("pocketdelve: " + why);
  engine::Log::SetQuiet(false);
}

// The folder this program's file is in (through /proc/self/exe, so the command's own path and the
// working folder do not matter); empty when it can't be told.
fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// The content folder: --content-dir, else $PD_CONTENT_DIR, else the first folder of ./content,
// content beside the program, and the source tree's content that this build was made from. Empty
// with `error` saying where it looked when there is none.
std::string ContentFolder(const Options& options, std::string& error) {
  if (!options.contentDir.empty()) return options.contentDir;
  std::error_code ec;
  const char* env = std::getenv("PD_CONTENT_DIR");
  if (env && *env) {
    if (fs::is_directory(env, ec)) return env;
    error = "PD_CONTENT_DIR is '" + std::string(env) + "', which is not a folder";
    return {};
  }
  std::vector<fs::path> places{fs::current_path(ec) / "content"};
  if (fs::path exe = ProgramFolder(); !exe.empty()) places.push_back(exe / "content");
  places.push_back(PD_SOURCE_CONTENT_DIR);
  std::string looked;
  for (const fs::path& place : places) {
    if (fs::is_directory(place, ec)) return place.lexically_normal().string();
    looked += (looked.empty() ? "" : ", ") + place.lexically_normal().string();
  }
  error = "no content folder: looked in " + looked + "; pass --content-dir DIR";
  return {};
}

// Loads the first scene, checked whole first (every template and asset it names), so that a
// missing or broken scene stops the start instead of leaving an empty screen. False after logging
// every problem.
bool LoadFirstScene(const std::string& name) {
  const std::string path = "scenes/" + name + ".json";
  std::vector<std::string> problems = engine::CheckContentFile(path);
  for (const std::string& p : problems) engine::Log::Error(p);
  if (problems.empty() && engine::SceneManager::LoadScene(name)) return true;
  StartFailure("the first scene '" + path + "' can't be loaded (" +
               (problems.empty() ? "see game.log" : "see above") + "); nothing to play");
  return false;
}

int Run(const Options& options) {
  std::string error;
  const std::string contentDir = ContentFolder(options, error);
  if (contentDir.empty()) {
    std::fprintf(stderr, "pocketdelve: %s\n", error.c_str());
    return kExitFailure;
  }
  // A bad script is refused before anything starts.
  std::unique_ptr<game::ProgramScript> loaded;
  if (!options.script.empty()) {
    loaded = game::ProgramScript::Load(options.script, error);
    if (!loaded) {
      std::fprintf(stderr, "pocketdelve: %s\n", error.c_str());
      return kExitUsage;
    }
  }
  fs::path dataDir = DataFolder(options);
  if (dataDir.empty()) {
    std::fprintf(stderr, "pocketdelve: no data folder: HOME is not set; pass --data-dir\n");
    return kExitFailure;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir)) {
    std::fprintf(stderr, "pocketdelve: can't create the data folder '%s': %s\n", dataDir.c_str(),
                 ec ? ec.message().c_str() : "not a folder");
    return kExitFailure;
  }
  const fs::path shotsDir = options.shotsDir.empty() ? dataDir : fs::path(options.shotsDir);
  fs::create_directories(shotsDir, ec);
  if (ec || !fs::is_directory(shotsDir)) {
    std::fprintf(stderr, "pocketdelve: can't create the screenshot folder '%s': %s\n",
                 shotsDir.c_str(), ec ? ec.message().c_str() : "not a folder");
    return kExitFailure;
  }
  if (loaded) loaded->SetShotsFolder(shotsDir.string());
  fs::path logFile = dataDir / "game.log";
  // Without its log file the game still plays: its lines then go to standard error.
  if (std::string why; !engine::Log::OpenFile(logFile.string(), &why))
    std::fprintf(stderr,
                 "pocketdelve: can't open the log file '%s': %s; logging to standard error\n",
                 logFile.c_str(), why.c_str());

  bool windowed = !options.headless;
  // Asked before anything starts, so that no display is one line, not the engine starting up
  // and falling back.
  if (windowed && !engine::WindowBackend::CanOpen(&error)) {
    StartFailure("can't open a window: " + error + "; run with --headless to play without one");
    engine::Log::CloseFile();
    return kExitFailure;
  }
  int frames = 0;
  bool scriptFailed = false;
  {
    engine::EngineOptions engineOptions;
    engineOptions.contentDir = contentDir;
    engineOptions.dataDir = dataDir.string();
    engineOptions.backend = windowed ? "window" : "null";
    engine::Engine engine(engineOptions);
    if (windowed && std::string(engine::RenderSystem::Get()->backend().name()) != "window") {
      StartFailure("can't open a window (see game.log); run with --headless to play without one");
      return kExitFailure;
    }
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    engine::Log::Info("pocketdelve: started (" + engineOptions.backend + " back end, content " +
                      contentDir + ", data folder " + engineOptions.dataDir + ")");
    if (!options.logService.empty())
      game::FrameworkSettings::Current().logServiceBase = options.logService;
    if (options.seeded) {
      engine::Random::InitState(options.seed);
      engine::Log::Info("pocketdelve: random seed " + std::to_string(options.seed));
    }
    // The script feeds the frame's input itself, since how long its waits take is only known
    // as it plays.
    game::ProgramScript* script = loaded.get();

    if (!LoadFirstScene(options.firstScene)) return kExitFailure;
    // A window runs until the player quits; headless runs a set number of frames, or to the end
    // of its script.
    const bool toScriptEnd = options.frames < 0 && !windowed && script;
    int limit = options.frames >= 0 ? options.frames : windowed || script ? -1 : kDefaultFrames;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while ((limit < 0 || frames < limit) && !engine.quitRequested() &&
           !(toScriptEnd && script->finished())) {
      float dt = kFrameSeconds;
      if (windowed) {
        // Real time between frames, paced to the target frame rate.
        int fps = engine::Time::targetFrameRate();
        auto period = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 0.0);
        auto due = last + std::chrono::duration_cast<Clock::duration>(period);
        if (Clock::now() < due) std::this_thread::sleep_until(due);
        auto now = Clock::now();
        dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrameSeconds);
        last = now;
      }
      if (script) script->RunFrame();
      engine.Tick(dt);
      ++frames;
    }
    if (!engine.failure().empty()) {
      StartFailure(engine.failure());
      engine::Log::CloseFile();
      return kExitFailure;
    }
    if (script) {
      for (const std::string& f : script->failures()) {
        engine::Log::Error("script: " + f);
        scriptFailed = true;
      }
      if (!script->finished()) {
        engine::Log::Error("script: stopped before the script ended");
        scriptFailed = true;
      }
    }
  }
  engine::Log::Info("pocketdelve: stopped after " + std::to_string(frames) + " frames");
  engine::Log::CloseFile();
  return scriptFailed ? kExitScriptFailed : kExitOk;
}

int CheckContent(const Options& options) {
  std::string error;
  const std::string dir = ContentFolder(options, error);
  if (dir.empty()) {
    std::fprintf(stderr, "pocketdelve: %s\n", error.c_str());
    return kExitFailure;
  }
  std::vector<std::string> problems = engine::CheckContent(dir);
  // A fixture's templates are played like shipped ones: they too must set what the game needs.
  std::vector<std::string> unset = engine::CheckRequiredReferences(dir);
  problems.insert(problems.end(), unset.begin(), unset.end());
  // A fixture holds part of the content on purpose: the names code uses need not all be there.
  std::vector<std::string> notMadeYet;
  if (!options.fixture) {
    std::vector<std::string> names =
        engine::CheckContentNames(dir, engine::ContentName::All(), &notMadeYet);
    problems.insert(problems.end(), names.begin(), names.end());
  }
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  if (!notMadeYet.empty())
    std::fprintf(stderr,
                 "pocketdelve: %zu content name%s the code uses %s marked not made yet "
                 "(ContentStatus::NotMadeYet)\n",
                 notMadeYet.size(), notMadeYet.size() == 1 ? "" : "s",
                 notMadeYet.size() == 1 ? "is" : "are");
  std::fprintf(stderr, "pocketdelve: %zu content problem%s in '%s'\n", problems.size(),
               problems.size() == 1 ? "" : "s", dir.c_str());
  return problems.empty() ? kExitOk : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "pocketdelve: %s\n", error.c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  // The placeholder art and sounds this build generated stand in for content not made yet.
  setenv("PD_GENERATED_CONTENT_DIR", PD_DEFAULT_GENERATED_CONTENT_DIR, 0);
  try {
    if (options.checkContent) return CheckContent(options);
    return Run(options);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("pocketdelve: ") + e.what());
    engine::Log::CloseFile();
    return kExitFailure;
  }
}
