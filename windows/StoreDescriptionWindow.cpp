/*
 * Describes one tapped item at a time on a card and pulses that item's preview meanwhile.
 * ShowOrConfirm takes the tap: for a new item it goes through ShowDesc, which restores the
 * previous preview, starts the new pulse and has ShowCard fill the card; for the item already
 * shown it only answers true. `_currentItem` decides between the two, and HideDesc clears it.
 * FillCard needs no window, so it can fill a card elsewhere in the same way.
 */
#include "windows/StoreDescriptionWindow.h"

#include "backpack/ItemMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "items/Item2.h"
#include "presentation/Card.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"

namespace game {

namespace {

// The preview of the described item pulses between its own size and this one, once a second.
constexpr float kPulseScale = 1.15f;
constexpr float kPulseSeconds = 1.0f;
// The preview draws just above the backpack while its item is described.
constexpr int kPreviewSortingOrder = 1;
// A cursed item's card shows its curse symbol in this colour.
constexpr engine::Color kCurseIconColor{0.6f, 0, 0, 1};
// The card is laid out for a screen this many units wide and high.
constexpr float kLayoutWidth = 1080;
constexpr float kLayoutHeight = 1920;

// The renderer set on the item wins; the component lookup is only the fallback and may find
// nothing, so the result is tested before it is read.
engine::SpriteRenderer* ItemSprite(ItemMovement& item) {
  if (engine::SpriteRenderer* r = item.spriteRenderer.Get()) return r;
  return item.gameObject()->GetComponent<engine::SpriteRenderer>();
}

Item2* ItemOf(ItemMovement& item) {
  if (Item2* i = item.myItem.Get()) return i;
  return item.gameObject()->GetComponent<Item2>();
}

}  // namespace

void StoreDescriptionWindow::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_StoreCardVariant", m_StoreCardVariant);
  b("m_CardPrice", m_CardPrice);
}

IUI* StoreDescriptionWindow::WindowManager() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) engine::Log::Error("Item description: no window manager runs, so no description shows");
  return ui;
}

void StoreDescriptionWindow::PlaceUnder(engine::Transform* parent) {
  engine::GameObject* root = gameObject();
  if (!root || !parent) return;
  // The parent comes first, since the local scale and position below are relative to it.
  root->transform()->SetParent(parent, false);
  root->transform()->SetLocalScale({1, 1, 1});
  root->transform()->SetLocalPosition({0, 0, 0});
}

float StoreDescriptionWindow::CardGrowth(float screenWidth, float screenHeight) {
  if (screenWidth <= 0) return 0;
  // Negative on a screen squatter than 9:16. For 1536 x 2048 the layout is 2048 / 1536 * 1080 =
  // 1440 units high, so the result is (1440 - 1920) / 2 = -240 and the card shrinks.
  return (screenHeight / screenWidth * kLayoutWidth - kLayoutHeight) / 2;
}

void StoreDescriptionWindow::DoStart() {
  CUIBehaviour::DoStart();
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  // A screen without width counts as the reference height, which agrees with the growth of 0 that
  // CardGrowth gives for it.
  _logicScreenY = width > 0 ? height / width * kLayoutWidth : kLayoutHeight;
  Card* card = m_StoreCardVariant.Get();
  auto* rect = card ? card->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  engine::Vec2 size = rect->sizeDelta();
  // The growth is added to the height the card already has, so this may run only once per window;
  // a second run would add it again.
  size.y += CardGrowth(width, height);
  rect->SetSizeDelta(size);
}

ItemMovement* StoreDescriptionWindow::currentItem() const { return _currentItem.Get(); }

bool StoreDescriptionWindow::ShowOrConfirm(ItemMovement* item, bool hideTutorialText) {
  // The tutorial moves on before the item is tested, so a call with a null item also takes this
  // step.
  if (auto* tutorial = engine::World::FindObjectOfType<TutorialManager>();
      tutorial && tutorial->tutorialSequence == TutorialManager::TutorialSequence::firstCombat) {
    tutorial->tutorialSequence = TutorialManager::TutorialSequence::firstDescription;
    if (GameManager* director = GameManager::Instance.Get(); director && hideTutorialText)
      director->HideTutorialText();
  }
  if (!item) return false;
  // True only when this item was already current. With A shown, a tap on B shows B and answers
  // false; the next tap on B answers true.
  if (_currentItem.Get() == item) return true;
  ShowDesc(item);
  return false;
}

