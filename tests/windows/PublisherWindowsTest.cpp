// The publisher windows the core game opens: the item description windows, the store-card popups
// and the developer test window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameConst.h"
#include "backpack/ItemMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "items/ContextMenuManager.h"
#include "items/Item2.h"
#include "presentation/Card.h"
#include "progression/RunType.h"
#include "progression/RunTypeManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "windows/StoreDescriptionWindow.h"
#include "windows/UIStoreCard.h"
#include "windows/UIStoreCardCarving.h"
#include "windows/UIStoreCardSimple.h"
#include "windows/UIStoreDescription.h"
#include "windows/UIStoreDescriptionLayer.h"
#include "windows/UITest.h"

namespace {

using engine::GameObject;
using game::GameManager;
using game::Item2;
using game::ItemMovement;
using game::UIStoreDescription;
using game::UIStoreDescriptionLayer;
using Sequence = game::TutorialManager::TutorialSequence;

// Templates are read from the source tree, so the build must define PD_SOURCE_DIR as a string; the
// path does not depend on the directory the tests run in.
engine::EngineOptions FixtureOptions() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/tests/windows/content";
  o.generatedContentDir = "";
  return o;
}

/// An engine over this folder's window templates and a service core running the UI kit and the
/// window manager, as the boot sequence starts them.
class Windows : public ::testing::Test {
 protected:
  // Member order matters: the engine is built before the service core and destroyed after it, so
  // the core and its providers never outlive the engine.
  engine::Engine e{FixtureOptions()};
  engine::ServiceCore core;
  // Borrowed from the core in SetUp, not owned by the fixture.
  game::IUI* ui = nullptr;

  void SetUp() override {
    // The block state is static and outlives a fixture, so a test that ended with a window open
    // could otherwise leave items blocked for the next one.
    GameManager::ClearBlocks();
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    // The start-up task has to finish within a single frame. A fatal failure in SetUp makes gtest
    // skip the test body, so the tests can use ui without checking it.
    engine::Task<void> run = core.Run();
    e.Step(1);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    ui = core.Get<game::IUI>();
    ASSERT_TRUE(ui);
  }

  // Opens T and fetches the window through what OpenUI returned. ASSERT macros cannot be used in a
  // function that returns a value, so a failed open is only recorded and null comes back; callers
  // must assert the pointer before using it.
  template <class T>
  T* Open() {
    T* window = ui->GetUI<T>(ui->OpenUI<T>());
    EXPECT_TRUE(window) << T::PrefabPath;
    return window;
  }

  /// An item with its handle, sprite and preview copy, carrying one base effect of 5 damage.
  ItemMovement* MakeItem(const std::string& name) {
    // Item and handle sit on one object and are linked both ways by hand, since the description
    // code is given the handle and reaches the item through myItem.
    GameObject* g = GameObject::Create(name);
    auto* item = g->AddComponent<Item2>();
    auto* handle = g->AddComponent<ItemMovement>();
    handle->myItem = item;
    item->itemMovement = handle;
    handle->spriteRenderer = g->AddComponent<engine::SpriteRenderer>();
    handle->spriteRenderer->sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture>(8, 8), {0, 0, 8, 8});
    // Half transparent on purpose: it tells the item's own colour, which the preview should copy,
    // from the plain white expected on the card's icon.
    handle->spriteRenderer->color = {1, 1, 1, 0.5f};
    GameObject* preview = GameObject::Create("MousePreview", g->transform());
    handle->mousePreview = preview->transform();
    handle->mousePreviewRenderer = preview->AddComponent<engine::SpriteRenderer>();
    // Starts hidden, so a preview found active later must have been switched on by
    // ShowDescription.
    preview->SetActive(false);
    // The only effect on the item, so rebuilt totals should hold exactly one entry with the value
    // 5.
    auto base = std::make_shared<Item2::CombattEffect>();
    base->trigger = std::make_shared<Item2::Trigger>();
    base->effect = std::make_shared<Item2::Effect>();
    base->effect->value = 5;
    base->effect->target = Item2::Effect::Target::enemy;
    item->combatEffects.push_back(base);
    return handle;
  }
};

