/*
 * Presents the item of an enemy box and turns the player's choice into a bool that the opener
 * awaits. OpenSync opens the window, hands it the item through ShowDesc and waits on the task of
 * _utcs. The ad completes that source with true, the leave button with false, and DoDestroy offers
 * false as a last resort, so the waiting caller is released. The first answer counts, which is why
 * both buttons give theirs before the window closes.
 */
#include "windows/UIEnemyBox.h"

#include <any>
#include <utility>

#include "app/AdButton.h"
#include "app/GameConst.h"
#include "backpack/ItemMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "presentation/Card.h"
#include "windows/StoreDescriptionWindow.h"

namespace game {

PD_REGISTER_WINDOW(UIEnemyBox);

namespace {
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIEnemyBox::PrefabPath};
// The preview draws just above the backpack while the window shows its item.
constexpr int kPreviewSortingOrder = 1;
// A tall item's card icon lies on its side, as the item would to fit a card.
constexpr float kTallIconTurn = -90;
// Compared strictly: an item 2 high keeps its icon upright, one 3 high has it turned.
constexpr float kTallItem = 2;
}  // namespace

void UIEnemyBox::Bind(VariableBinder& b) {
  StoreCardWindow::Bind(b);
  b("m_ADButton", m_ADButton);
  b("m_StoreCardVariant", m_StoreCardVariant);
  b("m_ContentSizeFitter", m_ContentSizeFitter);
  b("m_CardProperties", m_CardProperties);
  b("m_CanvasGroup", m_CanvasGroup);
  b("m_LayoutGroup", m_LayoutGroup);
}

engine::Task<bool> UIEnemyBox::OpenSync(ItemMovement* item) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) {
    engine::Log::Error("UIEnemyBox: no window manager runs, so the box can't be opened");
    co_return false;
  }
  // The item is held by a handle from here on, because it may be destroyed while the window is
  // opening. The raw pointer must not be used after the await.
  engine::Ref<ItemMovement> handle(item);
  engine::MessageArgs args{std::any(handle)};
  const uint64_t id = co_await ui->OpenUIAsync<UIEnemyBox>(std::move(args));
  UIEnemyBox* window = id != 0 ? ui->GetUI<UIEnemyBox>(id) : nullptr;
  if (!window) co_return false;
  const std::string name = handle ? handle->gameObject()->name() : std::string("(gone)");
  engine::Log::Info("--------------> item gameObject name : " + name);
  // If the item has gone meanwhile, the card isn't filled, but the window stays open and its
  // answer is still awaited.
  if (handle) window->ShowDesc(handle.Get());
  // The answer's task shares its state with the window's source, which may go first.
  engine::Task<bool> answer = window->_utcs.GetTask();
  co_return co_await std::move(answer);
}

void UIEnemyBox::DoAwake() {
  // Comes first because the listeners below and OpenSync work on this source; replacing it later
  // would strand a task already handed out.
  _utcs = engine::TaskCompletionSource<bool>();
  // Ahead of the base's own back-button listener, so the answer is in before the window closes.
  if (engine::Button* leave = m_Button.Get())
    leave->onClick.AddListener([this] { _utcs.TrySetResult(false); });
  StoreCardWindow::DoAwake();
  if (AdButton* ad = m_ADButton.Get())
    ad->InitInfo(GameConst::AD_EnemyBox, [this] { OnAdSuccess(); });
}

void UIEnemyBox::DoDestroy() {
  StoreCardWindow::DoDestroy();
  if (ItemMovement* item = _item.Get()) ResetScale(item);
  // Does nothing when an answer was given before. After a watched ad the source already holds
  // true, and this false is refused.
  _utcs.TrySetResult(false);
}

// Only logs the argument count. The item in the open message isn't read here; OpenSync passes it
// directly to ShowDesc.
void UIEnemyBox::OnMessage(const std::string& name, const engine::MessageArgs& args) {
  StoreCardWindow::OnMessage(name, args);
  if (name == "OnOpenUIMessage")
    engine::Log::Info("UIEnemyBoxLogic-------> : " + std::to_string(args.size()));
}

