// The shipped game scene started headless through the program's procedures, once for each way a
// run begins: the tutorial director picks its play type from the run settings and starts it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/IApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/service/ServiceCore.h"
#include "progression/TutorialManager.h"
#include "run/Singleton.h"

namespace fs = std::filesystem;
using engine::Log;
using game::CharacterName;
using game::TutorialManager;
using PlayType = TutorialManager::PlayType;
using Step = TutorialManager::TutorialSequence;

namespace {

size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// The program over the shipped content and a fresh data folder, up to the main menu.
struct TutorialStarts : ::testing::Test {
  fs::path dataDir = fs::temp_directory_path() / ("pd_tutorial_" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> e;

  TutorialStarts() { Log::SetQuiet(true); }
  ~TutorialStarts() override {
    e.reset();
    Log::StopCapture();
    Log::SetQuiet(false);
    fs::remove_all(dataDir);
  }

  bool StepUntil(const std::function<bool()>& done, int frames = 300) {
    for (int frame = 0; frame < frames && !done(); ++frame) e->Step(1);
    return done();
  }

  // A fresh launch: boots to the menu, then enters the game with run settings made the way the
  // menu leaves them.
  TutorialManager* EnterGame(const std::function<void(game::Singleton&)>& choose) {
    e.reset();
    fs::remove_all(dataDir);
    Log::StartCapture();
    engine::EngineOptions options;
    options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
    options.dataDir = dataDir.string();
    e = std::make_unique<engine::Engine>(options);
    if (!engine::SceneManager::LoadScene("First")) return nullptr;
    if (!StepUntil([] { return Count(Log::Captured(), "Loading screen hidden") == 1; }))
      return nullptr;
    // The menu scene brings the run settings; a second copy would destroy itself.
    game::Singleton* settings = game::Singleton::Instance();
    if (!settings)
      settings = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    choose(*settings);
    engine::ServiceCore::Main()->Get<game::IApp>()->ChangeProcedure("Game");
    if (!StepUntil([] { return Count(Log::Captured(), "Scene Game loaded") == 1; })) return nullptr;
    e->Step(10);  // the director's start waits a frame and a physics step
    return engine::World::FindObjectOfType<TutorialManager>();
  }
};

TEST_F(TutorialStarts, EachWayIntoARunStartsItsPlayType) {
  struct Case {
    std::string what;
    std::function<void(game::Singleton&)> choose;
    PlayType playType;
    std::vector<Step> steps;  // where the director may stand a few frames in
  };
  const std::vector<Case> cases = {
      {"a new run",
       [](game::Singleton& s) { s.completedTutorial = true; },
       PlayType::release,
       {Step::trulyDone}},
      {"a resumed slot",
       [](game::Singleton& s) {
         s.loadSave = true;
         s.saveNumber = 3;
       },
       PlayType::loadGame,
       {Step::trulyDone}},
      {"the first character's tutorial",
       [](game::Singleton& s) {
         s.doTutorial = true;
         s.character = CharacterName::Purse;
       },
       PlayType::tutorial,
       {Step::openingMessage, Step::moveToChest}},
      {"the energy character's scripted battles",
       [](game::Singleton& s) {
         s.doTutorial = true;
         s.character = CharacterName::CR8;
       },
       PlayType::cr8Tutorial,
       {Step::cr8start}},
      {"the carving character's scripted battles",
       [](game::Singleton& s) {
         s.doTutorial = true;
         s.character = CharacterName::Tote;
       },
       PlayType::totetorial,
       {Step::toteStart}},
  };
  for (const Case& c : cases) {
    TutorialManager* tutorial = EnterGame(c.choose);
    ASSERT_NE(tutorial, nullptr) << c.what << ": the game scene and its tutorial director";
    EXPECT_EQ(tutorial->playType, c.playType) << c.what;
    EXPECT_NE(std::find(c.steps.begin(), c.steps.end(), tutorial->tutorialSequence), c.steps.end())
        << c.what << ": step " << static_cast<int>(tutorial->tutorialSequence);
  }
}

}  // namespace