// Opens each window and checks the fields its template must fill. The checks are chained with &&,
// so a failure tells which window is incomplete but not which field is null.
TEST_F(Windows, EveryTemplateBindsEveryField) {
  auto* description = Open<UIStoreDescription>();
  ASSERT_TRUE(description);
  EXPECT_TRUE(description->m_StoreCardVariant && description->m_CardPrice);
  auto* layer = Open<UIStoreDescriptionLayer>();
  ASSERT_TRUE(layer);
  EXPECT_TRUE(layer->m_StoreCardVariant && layer->m_CardPrice);
  auto* card = Open<game::UIStoreCard>();
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->m_Button && card->m_Content && card->m_StoreCardVariant &&
              card->m_ContentSizeFitter && card->m_CardProperties && card->m_CanvasGroup &&
              card->m_LayoutGroup);
  auto* carving = Open<game::UIStoreCardCarving>();
  ASSERT_TRUE(carving);
  EXPECT_TRUE(carving->m_Button && carving->m_Content && carving->m_CarvingStoreCardVariant &&
              carving->m_ContentSizeFitter && carving->m_CardProperties && carving->m_CanvasGroup &&
              carving->m_LayoutGroup);
  auto* simple = Open<game::UIStoreCardSimple>();
  ASSERT_TRUE(simple);
  EXPECT_TRUE(simple->m_Button && simple->m_SimpleCard);
  auto* test = Open<game::UITest>();
  ASSERT_TRUE(test);
  EXPECT_TRUE(test->m_Mask && test->m_Button && test->m_Close);
}

// ---- Store-card popups ----

/// One popup kind: how to open it, take its card and press its back button.
struct CardWindow {
  // The prefab path of the window, used for the trace message and, with its ending cut off, to ask
  // whether the window still exists.
  std::string name;
  // Returns null when the window did not open, which the test asserts on before touching the card.
  std::function<game::Card*(game::IUI&, std::function<void()>)> openAndGetCard;
  std::function<void(game::IUI&)> pressBack;
  /// Whether GetCard activates the card; unset when the window leaves it as the template has it.
  std::optional<bool> cardActivated;
};

// Hides the window type behind two functions, so one loop can run the same steps over windows that
// share no base class here. The lambdas capture nothing; T alone decides which window they reach.
template <class T>
CardWindow Kind(std::optional<bool> cardActivated) {
  return {T::PrefabPath,
          [](game::IUI& ui, std::function<void()> back) {
            T* w = ui.GetUI<T>(ui.OpenUI<T>(engine::Color{0, 0, 0, 0.666f}, false));
            return w ? w->GetCard(std::move(back)) : nullptr;
          },
          [](game::IUI& ui) {
            // Does nothing when the window is not open. The test still notices, because the menu
            // would then stay in viewingCard.
            if (T* w = ui.GetUI<T>()) w->m_Button->onClick.Invoke();
          },
          cardActivated};
}

// Runs six rounds, three windows each with and without a callback. Every round must leave no
// window and no block behind, or the next one starts from the wrong state.
TEST_F(Windows, StoreCardsBlockItemsUntilTheBackButtonWhichRunsTheCallbackOnce) {
  const std::vector<CardWindow> kinds = {Kind<game::UIStoreCard>(true),
                                         Kind<game::UIStoreCardCarving>(false),
                                         Kind<game::UIStoreCardSimple>(std::nullopt)};
  auto* menu = GameObject::Create("Menu")->AddComponent<game::ContextMenuManager>();
  for (const CardWindow& kind : kinds) {
    for (bool withCallback : {true, false}) {
      SCOPED_TRACE(kind.name + (withCallback ? " with a callback" : " without a callback"));
      int calls = 0;
      std::function<void()> back;
      // Without a callback, back stays an empty std::function. Calling an empty one throws, so the
      // window has to check it before running it.
      if (withCallback) back = [&calls] { ++calls; };
      game::Card* card = kind.openAndGetCard(*ui, back);
      ASSERT_TRUE(card);
      if (kind.cardActivated) {
        EXPECT_EQ(card->gameObject()->activeSelf(), *kind.cardActivated);
      }
      EXPECT_TRUE(GameManager::BlockItemClicked);
      // Set by hand because the card was opened through the window manager and not by the menu;
      // otherwise the later noMenu check would prove nothing.
      menu->currentState = game::ContextMenuManager::CurrentState::viewingCard;

      // The callback and the menu state are checked straight after the press, while the window and
      // the item block are checked only after a frame has passed.
      kind.pressBack(*ui);
      EXPECT_EQ(calls, withCallback ? 1 : 0);
      EXPECT_EQ(menu->currentState, game::ContextMenuManager::CurrentState::noMenu);
      e.Step(1);
      // Cuts the last seven characters, the length of ".prefab", because the manager is asked by
      // path without an ending. The subtraction is unsigned, so a path shorter than seven would
      // wrap and be passed whole.
      EXPECT_FALSE(ui->IsExistUI(std::string(kind.name).substr(0, kind.name.size() - 7)));
      EXPECT_FALSE(GameManager::BlockItemClicked);
      // Checked again after the frame, so a callback that also ran while the window was being
      // removed would show up as 2.
      EXPECT_EQ(calls, withCallback ? 1 : 0);
    }
  }
}

