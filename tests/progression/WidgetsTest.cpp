// The small scene widgets: flying coins, followers, animated highlights, key-bound labels and
// the cram buttons' costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/GameFlowManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "items/ContextMenuManager.h"
#include "presentation/Card.h"
#include "progression/AnimatedHighlight.h"
#include "progression/AutoSetAnchorPosForIphonex.h"
#include "progression/CameraAtapter.h"
#include "progression/ConversationText.h"
#include "progression/CramButton.h"
#include "progression/DestroyIfOffScreen.h"
#include "progression/DestroyTest.h"
#include "progression/FakeGold.h"
#include "progression/Follow.h"
#include "progression/Player.h"
#include "progression/PopUp.h"
#include "progression/ReplacementText.h"
#include "progression/ScrollCard.h"
#include "progression/SimpleHoverText.h"
#include "progression/WorldFitterToCamera.h"
#include "run/GameManager.h"
#include "tests/support/PopUpLog.h"

namespace {

// At 0.02 s a frame, 14 units per second make 0.28 units a frame. The coin has 10 units to cover
// and the last 40 frames are worth 11.2, so it must have arrived by then.
TEST(Widgets, FakeGoldFliesAtFourteenUnitsPerSecondAndVanishesOnArrival) {
  engine::Engine e;
  auto* target = engine::GameObject::Create("Stack");
  target->transform()->SetPosition({10, 0, 0});
  auto* coin = engine::GameObject::Create("Coin");
  coin->AddComponent<game::FakeGold>()->dest = target->transform();
  // A Ref reads as false once its object is destroyed, whereas the raw pointer would dangle, so
  // the check for the coin's end has to go through the Ref.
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
  // Far enough that arrival can't explain the coin's end: five frames cover only 1.4 of the 100
  // units, which leaves the lost target as the cause.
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
  // The target still exists and is merely switched off, so this shows that being inactive is
  // enough to end the follower.
  target->SetActive(false);
  e.Step(1);
  EXPECT_FALSE(alive);
}

TEST(Widgets, HighlightStepsSixteenSpritesEveryThreeTenths) {
  engine::Engine e;
  std::vector<std::shared_ptr<engine::Sprite>> sheet;
  // 48 sprites hold three frames of sixteen tiles each. A tile keeps its place within a frame, so
  // tile 5 shows sprites 5, 21 and 37; the next would be 53, past the last index of 47, and it
  // returns to 5.
  for (int i = 0; i < 48; ++i) sheet.push_back(std::make_shared<engine::Sprite>());
  auto* tile = engine::GameObject::Create("Highlight");
  auto* h = tile->AddComponent<game::AnimatedHighlight>();
  h->spriteRenderer = tile->AddComponent<engine::SpriteRenderer>();
  h->itemHighlightSprites = sheet;
  h->highlightNumber = 5;
  e.Step(1);
  EXPECT_EQ(h->spriteRenderer->sprite, sheet[5]);
  std::vector<int> seen;
  // Records a number only when it changes. Four values take about 0.9 s, or 45 frames, so the
  // limit of 100 is reached only if the animation stalls, and the test then fails instead of
  // hanging.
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
  // Switched off before the component is added, so that its creation waits until the key is set.
  // On an active object creation would run inside AddComponent and find no key yet.
  owner->SetActive(false);
  auto* r = owner->AddComponent<game::ReplacementText>();
  r->key = "  Gm11 ";      // as a template sets it, before creation
  owner->SetActive(true);  // creation runs when the object first becomes active
  // Creation trims the spaces and lowers the case, so keys typed carelessly in a template still
  // match.
  EXPECT_EQ(r->key, "gm11");
  e.Step(1);  // with no text lookup the normalised key stands for its text
  // The component sits on the button and the label on its child, so the text has to be found
  // further down the hierarchy.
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
  // A static call that is given no button, yet it must reach this one. A cost of 0 means the next
  // use is free, so the badge has nothing to show and is hidden.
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

  // Each row starts at the cost the row before left behind. The first tap in the player's turn is
  // free and raises the cost to 1; the next two pay 1 and 2, which uses up the 3 points. The last
  // tap would cost 3 with 0 left, so it changes nothing.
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
    // Stops at once when a row doesn't continue from the previous one, since the later rows would
    // then fail for the wrong reason.
    ASSERT_EQ(cram->currentEnergyCost, tap.costBefore);
    flow->battlePhase = tap.phase;
    cram->Tap();
    EXPECT_EQ(player->AP, tap.apAfter);
    EXPECT_EQ(cram->currentEnergyCost, tap.costAfter);
    EXPECT_EQ(badge->activeSelf(), tap.costAfter != 0);
  }
  const std::vector<std::string> popUps = poptest::PopUpsLogged();
  engine::Log::StopCapture();
  // The single entry also shows that taps in the other phases are ignored without a message.
  EXPECT_EQ(popUps, std::vector<std::string>{"gm15"}) << "short of points once";

