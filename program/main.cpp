// The pocketdelve program: reads the command line, prepares the data folder, runs the frame loop.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ContentCheck.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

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
    "                   [--script FILE] [--check-content] [--help]\n"
    "  --headless         run without a window (null renderer)\n"
    "  --frames N         stop after N frames (headless default: 600)\n"
    "  --data-dir DIR     saves and game.log (default: $XDG_DATA_HOME/pocketdelve or\n"
    "                     ~/.local/share/pocketdelve)\n"
    "  --content-dir DIR  the game's content (default: $PD_CONTENT_DIR or ./content)\n"
    "  --script FILE      play a list of taps, drags and waits with checks; exit 3 when a\n"
    "                     check fails (headless: stops when the script ends)\n"
    "  --check-content    load every content file, list every problem, exit 1 when any\n"
    "  --help             show this text\n";

struct Options {
  bool headless = false;
  bool help = false;
  bool checkContent = false;
  int frames = -1;  // -1: not given
  std::string dataDir;
  std::string contentDir;
  std::string script;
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
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return false;
    } else if (arg == "--content-dir") {
      if (!value(options.contentDir)) return false;
    } else if (arg == "--script") {
      if (!value(options.script)) return false;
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
    } else if (arg.starts_with("-")) {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    } else {
      error = "unexpected argument '" + std::string(arg) + "'";
      return false;
    }
  }
  if (options.help) return true;
  std::error_code ec;
  if (!options.contentDir.empty() && !fs::is_directory(options.contentDir, ec)) {
    error = "content folder '" + options.contentDir + "' does not exist";
    return false;
  }
  if (!options.script.empty() && !fs::is_regular_file(options.script, ec)) {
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

void LoadFirstScene() {
  // A content folder without the first scene starts empty, quietly.
  if (engine::SceneManager::CanLoad(kFirstScene) && engine::SceneManager::LoadScene(kFirstScene))
    return;
  engine::SceneManager::LoadEmptyScene(kFirstScene);
}

int Run(const Options& options) {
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
  fs::path logFile = dataDir / "game.log";
  if (!engine::Log::OpenFile(logFile.string())) {
    std::fprintf(stderr, "pocketdelve: can't open the log file '%s'\n", logFile.c_str());
    return kExitFailure;
  }

  bool windowed = !options.headless;
  int frames = 0;
  bool scriptFailed = false;
  {
    engine::EngineOptions engineOptions;
    engineOptions.contentDir = options.contentDir;
    engineOptions.dataDir = dataDir.string();
    engineOptions.backend = windowed ? "window" : "null";
    engine::Engine engine(engineOptions);
    if (windowed && std::string(engine::RenderSystem::Get()->backend().name()) != "window") {
      std::fprintf(stderr, "pocketdelve: can't open a window (see game.log); try --headless\n");
      return kExitFailure;
    }
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    engine::Log::Info("pocketdelve: started (" + engineOptions.backend + " back end, data folder " +
                      engineOptions.dataDir + ")");
    engine::ScriptedInput* script = nullptr;
    if (!options.script.empty()) {
      std::string error;
      auto loaded = engine::ScriptedInput::Load(options.script, error);
      if (!loaded) {
        std::fprintf(stderr, "pocketdelve: %s\n", error.c_str());
        return kExitUsage;
      }
      script = loaded.get();
      engine.GetSystem<engine::InputSystem>()->SetScript(std::move(loaded));
    }

    LoadFirstScene();
    // A window runs until the player quits; headless runs a set number of frames, or to the end
    // of its script.
    int limit = options.frames >= 0 ? options.frames
                : windowed          ? -1
                : script            ? static_cast<int>(script->frameCount()) + 1
                                    : kDefaultFrames;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while ((limit < 0 || frames < limit) && !engine.quitRequested()) {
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
      engine.Tick(dt);
      ++frames;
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
  std::string dir = options.contentDir;
  if (dir.empty()) {
    const char* env = std::getenv("PD_CONTENT_DIR");
    dir = env && *env ? env : "content";
  }
  std::vector<std::string> problems = engine::CheckContent(dir);
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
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
