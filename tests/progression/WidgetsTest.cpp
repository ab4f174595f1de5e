// The small scene widgets: flying coins, followers, animated highlights, key-bound labels and
// the cram buttons' costs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/GameFlowManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "engine/ui/PointerEvents.h"
#include "items/ContextMenuManager.h"
#include "presentation/Card.h"
#include "progression/AnimatedHighlight.h"
#include "progression/CameraAtapter.h"
#include "progression/CramButton.h"
#include "progression/FakeGold.h"
#include "progression/Follow.h"
#include "progression/Player.h"
#include "progression/ReplacementText.h"
#include "progression/ScrollCard.h"
#include "progression/SimpleHoverText.h"
#include "run/GameManager.h"
#include "tests/support/PopUpLog.h"

namespace {

TEST(Widgets, FakeGoldFliesAtFourteenUnitsPerSecondAndVanishesOnArrival) {
  engine::Engine e;
  auto* target = engine::GameObject::Create("Stack");
  target->transform()->SetPosition({10, 0, 0});
  auto* coin = engine::GameObject::Create("Coin");
  coin->AddComponent<game::FakeGold>()->dest = target->transform();
  engine::Ref<engine::GameObject> alive = coin;
  e.Step(1);
  const float before = coin->transform()->position().x;
  e.Step(1);  // one frame of 0.02 s
  EXPECT_NEAR(coin->transform()->position().x - before, 0.28f, 1e-4f);
  e.Step(40);
  EXPECT_FALSE(alive);
}

TEST(Widgets, FakeGoldWithoutDestinationDestroysItself) {
  engine::Engine e;
  auto* target = engine::GameObject::Create("Stack");
  target->transform()->SetPosition({100, 0, 0});
  auto* coin = engine::GameObject::Create("Coin");
  coin->AddComponent<game::FakeGold>()->dest = target->transform();
  engine::Ref<engine::GameObject> alive = coin;
  e.Step(3);
  engine::Destroy(target);
  e.Step(2);
  EXPECT_FALSE(alive);
}

TEST(Widgets, FollowTracksItsTargetUntilItIsInactive) {
  engine::Engine e;
  auto* target = engine::GameObject::Create("Target");
  auto* follower = engine::GameObject::Create("Follower");
  follower->AddComponent<game::Follow>()->follow = target->transform();
  engine::Ref<engine::GameObject> alive = follower;
  target->transform()->SetPosition({3, 4, 5});
  e.Step(2);
  EXPECT_EQ(follower->transform()->position(), (engine::Vec3{3, 4, 5}));
  target->SetActive(false);
  e.Step(1);
  EXPECT_FALSE(alive);
}

TEST(Widgets, HighlightStepsSixteenSpritesEveryThreeTenths) {
  engine::Engine e;
  std::vector<std::shared_ptr<engine::Sprite>> sheet;
  for (int i = 0; i < 48; ++i) sheet.push_back(std::make_shared<engine::Sprite>());
  auto* tile = engine::GameObject::Create("Highlight");
  auto* h = tile->AddComponent<game::AnimatedHighlight>();
  h->spriteRenderer = tile->AddComponent<engine::SpriteRenderer>();
  h->itemHighlightSprites = sheet;
  h->highlightNumber = 5;
  e.Step(1);
  EXPECT_EQ(h->spriteRenderer->sprite, sheet[5]);
  std::vector<int> seen;
  for (int i = 0; i < 100 && seen.size() < 4; ++i) {
    e.Step(1);
    if (seen.empty() || seen.back() != h->itemNum) seen.push_back(h->itemNum);
  }
  EXPECT_EQ(seen, (std::vector<int>{5, 21, 37, 5}));  // past the last frame back to the first
  EXPECT_EQ(h->spriteRenderer->sprite, sheet[static_cast<size_t>(h->itemNum)]);
}

TEST(Widgets, ReplacementTextNormalisesItsKeyAndFillsTheFirstLabel) {
  engine::Engine e;
  auto* owner = engine::GameObject::Create("Button");
  auto* child = engine::GameObject::Create("Label", owner->transform());
  auto* label = child->AddComponent<engine::Label>();
  child->AddComponent<engine::WorldLabel>();
  owner->SetActive(false);
  auto* r = owner->AddComponent<game::ReplacementText>();
  r->key = "  Gm11 ";      // as a template sets it, before creation
  owner->SetActive(true);  // creation runs when the object first becomes active
  EXPECT_EQ(r->key, "gm11");
  e.Step(1);  // with no text lookup the normalised key stands for its text
  EXPECT_EQ(label->text, "gm11");
}

TEST(Widgets, CramButtonCostsResetAndHideTheBadge) {
  engine::Engine e;
  auto* button = engine::GameObject::Create("Cram");
  auto* badge = engine::GameObject::Create("Badge", button->transform());
  auto* number = engine::GameObject::Create("Number", badge->transform());
  auto* text = number->AddComponent<engine::WorldLabel>();
  auto* cram = button->AddComponent<game::CramButton>();
  cram->energyTransform = badge->transform();
  cram->currentEnergyCost = 2;
  e.Step(1);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(text->text, "2");
  game::CramButton::ResetAllCramButtonCosts();
  EXPECT_EQ(cram->currentEnergyCost, 0);
  EXPECT_FALSE(badge->activeSelf());
}

// Taps over the battle phases: only the player's turn spends, each use a point more than the
// last while the points last; the end of the combat makes the next use free again.
TEST(Widgets, CramButtonTapsSpendRisingActionPointsInThePlayersTurnOnly) {
  using Phase = game::GameFlowManager::BattlePhase;
  engine::Engine e;
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<game::GameFlowManager>();
  auto* player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
  engine::GameObject::Create("Director")->AddComponent<game::GameManager>();
  auto* button = engine::GameObject::Create("Cram");
  auto* badge = engine::GameObject::Create("Badge", button->transform());
  auto* cram = button->AddComponent<game::CramButton>();
  cram->energyTransform = badge->transform();
  e.Step(1);
  player->AP = 3;

  const struct {
    Phase phase;
    int costBefore, apAfter, costAfter;
  } taps[] = {
      {Phase::outOfBattle, 0, 3, 0}, {Phase::playerAction, 0, 3, 0}, {Phase::enemyTurn, 0, 3, 0},
      {Phase::playerTurn, 0, 3, 1},  {Phase::playerTurn, 1, 2, 2},   {Phase::enemyTurn, 2, 2, 2},
      {Phase::playerTurn, 2, 0, 3},  {Phase::playerTurn, 3, 0, 3},
  };
  engine::Log::StartCapture();
  for (const auto& tap : taps) {
    SCOPED_TRACE(std::to_string(static_cast<int>(tap.phase)) + " at cost " +
                 std::to_string(tap.costBefore));
    ASSERT_EQ(cram->currentEnergyCost, tap.costBefore);
    flow->battlePhase = tap.phase;
    cram->Tap();
    EXPECT_EQ(player->AP, tap.apAfter);
    EXPECT_EQ(cram->currentEnergyCost, tap.costAfter);
    EXPECT_EQ(badge->activeSelf(), tap.costAfter != 0);
  }
  const std::vector<std::string> popUps = poptest::PopUpsLogged();
  engine::Log::StopCapture();
  EXPECT_EQ(popUps, std::vector<std::string>{"gm15"}) << "short of points once";

  game::CramButton::ResetAllCramButtonCosts();
  player->AP = 1;
  flow->battlePhase = Phase::playerTurn;
  cram->Tap();
  EXPECT_EQ(player->AP, 1) << "free again after the combat";
  EXPECT_EQ(cram->currentEnergyCost, 1);
}

// 1080 reference pixels at 100 per unit fill the width of the 1080 x 1920 screen.
TEST(Widgets, CameraAtapterFitsTheCameraToTheScreenWidth) {
  engine::Engine e;
  auto* object = engine::GameObject::Create("Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  object->AddComponent<game::CameraAtapter>();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
}

// The hover card goes when the pointer leaves or presses on the object, and its count restarts.
TEST(Widgets, HoverCardGoesWhenThePointerLeavesOrPressesOnIt) {
  engine::Engine e;
  auto* hover = engine::GameObject::Create("Button")->AddComponent<game::SimpleHoverText>();
  hover->timeToDisplayCard = 4;
  e.Step(1);
  EXPECT_EQ(hover->timeToDisplayCard, 0) << "the first frame starts the count";
  engine::PointerEventData pointer;
  const std::vector<std::pair<std::string, std::function<void()>>> endings = {
      {"leaving", [&] { hover->OnPointerExit(pointer); }},
      {"pressing over it",
       [&] {
         hover->OnPointerEnter(pointer);
         engine::InputState::Get().pointerHeld = true;
       }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    engine::Ref<engine::GameObject> card = engine::GameObject::Create("Hover Card");
    hover->previewCard = card.Get();
    hover->timeToDisplayCard = 0.7f;
    hover->OnPointerEnter(pointer);
    e.Step(2);
    EXPECT_TRUE(card) << "resting on it keeps the card";
    end();
    e.Step(1);
    engine::InputState::Get().pointerHeld = false;
    EXPECT_FALSE(card);
    EXPECT_EQ(hover->timeToDisplayCard, 0);
  }
  hover->OnPointerExit(pointer);
  hover->SetText("Block");
  hover->SetText("Strike");
  EXPECT_EQ(hover->textToDisplay, std::vector<std::string>{"Strike"});
}

TEST(Widgets, ScrollCardClosesOnceItsCardIsGone) {
  engine::Engine e;
  auto* holder = engine::GameObject::Create("Scroll");
  auto* cardObject = engine::GameObject::Create("Card", holder->transform());
  cardObject->AddComponent<game::Card>();
  cardObject->SetActive(false);  // inactive cards are found too
  holder->AddComponent<game::ScrollCard>();
  auto* menu = engine::GameObject::Create("Menu")->AddComponent<game::ContextMenuManager>();
  menu->currentState = game::ContextMenuManager::CurrentState::viewingCard;
  engine::Ref<engine::GameObject> alive = holder;
  e.Step(3);
  EXPECT_TRUE(alive);
  EXPECT_EQ(menu->currentState, game::ContextMenuManager::CurrentState::viewingCard);
  engine::Destroy(cardObject);
  e.Step(2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(menu->currentState, game::ContextMenuManager::CurrentState::noMenu);
}

}  // namespace