// The context menu's simple card describes the current run variant in its own window, once.
TEST_F(Windows, TheSimpleCardShowsTheRunVariantsDescriptionOnce) {
  auto* menuObject = GameObject::Create("Menu");
  auto* menu = menuObject->AddComponent<game::ContextMenuManager>();
  // A Ref and not a raw pointer, because the menu destroys the panel and the test must still be
  // able to ask whether it exists.
  engine::Ref<GameObject> panel = GameObject::Create("Panel");
  menu->contextMenu = panel.Get();
  auto* runs = GameObject::Create("Runs")->AddComponent<game::RunTypeManager>();
  runs->runType = std::make_shared<game::RunType>();
  runs->runType->runTypeLanguageKey = "rt_simple_test";

  menu->OpenCardSimple();
  // Fetched without opening it here: the window can only exist if OpenCardSimple opened it.
  auto* window = ui->GetUI<game::UIStoreCardSimple>();
  ASSERT_TRUE(window);
  EXPECT_EQ(menu->currentState, game::ContextMenuManager::CurrentState::viewingCard);
  EXPECT_TRUE(GameManager::BlockItemClicked);
  game::Card* card = window->m_SimpleCard.Get();
  EXPECT_EQ(menu->previewCard.Get(), card->gameObject());
  EXPECT_EQ(card->parent.Get(), menuObject);
  // The text of all labels found is joined, so the test does not depend on which line of the card
  // carries the key.
  std::string shown;
  for (engine::Label* label :
       card->CardPropertiesParent()->gameObject()->GetComponentsInChildren<engine::Label>(true))
    shown += label->text;
  EXPECT_NE(shown.find("rt_simple_test"), std::string::npos) << shown;
  e.Step(1);
  EXPECT_FALSE(panel) << "the menu panel goes";

  // The menu is still in viewingCard, so this second call must be ignored; the count of one window
  // proves it.
  menu->OpenCardSimple();
  EXPECT_EQ(ui->FindUI("UIStoreCardSimple").size(), 1u) << "nothing while a card shows";
  window->m_Button->onClick.Invoke();
  EXPECT_EQ(menu->currentState, game::ContextMenuManager::CurrentState::noMenu);
}

