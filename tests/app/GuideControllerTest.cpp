// The guide service's steps: which step shows, which is kept, and what the next launch reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GuideController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/CUIBehaviour.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "framework/WindowClassRegistry.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

// Stands in for the guide window, which lives above the services: it records what it is told.
class UIGuide final : public game::CUIBehaviour, public game::IGuideWindow {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIGuide.prefab";
  std::string UIName() const override { return "UIGuide"; }
  void ShowGuide(engine::Canvas*, engine::RectTransform*, game::GuideType type,
                 const std::string& message, engine::Vec3) override {
    Seen().push_back("show " + std::to_string(int(type)) + " '" + message + "'");
  }
  void HideGuide(int32_t id) override { Seen().push_back("hide " + std::to_string(id)); }
};
PD_REGISTER_WINDOW(UIGuide);

using Steps = std::vector<std::string>;

// A content folder holding only a plain guide window, a data folder, and one launch after
// another on them.
struct GuideLaunches : ::testing::Test {
  fs::path root =
      fs::temp_directory_path() /
      ("pd_guide_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::ServiceCore> core;
  game::GuideController* guide = nullptr;

  GuideLaunches() {
    fs::remove_all(root);
    fs::create_directories(root / "content/Prefabs/UI");
    std::ofstream(root / "content/Prefabs/UI/UIGuide.prefab.json")
        << R"({"name": "UIGuide", "components": [{"type": "RectTransform"}]})";
    engine::EngineOptions options;
    options.contentDir = (root / "content").string();
    options.generatedContentDir = "";
    options.dataDir = (root / "data").string();
    e = std::make_unique<engine::Engine>(options);
    engine::Log::SetQuiet(true);
  }
  ~GuideLaunches() override {
    core.reset();
    e.reset();
    engine::Log::SetQuiet(false);
    fs::remove_all(root);
  }

  // A new process: a new core whose guide service reads what the last one saved.
  void Launch(bool withWindow = true) {
    core.reset();
    Seen().clear();
    core = std::make_unique<engine::ServiceCore>();
    if (withWindow) {
      core->RegisterProvider(std::make_unique<engine::UIKitProvider>());
      core->RegisterProvider(std::make_unique<game::UIProvider>());
    }
    engine::Task<void> run = core->Run();
    e->Step(1);
    run.Result();
    auto service = std::make_unique<game::GuideController>();
    guide = service.get();
    core->Bind<game::IGuide>(std::move(service));
    core->Inject(*guide);
    engine::Task<void> start = guide->Start();
    e->Step(3);
    start.Result();
  }
  void Show(int step, const std::string& message = "") {
    guide->TalentGuide(step, nullptr, nullptr, game::GuideType::Rect, message, {});
  }
};

TEST_F(GuideLaunches, StepOneShowsOnEveryLaunchUntilStepTwoIsSaved) {
  Launch();
  EXPECT_EQ(guide->TutorialGuideID(), 0);
  Show(101);
  Show(101);  // not above the step shown: nothing
  EXPECT_EQ(guide->TutorialGuideID(), 101);
  guide->HideGuide(102);  // the talent button: hides, saves nothing
  EXPECT_EQ(Seen(), (Steps{"show 0 ''", "hide 102"}));

  Launch();  // the app closed before step 102 was done
  EXPECT_EQ(guide->TutorialGuideID(), 0);
  Show(101);
  Show(102, "Each mode");
  guide->HideGuide(102);  // the first talent tapped
  EXPECT_EQ(Seen(), (Steps{"show 0 ''", "show 0 'Each mode'", "hide 102"}));
  EXPECT_EQ(engine::SaveFile::Open().Get<int32_t>(game::GuideController::TALENT_GUIDE_ID, 0), 102);

  Launch();
  EXPECT_EQ(guide->TutorialGuideID(), 102);
  Show(101);
  Show(102);
  guide->HideGuide(101);  // another step hides without saving
  EXPECT_EQ(Seen(), (Steps{"hide 101"}));
  EXPECT_EQ(guide->TutorialGuideID(), 102);
}

TEST_F(GuideLaunches, WithoutTheWindowTheStepsAreStillKeptAndTheMissingWindowLogged) {
  Launch(false);
  engine::Log::StartCapture();
  Show(101);
  Show(102);
  guide->HideGuide(102);
  const auto lines = engine::Log::Captured();
  engine::Log::StopCapture();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.rfind("error: GuideController", 0) == 0; }),
      2);
  Launch(false);
  EXPECT_EQ(guide->TutorialGuideID(), 102);
}

}  // namespace
