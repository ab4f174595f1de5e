// The diamond shop: diamonds for watching an ad.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/service/EventSubscription.h"
#include "framework/CUIBehaviour.h"
#include "windows/ShopItem.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class IAnalysis;
class IAD;
class IApp;
class IRewardAnimUI;
class ITable;
class IUI;

/// Opened without arguments by the title's shop button, the currency bar, the diamond-shortage
/// dialog and the talent window. While open it blocks item clicks. At its first frame it lists,
/// one a frame, the shop table's rows whose id is "free" in any case, each a copy of the entry
/// template (m_ShopItem) under m_Container, priced "GET"; the entry's button opens the
/// ad-for-diamonds popup (UIADAddDiamond) and is interactable while the app offers ad diamonds.
/// A watched shop ad ("ADEvent" GIVEN for "Evolution") refreshes that. Closed by its close
/// button.
class UIShop final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIShop.prefab";
  std::string UIName() const override { return "UIShop"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// An entry's press: an id that is "free" in any case opens the ad-for-diamonds popup.
  void OnBuyHandler(const std::string& id, int32_t amount);

  engine::Ref<engine::Button> m_CloseButton;
  engine::Ref<ShopItem> m_ShopItem;
  engine::Ref<engine::GameObject> m_Container;
  /// Not used by the window.
  engine::Ref<engine::GameObject> m_prizeItem;

  /// The entry of the last ad row listed; null before.
  ShopItem* adItem() const { return _adItem.Get(); }

 protected:
  void DoAwake() override;
  void DoStart() override;
  void DoDestroy() override;

 private:
  engine::Routine ListEntries();
  void RefreshAdItem();

  IApp* _app = nullptr;
  IAnalysis* _analysis = nullptr;
  IAD* _ad = nullptr;
  ITable* _table = nullptr;
  IUI* _ui = nullptr;
  IRewardAnimUI* _anim = nullptr;
  engine::Ref<ShopItem> _adItem;
  engine::EventSubscription _adEvents;
};

}  // namespace game
