// The title of the shipped main-menu scene: its load button opens the slot menu and the title
// fades out and back in around it; resuming a slot sets the run settings for a load; slot 0's
// save is what ExistSaveGame asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/SaveFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/IUI.h"
#include "progression/MenuManager.h"
#include "progression/RunType.h"
#include "run/SaveManager.h"
#include "run/SaveMenuManager.h"
#include "run/Singleton.h"
#include "tests/support/FakeApp.h"
#include "tests/support/TestWindows.h"

namespace {

using game::MenuManager;
using game::SaveManager;

constexpr const char* kSaveMenu = "Prefabs/UI/UISave";

// The shipped main menu with a window manager and a fake app service; slot files on `disk`.
class Title : public wintest::WindowTest {
 protected:
  Title() : WindowTest(wintest::ShippedContent()) {}
  void SetUp() override {
    SaveManager::slotFolder = &folder;
    app = core.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    WindowTest::SetUp();
  }
  void TearDown() override {
    SaveManager::slotFolder = nullptr;
    engine::Log::StopCapture();
  }

  MenuManager* LoadMenu() {
    EXPECT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
    e.Step(1);
    return engine::World::FindObjectOfType<MenuManager>();
  }

  // A pointer tap at the centre of a screen-space object, played as input over three frames.
  void Tap(const std::string& path) {
    engine::GameObject* object = engine::World::Find(path);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    ASSERT_TRUE(rect) << path;
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    std::string error;
    auto script =
        engine::ScriptedInput::Parse("tap " + std::to_string((corners[0].x + corners[2].x) / 2) +
                                         " " + std::to_string((corners[0].y + corners[2].y) / 2),
                                     error);
    ASSERT_TRUE(script) << error;
    e.GetSystem<engine::InputSystem>()->SetScript(std::move(script));
    e.Step(3);
  }

  void WriteSlot(int slot) {
    engine::SaveFile file = engine::SaveFile::Create(SaveManager::SettingsOf(slot));
    file.Commit();
  }

  engine::MemoryFileLayer disk;
  const engine::SaveFolder folder{"/data", disk};
  testing_support::FakeApp* app = nullptr;
};

TEST_F(Title, TheLoadButtonOpensTheSlotMenuAndTheTitleFadesOutUntilTheMenuCloses) {
  MenuManager* title = LoadMenu();
  ASSERT_TRUE(title);
  ASSERT_TRUE(title->canvasGroup);
  engine::CanvasGroup* group = title->canvasGroup.Get();
  EXPECT_FLOAT_EQ(group->alpha, 1);

  Tap("Menu Canvas/Load");
  ASSERT_TRUE(ui->IsExistUI(kSaveMenu));
  EXPECT_GT(group->alpha, 0) << "the title fades over half a second";
  EXPECT_LT(group->alpha, 1);
  e.Step(30);
  EXPECT_FLOAT_EQ(group->alpha, 0);

  auto* menu = engine::World::FindObjectOfType<game::SaveMenuManager>();
  ASSERT_TRUE(menu);
  menu->EndEvent();
  e.Step(25);  // the third of a second of the fade in, and the box's way out
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FALSE(ui->IsExistUI(kSaveMenu));
}

TEST_F(Title, AMenuClosedWhileTheTitleStillFadesOutBringsTheTitleBack) {
  MenuManager* title = LoadMenu();
  ASSERT_TRUE(title);
  engine::CanvasGroup* group = title->canvasGroup.Get();
  title->OpenSaveMenuManager();
  e.Step(3);
  // The fade in ends before the fade out would: it must not be undone by it.
  title->FadeIn();
  e.Step(40);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(Title, ResumingSetsTheRunSettingsForALoadAndEntersTheGame) {
  LoadMenu();
  game::Singleton* settings = game::Singleton::Instance();
  ASSERT_TRUE(settings) << "the menu scene brings the run settings";
  settings->saveNumber = 4;
  settings->doTutorial = true;
  settings->completedTutorial = false;
  settings->showingOptions = true;
  settings->runType = std::make_shared<game::RunType>();

  MenuManager::LoadGameAndContinueSave();
  EXPECT_EQ(settings->saveNumber, 4) << "the slot is the one chosen before";
  EXPECT_FALSE(settings->doTutorial);
  EXPECT_TRUE(settings->completedTutorial);
  EXPECT_TRUE(settings->loadSave);
  EXPECT_FALSE(settings->showingOptions);
  EXPECT_EQ(settings->runType, nullptr) << "the slot's loader restores the run variant";
  EXPECT_EQ(app->procedures, std::vector<std::string>{"Game"});
}

TEST_F(Title, WithoutRunSettingsNoResumeStarts) {
  engine::Log::StartCapture();
  MenuManager::LoadGameAndContinueSave();
  EXPECT_TRUE(app->procedures.empty()) << "the game would start a new run instead";
  const auto& lines = engine::Log::Captured();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "error: MenuManager: no run settings to resume a saved run with"),
            lines.end());
}

TEST_F(Title, OnlySlotZerosSaveIsTheSavedGame) {
  EXPECT_FALSE(MenuManager::ExistSaveGame());
  WriteSlot(1);
  EXPECT_FALSE(MenuManager::ExistSaveGame());
  WriteSlot(0);
  EXPECT_TRUE(MenuManager::ExistSaveGame());
}

}  // namespace