// Follows the layout sequence frame by frame. Flash hides the card with the property fitter off
// and the content fitter on; frame 1 swaps the two; frame 2 turns the content fitter back on; only
// frame 3 sets alpha to 1. Showing it earlier would let the player see an unfinished layout.
TEST_F(Windows, StoreCardsBecomeVisibleOnlyAfterThreeFrameEnds) {
  auto* card = Open<game::UIStoreCard>();
  ASSERT_TRUE(card);
  auto* carving = Open<game::UIStoreCardCarving>();
  ASSERT_TRUE(carving);
  // Gives two unrelated window types one shape, so both can be checked in the same loops. The
  // pointers are borrowed from the open windows.
  struct Layout {
    engine::CanvasGroup* group;
    engine::ContentSizeFitter* properties;
    engine::ContentSizeFitter* content;
  };
  const std::vector<Layout> layouts = {
      {card->m_CanvasGroup.Get(), card->m_CardProperties.Get(), card->m_ContentSizeFitter.Get()},
      {carving->m_CanvasGroup.Get(), carving->m_CardProperties.Get(),
       carving->m_ContentSizeFitter.Get()}};
  // Both sequences start in the same frame, so they must also run side by side without disturbing
  // each other.
  card->Flash();
  carving->Flash();
  for (const Layout& l : layouts) {
    EXPECT_EQ(l.group->alpha, 0.0f);
    EXPECT_FALSE(l.properties->enabled());
    EXPECT_TRUE(l.content->enabled());
  }
  e.Step(1);
  for (const Layout& l : layouts) {
    EXPECT_EQ(l.group->alpha, 0.0f);
    EXPECT_TRUE(l.properties->enabled());
    EXPECT_FALSE(l.content->enabled());
  }
  e.Step(1);
  for (const Layout& l : layouts) {
    EXPECT_EQ(l.group->alpha, 0.0f);
    EXPECT_TRUE(l.content->enabled());
  }
  e.Step(1);
  for (const Layout& l : layouts) EXPECT_EQ(l.group->alpha, 1.0f);
}

// ---- Item descriptions ----

TEST_F(Windows, FirstTapShowsTheDescriptionAndTheNextTapOnTheSameItemConfirms) {
  // Must exist before the first tap, since the window is expected to be placed under the object
  // with this tag.
  GameObject* canvas = GameObject::Create("Secondary");
  canvas->SetTag("SecondaryCanvas");
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  tutorial->tutorialSequence = Sequence::firstCombat;
  ItemMovement* sword = MakeItem("Sword");
  Item2* swordItem = sword->myItem.Get();
  e.Step(35);  // the sword's set-up and its pop-in are over

  EXPECT_EQ(UIStoreDescription::CurrentItem(), nullptr);
  // False means this tap only showed the description; true, on a later tap on the same item, means
  // the caller may act on it. The first tap also moves the tutorial on from firstCombat.
  EXPECT_FALSE(UIStoreDescription::ShowDescription(sword));
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword);
  EXPECT_EQ(tutorial->tutorialSequence, Sequence::firstDescription);

  auto* window = ui->GetUI<UIStoreDescription>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->gameObject()->transform()->parent(), canvas->transform());
  EXPECT_FALSE(window->m_CardPrice->activeSelf());
  game::Card* card = window->m_StoreCardVariant.Get();
  EXPECT_TRUE(card->gameObject()->activeSelf());
  EXPECT_EQ(card->parent.Get(), window->gameObject());
  EXPECT_EQ(card->iconSprite->sprite, sword->spriteRenderer->sprite);
  // The item is drawn at half alpha, but the card shows its sprite in full white; the preview
  // below copies the item's colour instead.
  EXPECT_EQ(card->iconSprite->color, engine::Color::White());
  // The card reads freshly rebuilt totals.
  ASSERT_EQ(swordItem->effectTotals.size(), 1u);
  EXPECT_FLOAT_EQ(swordItem->effectTotals[0]->effect->value, 5.0f);

  engine::SpriteRenderer* preview = sword->mousePreviewRenderer.Get();
  EXPECT_TRUE(preview->gameObject()->activeSelf());
  EXPECT_EQ(preview->sprite, sword->spriteRenderer->sprite);
  EXPECT_EQ(preview->color, sword->spriteRenderer->color);
  EXPECT_EQ(preview->sortingOrder, 1);
  // The pulse needs some frames to move away from scale 1; the 1.01 limit keeps rounding from
  // passing as a pulse.
  for (int i = 0; i < 20; ++i) e.Step(1);
  EXPECT_GT(sword->mousePreview->localScale().x, 1.01f) << "the preview pulses";

  EXPECT_TRUE(UIStoreDescription::ShowDescription(sword));
  EXPECT_EQ(UIStoreDescription::CurrentItem(), sword);
  EXPECT_TRUE(preview->gameObject()->activeSelf());
  EXPECT_EQ(ui->FindUI("UIStoreDescription").size(), 1u) << "one window, opened once";
}

