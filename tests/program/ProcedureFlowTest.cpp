#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameBootstrap.h"
#include "app/GameProcedure.h"
#include "app/IApp.h"
#include "app/Loading.h"
#include "app/MainMenuProcedure.h"
#include "app/ProcedureOwner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/IUI.h"
#include "progression/MenuManager.h"
#include "run/Singleton.h"

namespace fs = std::filesystem;
using engine::Log;
using Lines = std::vector<std::string>;

namespace {

// The game services in bind order, which is also the order of their creation, creation steps
// and start steps.
const Lines kGameServices = {"ITable",        "IGuide",  "IL12N",     "IRedPoint",
                             "IDaily",        "IQuest",  "IAnalysis", "IApp",
                             "IRewardAnimUI", "ITalent", "IPrize"};

Lines Steps(const std::string& step) {
  Lines out;
  for (const std::string& s : kGameServices) out.push_back(step + " game service " + s);
  return out;
}

// The lines of `all` that are in `wanted`, in the order they were logged.
Lines Only(const Lines& all, const Lines& wanted) {
  Lines out;
  for (const std::string& l : all)
    if (std::find(wanted.begin(), wanted.end(), l) != wanted.end()) out.push_back(l);
  return out;
}

size_t Count(const Lines& all, const std::string& line) {
  return static_cast<size_t>(std::count(all.begin(), all.end(), line));
}

const std::string kReturnPrompts = "warning: the title screen's talent guide: not available yet";
// The lines that tell the procedure switches and the loading screen apart.
const Lines kFlow = {"Mainmenu -------------> Boot",
                     "Mainmenu -------------> Game",
                     "GameProcedure",
                     "Loading screen shown",
                     "Loading screen hidden",
                     "Scene MainMenu loaded",
                     "Scene Game loaded",
                     kReturnPrompts};

// The program as it starts: an engine over the shipped content and a fresh data folder, with the
// first scene loaded and stepped until the main menu is up.
struct ProgramFixture : ::testing::Test {
  fs::path dataDir = fs::temp_directory_path() / ("pd_program_" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> e;

  ProgramFixture() {
    fs::remove_all(dataDir);
    Log::SetQuiet(true);
    Log::StartCapture();
  }
  ~ProgramFixture() override {
    e.reset();
    Log::StopCapture();
    Log::SetQuiet(false);
    fs::remove_all(dataDir);
  }

  void Start(const std::string& contentDir) {
    e.reset();
    Log::StartCapture();
    engine::EngineOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir.string();
    e = std::make_unique<engine::Engine>(options);
    ASSERT_TRUE(engine::SceneManager::LoadScene("First"));
  }
  void Launch() {
    Start(std::string(PD_SOURCE_DIR) + "/content");
    StepUntil([] { return Count(Log::Captured(), "Loading screen hidden") == 1; });
    e->Step(2);  // the title's first frame, before any tap can reach it
  }
  void StepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 300 && !done(); ++frame) e->Step(1);
    ASSERT_TRUE(done()) << "not reached in 300 frames";
  }
  static game::IApp& App() { return *engine::ServiceCore::Main()->Get<game::IApp>(); }
  static bool IntroductionOpen() {
    return engine::ServiceCore::Main()->Get<game::IUI>()->IsExistUI(
        "Prefabs/UI/UICharacterOpenAnim");
  }
  static engine::ProcedureMachine& Machine() { return App().GetProcedureOwner()->machine(); }
  static Lines Errors() {
    Lines out;
    for (const std::string& l : Log::Captured())
      if (l.rfind("error: ", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(ProgramFixture,
       TheBootstrapBindsCreatesAwakesAndStartsEveryServiceInOrderThenEntersTheMenu) {
  Launch();
  const Lines log = Log::Captured();

  Lines order = Steps("Bind");
  for (const char* step : {"Create", "Awake", "Start"}) {
    Lines more = Steps(step);
    order.insert(order.end(), more.begin(), more.end());
  }
  Lines all = order;
  all.push_back("Start service Corvex.ADManager");
  Lines expected = {"Start service Corvex.ADManager"};
  expected.insert(expected.end(), order.begin(), order.end());
  EXPECT_EQ(Only(log, all), expected) << "every creation step before the first start step";

  EXPECT_EQ(Only(log, kFlow), (Lines{"Mainmenu -------------> Boot", "Loading screen shown",
                                     "Scene MainMenu loaded", "Loading screen hidden"}))
      << "entering the menu from the boot runs no return prompts";
  EXPECT_TRUE(IntroductionOpen()) << "a first launch opens the introduction";
  EXPECT_EQ(game::GameBootstrap::BindTypes(), kGameServices);
  EXPECT_EQ(Machine().CurrentName(), "MainMenu");
  EXPECT_EQ(Errors(), Lines{}) << "no service fails its start";
  EXPECT_TRUE(App().EnemyBoxPrefab()) << "the reward box that enemies drop is loaded";
  EXPECT_TRUE(App().WheelAtlas()) << "the reward wheel's icons are loaded";
}

TEST_F(ProgramFixture, TheProceduresGoToTheGameAndBackEachSceneBehindTheLoadingScreen) {
  Launch();
  auto* menu = static_cast<game::MainMenuProcedure*>(Machine().Find("MainMenu"));
  const game::MainMenu* firstMenu = menu->mainMenu();
  ASSERT_NE(firstMenu, nullptr);

  Log::StartCapture();
  App().ChangeProcedure("Game");
  StepUntil([] { return Count(Log::Captured(), "Scene Game loaded") == 1; });
  e->Step(2);
  EXPECT_EQ(Only(Log::Captured(), kFlow), (Lines{"GameProcedure", "Loading screen shown",
                                                 "Scene Game loaded", "Loading screen hidden"}))
      << "the game scene's own managers hide the loading screen";
  EXPECT_FALSE(game::Loading::Inst()->gameObject()->activeSelf());
  EXPECT_NE(static_cast<game::GameProcedure*>(Machine().Find("Game"))->battle(), nullptr);

  // Back to the menu: the return prompts come only while the interface tutorial is due.
  for (bool uiTutorial : {false, true}) {
    SCOPED_TRACE(uiTutorial ? "interface tutorial due" : "no interface tutorial");
    if (uiTutorial) {
      App().ChangeProcedure("Game");
      StepUntil([] { return Count(Log::Captured(), "Scene Game loaded") == 1; });
      e->Step(2);
    }
    game::Singleton* settings = game::Singleton::Instance();
    ASSERT_NE(settings, nullptr);
    settings->doUITutorial = uiTutorial;
    Log::StartCapture();
    App().ChangeProcedure("MainMenu");
    StepUntil([] { return Count(Log::Captured(), "Loading screen hidden") == 1; });
    e->Step(2);
    Lines expected = {"Mainmenu -------------> Game", "Loading screen shown",
                      "Scene MainMenu loaded", "Loading screen hidden"};
    if (uiTutorial) expected.push_back(kReturnPrompts);
    EXPECT_EQ(Only(Log::Captured(), kFlow), expected);
    EXPECT_FALSE(game::Loading::Inst()->gameObject()->activeSelf());
    EXPECT_NE(menu->mainMenu(), firstMenu) << "each entry makes a new scope";
    EXPECT_EQ(Machine().PreviousName(), "Game");
    Log::StartCapture();
  }
}

TEST_F(ProgramFixture, OnlyTheFirstLaunchOpensTheIntroduction) {
  Launch();
  ASSERT_TRUE(IntroductionOpen()) << "it outlived the menu's scene load";
  // The middle of the screen, where the menu has its subtitle, shows the introduction's panel.
  const std::vector<uint64_t> intro =
      engine::ServiceCore::Main()->Get<game::IUI>()->FindUI("UICharacterOpenAnim");
  ASSERT_EQ(intro.size(), 1u);
  engine::GameObject* hit = engine::InputSystem::HitAt({540, 960});
  ASSERT_NE(hit, nullptr);
  bool inIntroduction = false;
  for (engine::Transform* t = hit->transform(); t; t = t->parent())
    inIntroduction |= t->gameObject()->InstanceId() == intro[0];
  EXPECT_TRUE(inIntroduction) << "the introduction is drawn above the menu";
  Launch();
  EXPECT_FALSE(IntroductionOpen()) << "the launch was counted";
  EXPECT_EQ(Machine().CurrentName(), "MainMenu");
}

TEST_F(ProgramFixture, AStartStepThatFailsEndsTheStartUpThere) {
  // The shipped content without the procedures template: the app service's start fails.
  const fs::path content = dataDir.string() + "_content";
  fs::remove_all(content);
  fs::copy(std::string(PD_SOURCE_DIR) + "/content", content, fs::copy_options::recursive);
  fs::remove(content / "Prefabs/App/Procedures.prefab.json");
  Start(content.string());
  e->Step(30);
  const Lines log = Log::Captured();
  fs::remove_all(content);

  EXPECT_EQ(Count(log, "Start game service IApp"), 1u);
  EXPECT_EQ(Count(log, "Start game service IRewardAnimUI"), 0u) << "the later services don't start";
  EXPECT_TRUE(Only(log, kFlow).empty()) << "and the main menu is not entered";
  const Lines errors = Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("Procedures.prefab.json"), std::string::npos) << errors.back();
  // Without its procedures there is no way to the title: the game stops and says why.
  EXPECT_TRUE(e->quitRequested());
  EXPECT_NE(e->failure().find("Prefabs/App/Procedures.prefab.json can't be loaded: "),
            std::string::npos)
      << e->failure();
}

// The shipped content with one scene file damaged, in a folder of the test's own.
struct DamagedSceneFixture : ProgramFixture {
  fs::path content = dataDir.string() + "_content";
  void StartWithDamaged(const std::string& scene) {
    fs::remove_all(content);
    fs::copy(std::string(PD_SOURCE_DIR) + "/content", content, fs::copy_options::recursive);
    std::ofstream(content / "scenes" / (scene + ".json"), std::ios::trunc) << "[{\"name\": ";
    Start(content.string());
  }
  ~DamagedSceneFixture() override { fs::remove_all(content); }
};

TEST_F(DamagedSceneFixture, AGameSceneThatCannotLoadIsToldOnScreenWithTheWayBackToTheTitle) {
  StartWithDamaged("Game");
  StepUntil([] { return Count(Log::Captured(), "Loading screen hidden") == 1; });
  App().ChangeProcedure("Game");
  StepUntil([] { return game::Loading::ShownLine() != "Loading..."; });
  e->Step(2);
  const std::string line = game::Loading::ShownLine();
  EXPECT_EQ(line.rfind("scenes/Game.json can't be loaded: ", 0), 0u) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
  game::Loading* loading = game::Loading::Inst();
  EXPECT_TRUE(loading->gameObject()->activeInHierarchy()) << "the loading screen stays up";
  engine::Transform* back = loading->transform()->Find("Back");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->gameObject()->activeInHierarchy());
  EXPECT_FALSE(e->quitRequested());

  // The button is the one the player taps: the top-most object at its place on screen.
  engine::GameObject* hit = engine::InputSystem::HitAt({540, 960 - 420});
  ASSERT_NE(hit, nullptr);
  bool onBack = false;
  for (engine::Transform* t = hit->transform(); t; t = t->parent()) onBack |= t == back;
  EXPECT_TRUE(onBack) << hit->name();

  Log::StartCapture();
  loading->Back();
  StepUntil([] { return Count(Log::Captured(), "Loading screen hidden") == 1; });
  EXPECT_EQ(Machine().CurrentName(), "MainMenu");
  EXPECT_EQ(Count(Log::Captured(), "Scene MainMenu loaded"), 1u);
  EXPECT_EQ(game::Loading::ShownLine(), "Loading...") << "the next load shows the usual line";
  EXPECT_FALSE(back->gameObject()->activeSelf());
}

TEST_F(DamagedSceneFixture, ATitleThatCannotLoadStopsTheGameWithTheProblemListed) {
  StartWithDamaged("MainMenu");
  StepUntil([&] { return e->quitRequested(); });
  const std::string& why = e->failure();
  EXPECT_NE(why.find("scenes/MainMenu.json can't be loaded: "), std::string::npos) << why;
}

// A broken reward box template costs the boxes only: the start goes on to the title.
TEST_F(DamagedSceneFixture, ABrokenRewardBoxTemplateIsLoggedAndTheGameGoesOnWithoutBoxes) {
  fs::remove_all(content);
  fs::copy(std::string(PD_SOURCE_DIR) + "/content", content, fs::copy_options::recursive);
  std::ofstream(content / "Prefabs/Items/EnemyBox.prefab.json", std::ios::trunc) << "{\"name\": ";
  Start(content.string());
  StepUntil([] { return Count(Log::Captured(), "Loading screen hidden") == 1; });
  EXPECT_EQ(Machine().CurrentName(), "MainMenu");
  EXPECT_FALSE(App().EnemyBoxPrefab());
  EXPECT_TRUE(App().WheelAtlas()) << "the start went on past the box";
  const Lines errors = Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
    return line.find("Prefabs/Items/EnemyBox.prefab.json can't be loaded") != std::string::npos;
  })) << "the lost boxes are logged";
}

