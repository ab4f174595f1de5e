/*
 * Lists the shop table's free entries through a routine started at the first frame, and keeps the
 * listed entry's button in step with the app's ad state. The ad subscription made in DoAwake and
 * the click block set in DoStart are both undone in DoDestroy. A press travels from the entry's
 * callback to OnBuyHandler, which grants nothing itself but opens a second window by its name.
 */
#include "windows/UIShop.h"

#include <vector>

#include "app/ADEvent.h"
#include "app/DRShop.h"
#include "app/GameConst.h"
#include "app/IAD.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IRewardAnimUI.h"
#include "app/ITable.h"
#include "app/NotAvailable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/service/EventBus.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/IUI.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "run/GameManager.h"
#include "windows/ShopItem.h"

namespace game {

PD_REGISTER_WINDOW(UIShop);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UIShop::PrefabPath};
constexpr const char* kAdDiamondWindow = "UIADAddDiamond";
constexpr const char* kFreeId = "free";
constexpr const char* kPrice = "GET";
}  // namespace

void UIShop::Inject(engine::Injector& in) {
  CUIBehaviour::Inject(in);
  in(_app, "_app");
  in(_analysis, "_analysis");
  in(_ad, "_ad");
  in(_table, "_table");
  in(_ui, "_ui");
  in(_anim, "_anim");
}

void UIShop::Bind(VariableBinder& b) {
  CUIBehaviour::Bind(b);
  b("m_CloseButton", m_CloseButton);
  b("m_ShopItem", m_ShopItem);
  b("m_Container", m_Container);
  b("m_prizeItem", m_prizeItem);
}

void UIShop::DoAwake() {
  CUIBehaviour::DoAwake();
  if (m_CloseButton) m_CloseButton->onClick.AddListener([this] { Close(); });
  // Without a service core there is no subscription, and the button then keeps the state it got
  // when it was listed.
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _adEvents = core->Events().Subscribe<ADEvent>(
        engine::EventBus::kDefaultChannel, [this](const ADEvent& event) {
          if (event.Status == ADStatus::GIVEN && event.Data.PlaceId == GameConst::SHOP_AD)
            RefreshAdItem();
        });
}

void UIShop::DoStart() {
  CUIBehaviour::DoStart();
  // The block is held under the window's name, so DoDestroy has to release it under the same name.
  GameManager::SetBlockTrue(UIName());
  if (engine::ScriptHost* h = host()) h->StartRoutine(ListEntries());
}

void UIShop::DoDestroy() {
  GameManager::SetBlockFalse(UIName());
  _adEvents.Unsubscribe();
  CUIBehaviour::DoDestroy();
}

engine::Routine UIShop::ListEntries() {
  const auto* table = _table ? _table->GetDataTable<cfg::Game::DTShop>() : nullptr;
  if (!table) {
    engine::Log::Warn("UIShop: no shop table; the shop lists nothing");
    co_return;
  }
  // The coroutine keeps its own vector of rows, so the loop does not lean on the table's list
  // across the frame waits.
  const std::vector<cfg::Game::DRShop> rows = table->DataList();
  // Only the host is held across the waits: the window lives exactly as long as it.
  engine::Ref<engine::ScriptHost> self(host());
  for (const cfg::Game::DRShop& row : rows) {
    if (engine::ToLower(row.Id()) != kFreeId) continue;
    // The window may have been destroyed during the last wait. The host is tested first, and the
    // window is taken from it anew for each row.
    if (!self) co_return;
    auto* window = static_cast<UIShop*>(self->behaviour());
    ShopItem* entryTemplate = window->m_ShopItem.Get();
    if (!entryTemplate) {
      engine::Log::Warn("UIShop: the template has no entry to copy; the shop lists nothing");
      co_return;
    }
    engine::Transform* parent = window->m_Container ? window->m_Container->transform() : nullptr;
    engine::GameObject* copy =
        engine::Instantiate(entryTemplate->gameObject(), std::nullopt, std::nullopt, parent);
    auto* entry = copy ? copy->GetComponent<ShopItem>() : nullptr;
    if (!entry) co_return;
    // Set before RefreshAdItem, which reads this field to find the button.
    window->_adItem = entry;
    window->RefreshAdItem();
    copy->SetActive(true);
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->SetLocalScale({1, 1, 1});
    std::shared_ptr<engine::Sprite> icon =
        window->_app ? window->_app->GetShopSprite(row.Icon()) : nullptr;
    entry->ShowDiamond(
        row.Id(), row.Amount(), kPrice, std::move(icon),
        [window](const std::string& id, int32_t amount) { window->OnBuyHandler(id, amount); });
    // Reached only for listed rows, as the others continue at the top of the loop: five rows with
    // two free ones take two waits.
    co_await engine::NextFrame{};
  }
}

// Without an app the button is switched off; with no entry listed yet, nothing happens.
void UIShop::RefreshAdItem() {
  if (ShopItem* entry = _adItem.Get())
    if (entry->diamondBuyButton)
      entry->diamondBuyButton->interactable = _app && _app->ADDiamondEnable();
}

void UIShop::OnBuyHandler(const std::string& id, int32_t) {
  if (engine::ToLower(id) != kFreeId) return;
  // The window is opened by name, so the registry is asked first; if it yields nothing, the press
  // ends with a log entry.
  if (!WindowClassRegistry::Create(kAdDiamondWindow)) {
    LogNotAvailable("the ad diamonds window");
    return;
  }
  if (!_ui) return;
  engine::UIOpenParams params;
  params.name = std::string("Prefabs/UI/") + kAdDiamondWindow + ".prefab";
  _ui->OpenWindow(std::move(params), {});
}

}  // namespace game