// The tip after a first tap points the hand at the item whose description shows.
TEST_F(Windows, TheSecondTapTipPointsAtTheDescribedItem) {
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  tutorial->Hand = GameObject::Create("Hand")->transform();
  // Hidden first, so finding it active at the end proves the tip showed it.
  tutorial->Hand->gameObject()->SetActive(false);
  auto* director = GameObject::Create("Director")->AddComponent<game::GameManager>();
  director->tutorialManager = tutorial;
  ItemMovement* sword = MakeItem("Sword");
  sword->transform()->SetPosition({1.5f, -2, 0});
  ASSERT_FALSE(UIStoreDescription::ShowDescription(sword));
  director->ShowTapItemTutorial2();
  EXPECT_EQ(tutorial->lastPosition, (engine::Vec3{1.5f, -2, 0}));
  EXPECT_TRUE(tutorial->Hand->gameObject()->activeSelf());
}

TEST_F(Windows, TappingAnotherItemMovesThePulseAndACursedItemShowsItsCurse) {
  ItemMovement* first = MakeItem("Sword");
  ItemMovement* second = MakeItem("Cursed Ring");
  GameObject* symbol = GameObject::Create("Curse", second->transform());
  second->curseSymbol = symbol->AddComponent<engine::SpriteRenderer>();
  second->curseSymbol->sprite =
      engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4), {0, 0, 4, 4});
  e.Step(35);  // their set-up and their pop-in are over

  EXPECT_FALSE(UIStoreDescription::ShowDescription(first));
  // Lets the first preview pulse for a while, so its scale has moved off 1 and the reset checked
  // below means something.
  for (int i = 0; i < 20; ++i) e.Step(1);
  EXPECT_FALSE(UIStoreDescription::ShowDescription(second));
  EXPECT_EQ(UIStoreDescription::CurrentItem(), second);

  engine::SpriteRenderer* firstPreview = first->mousePreviewRenderer.Get();
  EXPECT_FALSE(firstPreview->gameObject()->activeSelf());
  EXPECT_EQ(first->mousePreview->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(firstPreview->color, engine::Color::White());
  EXPECT_TRUE(second->mousePreviewRenderer->gameObject()->activeSelf());
  // Further frames would move the first preview's scale again if its pulse were still running.
  for (int i = 0; i < 20; ++i) e.Step(1);
  EXPECT_EQ(first->mousePreview->localScale(), (engine::Vec3{1, 1, 1})) << "its pulse stopped";
  EXPECT_GT(second->mousePreview->localScale().x, 1.01f);

  game::Card* card = ui->GetUI<UIStoreDescription>()->m_StoreCardVariant.Get();
  // Only the second item has a curse symbol, so the card takes that sprite, tinted dark red, in
  // place of the item's own.
  EXPECT_EQ(card->iconSprite->sprite, second->curseSymbol->sprite);
  EXPECT_EQ(card->iconSprite->color, (engine::Color{0.6f, 0, 0, 1}));
  // Tapping the first item again shows it again rather than acting on it.
  EXPECT_FALSE(UIStoreDescription::ShowDescription(first));
}

// Taller screens than 16:9 give the card half of the extra height of a 1080-wide layout.
TEST(StoreDescriptionFit, TheCardGrowsByHalfTheExtraHeight) {
  // Worked example: 540 x 1170 scales to 1080 x 2340, which is 420 above 1920, so the card grows
  // by 210. 1125 x 2436 scales to a height of 2338.56 and gives 209.28. A shorter screen shrinks
  // the card: 1620 gives -150. A width of 0 must give 0, not a division by zero.
  const struct {
    float width, height, growth;
  } screens[] = {{1080, 1920, 0},       {1080, 2340, 210},  {540, 1170, 210},
                 {1125, 2436, 209.28f}, {1080, 1620, -150}, {0, 1920, 0}};
  for (const auto& s : screens)
    EXPECT_NEAR(game::StoreDescriptionWindow::CardGrowth(s.width, s.height), s.growth, 0.01f)
        << s.width << " x " << s.height;
}

