// The flying gift on the engine's fixed frame clock (50 frames a second): it rests while there is
// no run director or the map is in view, crosses the screen after 120 s of backpack view, goes
// back to rest when the map opens, and stops where it rests when tapped.
#include <gtest/gtest.h>

#include <cmath>

#include "app/CommonContentAd.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "items/Item2.h"
#include "run/FlyGiftWidget.h"
#include "run/GameManager.h"
#include "run/UIADFlyGift.h"

namespace {

using game::FlyGiftWidget;
using game::GameManager;
using View = GameManager::ViewingTop;

constexpr int kPerSecond = 50;
const engine::Vec3 kRest{640, 420, 0};

class FlyGift : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::StartCapture();
    engine::GameObject* icon = engine::GameObject::Create("Fly Gift");
    icon->transform()->SetLocalPosition(kRest);
    button = icon->AddComponent<engine::Button>();
    gift = icon->AddComponent<FlyGiftWidget>();
  }
  void TearDown() override { engine::Log::StopCapture(); }

  void Seconds(float s) { e.Step(static_cast<int>(std::lround(s * kPerSecond))); }
  GameManager* AddDirector() {
    GameManager* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    e.Step(1);
    return gm;
  }
  engine::Vec3 At() const { return gift->transform()->localPosition(); }
  bool Resting() const { return At() == kRest; }

  engine::Engine e;
  engine::Button* button = nullptr;
  FlyGiftWidget* gift = nullptr;
};

TEST_F(FlyGift, WithoutARunDirectorTheGiftNeverMoves) {
  Seconds(300);
  EXPECT_TRUE(Resting());
  EXPECT_FALSE(gift->flying());
}

TEST_F(FlyGift, AfterTwoMinutesOfBackpackViewItCrossesBobbingAndComesBackToWaitAgain) {
  AddDirector();
  Seconds(119.5f);
  EXPECT_TRUE(Resting()) << "still in the two minutes' wait";
  EXPECT_TRUE(gift->flying());
  Seconds(10.5f);  // half the crossing
  const engine::Vec3 mid = At();
  EXPECT_LT(mid.x, 0) << "past the middle: the default ease starts fast";
  EXPECT_GT(mid.x, -640);
  EXPECT_NE(mid.y, kRest.y) << "it bobs";
  EXPECT_LE(std::fabs(mid.y - kRest.y), 100.001f);
  Seconds(10.1f);
  EXPECT_TRUE(Resting()) << "the crossing ends where it began";
  Seconds(100);
  EXPECT_TRUE(Resting()) << "a new wait of two minutes";
  Seconds(25);
  EXPECT_FALSE(Resting()) << "and a new crossing";
}

TEST_F(FlyGift, TheMapSendsItBackAndTheBackpackStartsANewWait) {
  GameManager* gm = AddDirector();
  for (float before : {60.f, 125.f}) {  // during the wait, then during the crossing
    SCOPED_TRACE(before);
    Seconds(before);
    gm->viewingTop = View::map;
    e.Step(2);
    EXPECT_TRUE(Resting());
    EXPECT_FALSE(gift->flying());
    Seconds(200);
    EXPECT_TRUE(Resting()) << "it rests while the map is in view";
    gm->viewingTop = View::inventory;
    e.Step(2);
    EXPECT_TRUE(gift->flying()) << "the backpack starts a new wait";
  }
  Seconds(119);
  EXPECT_TRUE(Resting());
  Seconds(5);
  EXPECT_FALSE(Resting());
}

TEST_F(FlyGift, TappedMidFlightItStopsWhereItRests) {
  GameManager* gm = AddDirector();
  Seconds(130);
  ASSERT_FALSE(Resting());
  button->onClick.Invoke();
  EXPECT_TRUE(Resting()) << "at once";
  e.Step(1);
  EXPECT_TRUE(Resting());
  // No reward window opens here (there is none to open), so the gift goes back to waiting.
  Seconds(110);
  EXPECT_TRUE(Resting());
  Seconds(15);
  EXPECT_FALSE(Resting());
  // The run director's end is the map's: the gift goes back to rest.
  engine::Destroy(gm->gameObject());
  e.Step(3);
  EXPECT_TRUE(Resting());
}

// With the window manager and the shipped window: a tap opens the reward window showing its
// amount, the watched ad pays its gold once, and closing it sends the gift on its next wait.
TEST(FlyGiftWindow, ATapOpensTheShippedRewardWindowWhoseAdPaysOnceAndItsCloseStartsTheNextWait) {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  engine::Engine e(o);
  engine::ServiceCore core;
  core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
  core.RegisterProvider(std::make_unique<game::UIProvider>());
  engine::Task<void> run = core.Run();
  e.Step(1);
  ASSERT_TRUE(run.IsCompleted());
  GameManager* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->goldPrefab = engine::AssetDatabase::Load<engine::Template>("templates/items/Gold.json");
  ASSERT_TRUE(gm->goldPrefab);
  engine::GameObject* icon = engine::GameObject::Create("Fly Gift");
  icon->transform()->SetLocalPosition(kRest);
  auto* button = icon->AddComponent<engine::Button>();
  auto* gift = icon->AddComponent<FlyGiftWidget>();
  e.Step(2);

  button->onClick.Invoke();
  e.Step(3);
  auto* window = core.Get<game::IUI>()->GetUI<game::UIADFlyGift>("UIADFlyGift");
  ASSERT_TRUE(window && window->m_Content && window->m_Text);
  EXPECT_EQ(window->m_Text->text, "x 50");
  const size_t before = engine::World::FindObjectsOfType<game::Item2>().size();
  window->OnAdSuccess();
  window->OnAdSuccess();
  e.Step(1);
  EXPECT_EQ(engine::World::FindObjectsOfType<game::Item2>().size(), before + 1)
      << "the watched ad gives one pile of gold, once";
  window->m_Content->BtnNo->onClick.Invoke();
  e.Step(3);
  EXPECT_FALSE(core.Get<game::IUI>()->GetUI<game::UIADFlyGift>("UIADFlyGift"));
  e.Step(125 * kPerSecond);
  EXPECT_NE(gift->transform()->localPosition(), kRest) << "the closed window sent it flying again";
}

}  // namespace
