#include "windows/UIStoreCardSimple.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/service/ServiceCore.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "items/ContextMenuManager.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate,
                                          UIStoreCardSimple::PrefabPath};

// The context menu's simple card view: the text on a plain card over the dimmed game, in the
// current language's font.
engine::GameObject* ShowSimpleCard(const std::string& text, engine::GameObject* parent) {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IUI* ui = core ? core->Get<IUI>() : nullptr;
  if (!ui) {
    engine::Log::Warn("Simple card: no window manager runs, so no card shows");
    return nullptr;
  }
  auto* window = ui->GetUI<UIStoreCardSimple>(ui->OpenUI<UIStoreCardSimple>());
  Card* card = window ? window->GetCard(nullptr) : nullptr;
  if (!card) {
    engine::Log::Error("UIStoreCardSimple: the window or its card is missing, so no card shows");
    return nullptr;
  }
  card->GetDescriptionsSimple({text}, parent, false);
  if (LanguageManager* language = LanguageManager::main())
    language->SetFont(window->gameObject()->transform());
  return card->gameObject();
}

// The menu lies below the windows and reaches its simple card view through this hook.
[[maybe_unused]] const bool kSimpleCardsShowHere = [] {
  ContextMenuManager::showSimpleCard = &ShowSimpleCard;
  return true;
}();
}  // namespace

void UIStoreCardSimple::Bind(VariableBinder& b) {
  StoreCardWindow::Bind(b);
  b("m_SimpleCard", m_SimpleCard);
}

Card* UIStoreCardSimple::GetCard(std::function<void()> backButtonPressed) {
  _backButtonPressed = std::move(backButtonPressed);
  return m_SimpleCard.Get();
}

}  // namespace game
