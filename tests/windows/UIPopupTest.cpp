// The pop-up window over the shipped template: opened by name as the run director opens it, it
// shows the text at its fixed place and closes once its animated text has removed itself.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/IUI.h"
#include "run/GameManager.h"
#include "tests/support/TestWindows.h"
#include "windows/UIPopup.h"

namespace {

using game::UIPopup;

class PopUpWindow : public wintest::WindowTest {
 protected:
  PopUpWindow() : WindowTest(wintest::ShippedContent()) {}

  void SetUp() override {
    WindowTest::SetUp();
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  }

  game::GameManager* gm = nullptr;

  UIPopup* Shown() { return ui->GetUI<UIPopup>("UIPopup"); }

  static engine::Vec2 PlaceOf(UIPopup* popup) {
    return popup->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
  }
};

TEST_F(PopUpWindow, ShowsTheTextAtItsFixedPlaceWhateverPointItIsGiven) {
  gm->CreatePopUp("Not enough gold", {-400, 900}, 1);
  UIPopup* popup = Shown();
  ASSERT_TRUE(popup) << "the window manager attached no UIPopup to the window opened by name";
  ASSERT_TRUE(popup->m_PopUpText);
  EXPECT_EQ(popup->m_PopUpText->text, "Not enough gold");
  EXPECT_EQ(PlaceOf(popup), (engine::Vec2{0, 300}));

  // A second pop-up from a world point stands at the same place, in front of the first.
  gm->CreatePopUpWorld("Saved", {3, -4});
  const auto ids = ui->FindUI("UIPopup");
  ASSERT_EQ(ids.size(), 2u);
  UIPopup* second = ui->GetUI<UIPopup>(ids[1]);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->m_PopUpText->text, "Saved");
  EXPECT_EQ(PlaceOf(second), (engine::Vec2{0, 300}));
  engine::Transform* window = second->gameObject()->transform();
  EXPECT_EQ(window->GetSiblingIndex() + 1, static_cast<int>(window->parent()->childCount()));
}

TEST_F(PopUpWindow, ClosesWhenItsTextHasPlayedOutAtTheGivenSpeed) {
  gm->CreatePopUp("Twice as fast", {0, 0}, 2);
  UIPopup* popup = Shown();
  ASSERT_TRUE(popup);
  auto* animator = popup->gameObject()->GetComponentInChildren<engine::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_EQ(animator->speed, 2);
  const float length = animator->GetClipLength("popUp");
  ASSERT_GT(length, 0);
  // Played at twice its speed, the text is gone after half its length.
  e.Step(static_cast<int>(length / 2 / 0.02f) - 5);
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIPopup"));
  e.Step(10);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIPopup"));
  EXPECT_FALSE(Shown());
}

TEST_F(PopUpWindow, AnOpenMessageOfAnotherShapeIsIgnoredAndTheWindowWaitsForItsChild) {
  for (const engine::MessageArgs& args :
       {engine::MessageArgs{std::any(std::string("two")), std::any(engine::Vec2{1, 2})},
        engine::MessageArgs{std::any(std::string("four")), std::any(engine::Vec2{1, 2}),
                            std::any(1.f), std::any(1.f)}}) {
    SCOPED_TRACE(args.size());
    engine::UIOpenParams params;
    params.name = UIPopup::PrefabPath;
    const uint64_t id = ui->OpenWindow(std::move(params), args);
    UIPopup* popup = ui->GetUI<UIPopup>(id);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_PopUpText->text, "");
    EXPECT_NE(PlaceOf(popup), (engine::Vec2{0, 300}));
    // Its text never started playing (the window stands still), so it stays until the text goes.
    popup->gameObject()->GetComponentInChildren<engine::Animator>()->speed = 0;
    e.Step(200);
    ASSERT_TRUE(ui->GetUI<UIPopup>(id));
    engine::Destroy(popup->m_PopUpText->gameObject());
    e.Step(2);
    EXPECT_FALSE(ui->GetUI<UIPopup>(id));
  }
}

}  // namespace