// The property block is switched off in the frame the item is shown and on again one frame later,
// so code that needs it active must wait a frame.
TEST_F(Windows, TheCardsPropertyLinesComeBackAFrameAfterTheItemShows) {
  ItemMovement* sword = MakeItem("Sword");
  e.Step(35);
  ASSERT_FALSE(UIStoreDescription::ShowDescription(sword));
  game::Card* card = ui->GetUI<UIStoreDescription>()->m_StoreCardVariant.Get();
  engine::Transform* block = card->CardPropertiesParent();
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->gameObject()->activeSelf()) << "laid out anew";
  e.Step(1);
  EXPECT_TRUE(block->gameObject()->activeSelf());
}

TEST_F(Windows, DescriptionLayerHangsUnderItsParentAndOpensAnewAfterItClosed) {
  GameObject* box = GameObject::Create("WheelBox");
  ItemMovement* gem = MakeItem("Gem");
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  tutorial->tutorialSequence = Sequence::firstAttack;

  EXPECT_EQ(UIStoreDescriptionLayer::CurrentItem(), nullptr);
  EXPECT_FALSE(UIStoreDescriptionLayer::ShowDescription(gem, box->transform()));
  EXPECT_TRUE(UIStoreDescriptionLayer::ShowDescription(gem, box->transform()));
  EXPECT_EQ(tutorial->tutorialSequence, Sequence::firstAttack) << "only the first combat moves on";
  // Each window class keeps its own current item, so a tap recorded by one never counts as the
  // first tap for the other.
  EXPECT_EQ(UIStoreDescription::CurrentItem(), nullptr) << "the two windows are apart";
  auto* layer = ui->GetUI<UIStoreDescriptionLayer>();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->gameObject()->transform()->parent(), box->transform());
  EXPECT_EQ(layer->gameObject()->transform()->localPosition(), (engine::Vec3{0, 0, 0}));

  // Closing must also forget the item. If it were kept, the next tap would return true and act on
  // the gem with no description showing.
  ui->CloseUI<UIStoreDescriptionLayer>();
  e.Step(1);
  EXPECT_EQ(UIStoreDescriptionLayer::CurrentItem(), nullptr);
  EXPECT_FALSE(UIStoreDescriptionLayer::ShowDescription(gem, box->transform()));
  EXPECT_TRUE(ui->GetUI<UIStoreDescriptionLayer>());
}

// Uses no fixture, so no service core runs and there is no window manager to find. The bare handle
// has neither item nor renderers, so the call has to give up before it needs them.
TEST(WindowsWithoutManager, DescriptionsNeedAWindowManagerAndSayWhy) {
  engine::Engine e{FixtureOptions()};
  engine::Log::StartCapture();
  GameObject* g = GameObject::Create("Sword");
  auto* handle = g->AddComponent<ItemMovement>();
  EXPECT_FALSE(UIStoreDescription::ShowDescription(handle));
  // With a manager, a second tap would confirm. Here the first one failed, so it must not have
  // recorded the item.
  EXPECT_FALSE(UIStoreDescription::ShowDescription(handle));
  EXPECT_EQ(UIStoreDescription::CurrentItem(), nullptr);
  // The expectations above are not fatal, so the capture is stopped even when one of them fails.
  const std::vector<std::string> lines = engine::Log::StopCapture();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("no window manager"), std::string::npos) << lines.front();
}

// ---- Developer window ----

TEST_F(Windows, TestWindowSwitchFlipsTheCheatAndNamesItsState) {
  // A static flag shared by the whole program, so the test sets its own starting value. The two
  // clicks below bring it back to false.
  game::GameConst::TestMode = false;
  auto* window = Open<game::UITest>();
  ASSERT_TRUE(window);
  e.Step(1);
  // The same label is kept across both clicks; its text must change in place and at once, with no
  // frame in between. The character in brackets gives the state: 关 is off, 开 is on.
  auto* label = window->m_Button->gameObject()->GetComponentInChildren<engine::Label>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "金手指（关）");
  window->m_Button->onClick.Invoke();
  EXPECT_TRUE(game::GameConst::TestMode);
  EXPECT_EQ(label->text, "金手指（开）");
  window->m_Button->onClick.Invoke();
  EXPECT_FALSE(game::GameConst::TestMode);
  EXPECT_EQ(label->text, "金手指（关）");

  window->m_Close->onClick.Invoke();
  // Closing takes effect by the next frame, as with the card windows, so the check has to wait for
  // one step.
  e.Step(1);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UITest"));
}

}  // namespace
