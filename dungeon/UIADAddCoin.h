// The gold window: 20 gold for a rewarded ad when the player is a little short.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Label;
}

namespace game {

class AddCoinHelper;
class CommonContentAd;
class EventButton;
class VariableBinder;

/// Opened (Offer) by an event option short of at most 20 gold, by the gold checks of item clicks
/// and drags and by the item wheel, with the event option when there is one. At its open it
/// notes where the gold can go (AddCoinHelper); its text says "Watch ads to get rewarded" when
/// the reward will be the option's play rather than gold, else fills its own format with 20. The
/// rewarded ad "Add_Gold" pays (AddCoinHelper::OnAdSuc); No declines. `completion` is true after
/// the reward and false after No. Blocks item clicks while open.
class UIADAddCoin final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIADAddCoin.prefab";
  static constexpr const char* kPlacement = "Add_Gold";
  std::string UIName() const override { return "UIADAddCoin"; }

  UIADAddCoin();
  ~UIADAddCoin() override;
  void Bind(VariableBinder& b) override;

  /// Opens the window for the option (may be null) unless one is open or waiting to open; false
  /// (logged) without a window manager, or when it was already up.
  static bool Offer(EventButton* option);

  void OnAdSuccess();

  std::optional<bool> completion;
  engine::Ref<CommonContentAd> m_Content;
  engine::Ref<engine::Label> m_TxtDec;

 protected:
  void DoStart() override;
  void DoDestroy() override;

 private:
  std::string format;
  std::unique_ptr<AddCoinHelper> _addCoinHelper;
};

}  // namespace game
