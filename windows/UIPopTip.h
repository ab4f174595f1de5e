// The toast window: short reward messages, and the fly-in of every currency gain.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/service/EventSubscription.h"
#include "framework/CUIBehaviour.h"

namespace engine {
class Sprite;
}

namespace game {

class GroupIconTip;
class IRewardAnimUI;
struct GoldEvent;

/// Opened once by the app service at its start and never closed: it lives under the window
/// kit's canvas, so it stays over every scene. Reward kinds are 0 diamonds, 1 ad tickets and
/// 2 prize tokens; the three currency labels hold only the icons the coins fly into. While it
/// exists it is `Inst`, and every positive "GoldEvent" flies coins from the window's own place
/// into the icon of the event's currency; the currency was already credited by whoever raised
/// the event, so the fly-in only animates. It also shows the tips the core game raises through
/// PlayerNotices::ShowTip.
class UIPopTip final : public CUIBehaviour {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIPopTip.prefab";
  std::string UIName() const override { return "UIPopTip"; }

  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// The live toast window; null while none is open.
  static UIPopTip* Inst();

  /// The toast with the icon of reward kind `kind` (no icon for another kind).
  void ShowTip(int32_t kind, const std::string& info);
  void ShowTip(std::shared_ptr<engine::Sprite> sprite, const std::string& info);
  /// The toast without an icon.
  void ShowTip(const std::string& info);
  /// The icon sprite of reward kind `kind`; null for any other kind.
  std::shared_ptr<engine::Sprite> GetTypeSprite(int32_t kind) const;
  /// The world position of that kind's icon; the zero vector for any other kind.
  engine::Vec3 GetTypePosition(int32_t kind) const;

  engine::Ref<GroupIconTip> m_LablDiamond;
  engine::Ref<GroupIconTip> m_LabVoucher;
  engine::Ref<GroupIconTip> m_LablPrize;
  engine::Ref<GroupIconTip> m_LabOther;

 protected:
  void DoAwake() override;
  void DoDestroy() override;

 private:
  GroupIconTip* Label(int32_t kind) const;
  void OnGold(const GoldEvent& gold);

  IRewardAnimUI* _rewardAnimUI = nullptr;
  engine::EventSubscription _gold;
};

}  // namespace game
