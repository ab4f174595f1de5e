// Pop-ups go through the window manager's pop-up window, from the pointer and from a world point.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "run/GameManager.h"
#include "tests/support/TestWindows.h"

using game::GameManager;

namespace {

struct PopUps : wintest::WindowTest {};

TEST_F(PopUps, PointerAndWorldPopUpsBothOpenThePopUpWindow) {
  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIPopup"));
  gm->CreatePopUp("Not enough gold");
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIPopup"));
  ui->CloseUI("Prefabs/UI/UIPopup");
  e.Step(1);
  gm->CreatePopUpWorld("", {3, 4});  // an empty text still opens the window
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIPopup"));
}

TEST(PopUpsWithoutWindows, APopUpWithNoWindowManagerIsOnlyLogged) {
  engine::Engine e;
  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  engine::Log::StartCapture();
  gm->CreatePopUp("Saved");
  const auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"Saved\" is not shown"), std::string::npos) << lines[0];
}

}  // namespace