// The text shown by the pop-up window that is up, or "" when there is none.
std::string PopUpShown() {
  engine::GameObject* text = engine::World::Find("UIRoot/UIPopup(Clone)/PopUpText");
  auto* label = text ? text->GetComponent<engine::Label>() : nullptr;
  return label ? label->text : std::string();
}

// A damaged window template opened from the title is named to the player in a pop-up; the title
// stays as it was, so its other buttons still work.
TEST_F(DamagedSceneFixture, AWindowThatCannotOpenIsNamedInAPopUpAndTheTitleStays) {
  fs::remove_all(content);
  fs::copy(std::string(PD_SOURCE_DIR) + "/content", content, fs::copy_options::recursive);
  std::ofstream(content / "Prefabs/UI/UISave.prefab.json", std::ios::trunc) << "{\"name\": ";
  Start(content.string());
  StepUntil([] { return Count(Log::Captured(), "Loading screen hidden") == 1; });
  e->Step(2);
  auto* title = engine::World::FindObjectOfType<game::MenuManager>();
  ASSERT_NE(title, nullptr);
  e->Step(120);  // past the first launch's pop-ups, if any
  title->OpenSaveMenuManager();
  e->Step(1);
  const std::string shown = PopUpShown();
  EXPECT_EQ(shown.rfind("Prefabs/UI/UISave.prefab.json can't be loaded: ", 0), 0u) << shown;
  EXPECT_FALSE(engine::ServiceCore::Main()->Get<game::IUI>()->IsExistUI("Prefabs/UI/UISave"));
  engine::CanvasGroup* group = title->canvasGroup.Get();
  e->Step(30);
  EXPECT_TRUE(!group || group->alpha == 1.0f) << "the title is not faded out over nothing";
  EXPECT_FALSE(e->quitRequested());
}

// The notice about lost preferences shows on a first launch too, above the introduction that
// covers the title.
TEST_F(ProgramFixture, TheNoticeOfLostPreferencesShowsAboveTheIntroduction) {
  fs::create_directories(dataDir);
  std::ofstream(dataDir / "preferences.sav") << "not a preferences file";
  Start(std::string(PD_SOURCE_DIR) + "/content");
  StepUntil([] { return !PopUpShown().empty(); });
  ASSERT_TRUE(IntroductionOpen());
  // Without the compiled tables this fixture shows the notice by its key.
  EXPECT_NE(PopUpShown().find("reference"), std::string::npos) << PopUpShown();
  // The pop-up's canvas sorts above the introduction's.
  engine::GameObject* popup = engine::World::Find("UIRoot/UIPopup(Clone)");
  engine::GameObject* intro = engine::World::Find("UIRoot/UICharacterOpenAnim(Clone)");
  ASSERT_TRUE(popup && intro);
  auto* above = popup->GetComponent<engine::Canvas>();
  auto* below = intro->GetComponent<engine::Canvas>();
  ASSERT_TRUE(above && below) << "each sorts with a canvas of its own";
  EXPECT_GT(above->sortingOrder, below->sortingOrder);
}

}  // namespace
