#include "windows/UIStoreCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "items/ContextMenuManager.h"
#include "items/Item2.h"
#include "presentation/Card.h"
#include "windows/UIStoreCardCarving.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIStoreCard::PrefabPath};
const engine::Color kCardMask{0, 0, 0, 0.666f};

// Fills the card for the item: its look as the icon, then its texts from fresh totals.
void FillCard(Card& card, Item2& item) {
  auto* look = item.gameObject()->GetComponent<engine::SpriteRenderer>();
  if (engine::Image* icon = card.iconSprite.Get()) {
    icon->sprite = look ? look->sprite : nullptr;
    icon->color = engine::Color::White();
    icon->SetNativeSize();
  }
  Item2::GetAllEffectTotals();
  card.GetDescriptions(&item, item.gameObject());
}

// The context menu's card view: the carving card or the item card, over a dark mask that a tap
// does not close.
engine::GameObject* ShowMenuCard(Item2& item, bool carving) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) {
    engine::Log::Warn("Item card: no window manager runs, so no card shows");
    return nullptr;
  }
  const uint64_t id = carving ? ui->OpenUI<UIStoreCardCarving>(kCardMask, false)
                              : ui->OpenUI<UIStoreCard>(kCardMask, false);
  Card* card = nullptr;
  if (auto* w = ui->GetUI<UIStoreCardCarving>(id)) card = w->GetCard(nullptr);
  if (auto* w = ui->GetUI<UIStoreCard>(id)) card = w->GetCard(nullptr);
  if (!card) return nullptr;
  FillCard(*card, item);
  if (auto* w = ui->GetUI<UIStoreCardCarving>(id)) w->Flash();
  if (auto* w = ui->GetUI<UIStoreCard>(id)) w->Flash();
  return card->gameObject();
}

// The menu lies below the windows and reaches its card view through this hook.
[[maybe_unused]] const bool kMenuCardsShowHere = [] {
  ContextMenuManager::showCard = &ShowMenuCard;
  return true;
}();

}  // namespace

void UIStoreCard::Bind(VariableBinder& b) {
  StoreCardWindow::Bind(b);
  b("m_Content", m_Content);
  b("m_StoreCardVariant", m_StoreCardVariant);
  b("m_ContentSizeFitter", m_ContentSizeFitter);
  b("m_CardProperties", m_CardProperties);
  b("m_CanvasGroup", m_CanvasGroup);
  b("m_LayoutGroup", m_LayoutGroup);
}

Card* UIStoreCard::GetCard(std::function<void()> backButtonPressed) {
  _backButtonPressed = std::move(backButtonPressed);
  Card* card = m_StoreCardVariant.Get();
  if (card) card->gameObject()->SetActive(true);
  return card;
}

void UIStoreCard::Flash() { StartFlash(m_CanvasGroup, m_CardProperties, m_ContentSizeFitter); }

}  // namespace game