// The item must not be null, since it is read without a test below; ShowOrConfirm has ruled that
// out.
void StoreDescriptionWindow::ShowDesc(ItemMovement* item) {
  if (_currentItem.Get() == item) return;
  // Must happen before `_currentItem` is overwritten. Afterwards nothing here leads to the old
  // item, and its preview would stay visible and pulsing.
  if (ItemMovement* previous = _currentItem.Get()) ResetScale(previous);
  if (engine::GameObject* price = m_CardPrice.Get()) price->SetActive(false);

  if (engine::SpriteRenderer* preview = item->mousePreviewRenderer.Get()) {
    if (engine::SpriteRenderer* own = ItemSprite(*item)) {
      // The preview takes the item's present sprite and colour, so it looks like the item at the
      // moment of the tap; later changes to the item are not followed.
      preview->sprite = own->sprite;
      preview->color = own->color;
    }
    preview->sortingOrder = kPreviewSortingOrder;
  }
  if (engine::Transform* preview = item->mousePreview.Get()) {
    preview->gameObject()->SetActive(true);
    // The loop count of -1 makes this endless; it is ResetScale that ends it.
    engine::TweenScale(preview, kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
  }

  _currentItem = item;
  if (engine::ScriptHost* h = host()) h->StartRoutine(ShowCard(item));
}

engine::Routine StoreDescriptionWindow::ShowCard(engine::Ref<ItemMovement> item) {
  Card* card = m_StoreCardVariant.Get();
  if (!card || !item) co_return;
  card->gameObject()->SetActive(true);
  ApplyCardToItem(item.Get());
  // The property lines are laid out anew once their block comes back a frame later.
  engine::Ref<engine::Transform> block = card->CardPropertiesParent();
  if (!block) co_return;
  // Only the property block is off for the frame; the rest of the card is already filled. The
  // block is tested again after the wait because it may be destroyed in between.
  block->gameObject()->SetActive(false);
  co_await engine::NextFrame{};
  if (block) block->gameObject()->SetActive(true);
}

void StoreDescriptionWindow::HideDesc() {
  // The preview is restored while the item is still known. With no current item this step is
  // skipped and the card is hidden all the same.
  if (ItemMovement* current = _currentItem.Get()) ResetScale(current);
  _currentItem = nullptr;
  if (Card* card = m_StoreCardVariant.Get()) {
    card->Hide();
    card->gameObject()->SetActive(false);
  }
}

void StoreDescriptionWindow::ResetScale(ItemMovement* item) {
  if (engine::SpriteRenderer* preview = item->mousePreviewRenderer.Get()) {
    preview->sortingOrder = kPreviewSortingOrder;
    preview->color = engine::Color::White();
  }
  if (engine::Transform* preview = item->mousePreview.Get()) {
    // The pulse is killed before the scale is written, or its next step would overwrite the 1.
    engine::KillTweens(preview, true);
    preview->SetLocalScale({1, 1, 1});
    preview->gameObject()->SetActive(false);
  }
}

void StoreDescriptionWindow::ApplyCardToItem(ItemMovement* item) {
  if (!item) return;
  spriteRenderer = ItemSprite(*item);
  FillCard(m_StoreCardVariant.Get(), *item, gameObject());
}

void StoreDescriptionWindow::FillCard(Card* card, ItemMovement& item, engine::GameObject* owner) {
  engine::SpriteRenderer* look = ItemSprite(item);
  if (engine::Image* icon = card ? card->iconSprite.Get() : nullptr) {
    engine::SpriteRenderer* curse = item.curseSymbol.Get();
    // A curse renderer without a sprite does not count as a curse; the icon then shows the item's
    // own sprite, or none if the item has no renderer.
    if (curse && curse->sprite) {
      icon->sprite = curse->sprite;
      icon->color = kCurseIconColor;
    } else {
      icon->sprite = look ? look->sprite : nullptr;
      icon->color = engine::Color::White();
    }
    // The native size comes from the sprite, so this has to follow the assignment in either
    // branch.
    icon->SetNativeSize();
  }
  // The card reads the totals, which follow whatever changed since the last rebuild.
  Item2::GetAllEffectTotals();
  if (card) card->GetDescriptions(ItemOf(item), owner);
}

}  // namespace game