  // The cost had reached 3, so without the reset a tap with 1 point would be refused. After it the
  // tap is free: the point stays and the cost climbs to 1 again.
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
  // The size is half the visible height. 1080 pixels at 100 per unit are 10.8 units across, which
  // at 1080 x 1920 makes 19.2 units high, and half of that is 9.6. No frame has run, so the fit
  // happens as the component is added.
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
  // Two ways to end the hover, run through the same loop so that both must remove the card and
  // reset the count.
  const std::vector<std::pair<std::string, std::function<void()>>> endings = {
      {"leaving", [&] { hover->OnPointerExit(pointer); }},
      {"pressing over it",
       [&] {
         // Pressing counts only while the pointer is over the object, so it enters first.
         hover->OnPointerEnter(pointer);
         engine::InputState::Get().pointerHeld = true;
       }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    engine::Ref<engine::GameObject> card = engine::GameObject::Create("Hover Card");
    hover->previewCard = card.Get();
    // A count already under way, so that the 0 expected afterwards shows a real reset.
    hover->timeToDisplayCard = 0.7f;
    hover->OnPointerEnter(pointer);
    e.Step(2);
    EXPECT_TRUE(card) << "resting on it keeps the card";
    end();
    e.Step(1);
    // The input state is shared and outlives this round, so a button left held would also dismiss
    // the card in later checks.
    engine::InputState::Get().pointerHeld = false;
    EXPECT_FALSE(card);
    EXPECT_EQ(hover->timeToDisplayCard, 0);
  }
  hover->OnPointerExit(pointer);
  hover->SetText("Block");
  hover->SetText("Strike");
  // The second text replaces the first instead of being added to it.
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
  // The holder has to last while the card exists, even inactive. If the search skipped inactive
  // cards, it would close within these three frames.
  EXPECT_TRUE(alive);
  EXPECT_EQ(menu->currentState, game::ContextMenuManager::CurrentState::viewingCard);
  engine::Destroy(cardObject);
  e.Step(2);
  EXPECT_FALSE(alive);
  // Closing also gives the menu state back; left at viewingCard, the menu would still count as
  // open with no card to show.
  EXPECT_EQ(menu->currentState, game::ContextMenuManager::CurrentState::noMenu);
}

// ---- Screen fitting and small scene helpers ----

TEST(Widgets, ScreenFittersFollowTheScreensShape) {
  // The expected scales equal width / height x 9 / 16: for 1080 x 2400 that is 0.45 x 0.5625 =
  // 0.253, and for 1920 x 1080 it is 1. A height of 0 must give 1 instead of a division by zero.
  const struct {
    float width, height, xScale;
  } screens[] = {{1080, 2400, 0.253f}, {1080, 1920, 0.316f}, {1920, 1080, 1.0f}, {1080, 0, 1.0f}};
  for (const auto& s : screens)
    EXPECT_NEAR(game::WorldFitterToCamera::XScale(s.width, s.height), s.xScale, 0.001f)
        << s.width << " x " << s.height;

  engine::Engine e;
  auto* world = engine::GameObject::Create("Backdrop");
  world->AddComponent<game::WorldFitterToCamera>();
  e.Step(1);
  EXPECT_NEAR(world->transform()->localScale().x, 0.316f, 0.001f);
  // Only the width is fitted; the height keeps its scale.
  EXPECT_EQ(world->transform()->localScale().y, 1);

  // The tall phone's insets, portrait and landscape, on a canvas 1920 units high; other screens
  // keep the rectangle as it was.
  const struct {
    int width, height;
    // Offsets are in canvas units, so pixels are scaled by 1920 / screen height. In portrait 132
    // pixels become 132 x 1920 / 2436 = 104.04 at top and bottom. In landscape the factor is 1920
    // / 1125, which turns 132 pixels at the sides into 225.28 and 63 at the bottom into 107.52. A
    // positive minimum and a negative maximum both move the edge inwards.
    engine::Vec2 offsetMin, offsetMax;
  } phones[] = {{1125, 2436, {0, 104.04f}, {0, -104.04f}},
                {2436, 1125, {225.28f, 107.52f}, {-225.28f, 0}},
                {1080, 2340, {0, 0}, {0, 0}}};
  for (const auto& phone : phones) {
    SCOPED_TRACE(std::to_string(phone.width) + " x " + std::to_string(phone.height));
    auto* rect = engine::GameObject::Create("Safe")->AddComponent<engine::RectTransform>();
    // Anchored to all four edges, so each offset is simply the distance from its edge.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    game::AutoSetAnchorPosForIphonex::Apply(*rect, phone.width, phone.height, 1920);
    EXPECT_NEAR(rect->offsetMin().x, phone.offsetMin.x, 0.01f);
    EXPECT_NEAR(rect->offsetMin().y, phone.offsetMin.y, 0.01f);
    EXPECT_NEAR(rect->offsetMax().x, phone.offsetMax.x, 0.01f);
    EXPECT_NEAR(rect->offsetMax().y, phone.offsetMax.y, 0.01f);
  }
}

TEST(Widgets, DestroyIfOffScreenGoesOnlyBeyondThreeUnitsFromItsStart) {
  engine::Engine e;
  for (float drift : {2.9f, -2.9f, 3.1f, -3.1f}) {
    SCOPED_TRACE(drift);
    auto* coin = engine::GameObject::Create("Coin");
    coin->transform()->SetPosition({1, 5, 0});
    coin->AddComponent<game::DestroyIfOffScreen>();
    engine::Ref<engine::GameObject> alive = coin;
    e.Step(1);
    // Every round also moves the coin 3 units sideways. With a drift of 2.9 it is then over 4
    // units from its start and must still survive, so only the vertical distance counts.
    coin->transform()->SetPosition({4, 5 + drift, 0});
    e.Step(2);
    EXPECT_EQ(static_cast<bool>(alive), std::abs(drift) < 3);
    // The coin pointer is valid only if the object survived, hence the check. Removing the
    // survivor leaves a clean scene for the next round.
    if (alive) engine::Destroy(coin);
    e.Step(1);
  }
}

TEST(Widgets, PopUpKeepsItsBoxInsideTheCanvas) {
  engine::Engine e;
  auto* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
  canvasObject->AddComponent<engine::Canvas>();
  auto* holder = engine::GameObject::Create("Holder", canvasObject->transform());
  auto* holderRect = holder->AddComponent<engine::RectTransform>();
  auto* box = engine::GameObject::Create("Box", holder->transform());
  box->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
  auto* popUp = box->AddComponent<game::PopUp>();
  holderRect->SetAnchoredPosition({900, -100});
  popUp->KeepFullyOnScreen();
  // Before its first frame the pop-up leaves the position alone, even one that is off the screen.
  EXPECT_EQ(holderRect->anchoredPosition(), (engine::Vec2{900, -100})) << "not set up yet";
  e.Step(1);
  const struct {
    // Positions count from the canvas centre. A 400 x 300 box on 1080 x 1920 may move 540 - 200 =
    // 340 sideways and 960 - 150 = 810 up or down, and each axis is limited on its own: (-500,
    // 1200) becomes (-340, 810).
    engine::Vec2 at, kept;
  } cases[] = {{{900, -100}, {340, -100}}, {{-500, 1200}, {-340, 810}}, {{10, -2000}, {10, -810}}};
  for (const auto& c : cases) {
    holderRect->SetAnchoredPosition(c.at);
    popUp->KeepFullyOnScreen();
    // The holder is moved, not the box, so the box keeps its place within its parent.
    EXPECT_EQ(holderRect->anchoredPosition(), c.kept);
  }
}

TEST(Widgets, ConversationBoxFollowsAndFadesWithItsSpeakerThenGoes) {
  engine::Engine e;
  auto* background = engine::GameObject::Create("Background");
  background->SetTag("BackgroundCanvas");
  background->AddComponent<engine::RectTransform>();
  background->AddComponent<engine::Canvas>();
  // An existing child, so that index 0 below shows the box was put in front of it in the order and
  // not just appended.
  engine::GameObject::Create("Earlier", background->transform());
  auto* speaker = engine::GameObject::Create("Frog");
  auto* mouth = engine::GameObject::Create("Mouth", speaker->transform());
  mouth->transform()->SetPosition({2, 3, 0});
  engine::Ref<engine::GameObject> bubble = engine::GameObject::Create("Bubble");
  bubble->transform()->SetLocalScale({2, 2, 1});
  auto* talk = engine::GameObject::Create("Talk", bubble->transform());
  auto* box = engine::GameObject::Create("Box", talk->transform());
  auto* group = box->AddComponent<engine::CanvasGroup>();
  auto* text = talk->AddComponent<game::ConversationText>();
  text->master = box->transform();
  text->frog = speaker;
  text->positonForText = mouth->transform();
  text->canvasGroup = group;
  speaker->transform()->SetLocalScale({0.4f, 1, 1});
  // Set again because scaling the speaker moved its child: x = 2 shrank to 0.8 in the world.
  mouth->transform()->SetPosition({2, 3, 0});
  e.Step(2);
  EXPECT_EQ(box->transform()->parent(), background->transform());
  EXPECT_EQ(box->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(bubble->transform()->localScale(), (engine::Vec3{1, 1, 1}));
  // The opacity follows the speaker's x scale, so a speaker that shrinks to 0.4 fades its text to
  // 0.4.
  EXPECT_FLOAT_EQ(group->alpha, 0.4f);
  EXPECT_EQ(box->transform()->position(), (engine::Vec3{2, 3, 0}));
  engine::Destroy(speaker);
  e.Step(2);
  // Losing the speaker must take the whole bubble with it, although the box itself has been moved
  // out to the background canvas.
  EXPECT_FALSE(bubble);
}

TEST(Widgets, DestroyTestLogsItsObjectsEnd) {
  engine::Engine e;
  auto* marked = engine::GameObject::Create("Marked");
  marked->AddComponent<game::DestroyTest>();
  // Capture starts before the object is destroyed and ends after a frame has run, so the line is
  // caught whether it is logged at once or during that frame.
  engine::Log::StartCapture();
  engine::Destroy(marked);
  e.Step(1);
  const std::vector<std::string> lines = engine::Log::StopCapture();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("DestroyTest -> OnDestroy Marked") != std::string::npos;
                         }),
            lines.end());
}

}  // namespace