// The callback is taken by value, so DoShowDesc can pass in _backButtonPressed itself: the copy is
// moved back and the stored callback stays the same.
Card* UIEnemyBox::GetCard(std::function<void()> backButtonPressed) {
  _backButtonPressed = std::move(backButtonPressed);
  Card* card = m_StoreCardVariant.Get();
  if (card) card->gameObject()->SetActive(true);
  return card;
}

void UIEnemyBox::ShowDesc(ItemMovement* item) {
  if (!item) return;
  // Remembered so that DoDestroy can reset the preview of this item.
  _item = item;
  if (engine::SpriteRenderer* preview = item->mousePreviewRenderer.Get()) {
    engine::SpriteRenderer* own = item->spriteRenderer.Get();
    // The renderer on the item's own object stands in when the item names none. If neither exists,
    // the preview keeps the sprite and colour it had.
    if (!own) own = item->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (own) {
      preview->sprite = own->sprite;
      preview->color = own->color;
    }
    preview->sortingOrder = kPreviewSortingOrder;
  }
  if (engine::Transform* preview = item->mousePreview.Get()) preview->gameObject()->SetActive(true);
  if (engine::ScriptHost* h = host()) h->StartRoutine(DoShowDesc(item));
}

engine::Routine UIEnemyBox::DoShowDesc(engine::Ref<ItemMovement> item) {
  Card* card = GetCard(_backButtonPressed);
  if (!card || !item) co_return;
  ApplyCardToItem(item.Get(), card);
  engine::ContentSizeFitter* properties = m_CardProperties.Get();
  // The properties are off for one frame and on again once the card is filled, so their layout
  // starts afresh from the new lines before the flash begins.
  if (properties) properties->gameObject()->SetActive(false);
  co_await engine::NextFrame{};
  // Read from the handle again, since the object may have gone during the wait.
  if (engine::ContentSizeFitter* again = m_CardProperties.Get())
    again->gameObject()->SetActive(true);
  StartFlash(m_CanvasGroup, m_CardProperties, m_ContentSizeFitter);
}

void UIEnemyBox::ApplyCardToItem(ItemMovement* item, Card* card) {
  if (!item) return;
  StoreDescriptionWindow::FillCard(card, *item, gameObject());
  if (engine::Image* icon = card ? card->iconSprite.Get() : nullptr)
    icon->transform()->SetLocalRotation(GetSizeY(item) > kTallItem ? kTallIconTurn : 0);
}

// Running tweens are killed before the scale is set, or they would go on writing over it. The tint
// returns to white, replacing the colour ShowDesc copied from the item.
void UIEnemyBox::ResetScale(ItemMovement* item) {
  if (!item) return;
  if (engine::SpriteRenderer* preview = item->mousePreviewRenderer.Get()) {
    preview->sortingOrder = kPreviewSortingOrder;
    preview->color = engine::Color::White();
  }
  if (engine::Transform* preview = item->mousePreview.Get()) {
    engine::KillTweens(preview);
    preview->SetLocalScale({1, 1, 1});
    preview->gameObject()->SetActive(false);
  }
}

// Heights are added up, whatever the colliders' positions: two colliders 1 and 2 high give 3. A
// null item or one without box colliders gives 0.
float UIEnemyBox::GetSizeY(ItemMovement* item) {
  float height = 0;
  if (!item) return height;
  for (auto* collider : item->gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true))
    height += collider->size().y;
  return height;
}

void UIEnemyBox::OnAdSuccess() {
  // The answer has to precede OnClick, which closes the window: DoDestroy would otherwise answer
  // false first and the item would be lost despite the ad.
  _utcs.TrySetResult(true);
  OnClick();
}

}  // namespace game
