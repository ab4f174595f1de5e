// The daily sign-in window: the seven-day calendar and today's reward, plain or doubled by an ad.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/service/EventSubscription.h"
#include "framework/UIAnswerWindow.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class IAD;
class IAnalysis;
class IApp;
class IDaily;
class IPrize;
class ITable;
class ItemDaily;

/// Opened by the app service's daily check at launch (awaited, by name) and by the title's
/// sign-in button. It answers true whether the player claimed or closed. The calendar shows the
/// week of today's day number: the first week rows 1 to 7 of the daily table, every later week
/// rows 8 to 14, the cells numbered by day (8 to 14, 15 to 21, ...). A cell whose row the table
/// lacks is left as the template has it, and logged. Both claim buttons can be pressed once a
/// local calendar day; the plain one pays the row's reward, the ad one (the rewarded ad
/// "Sign_Double", an ad ticket standing in for it) pays it twice. The claim is recorded with the
/// daily service, then the window answers and closes.
class UIDaily final : public UIAnswerWindow<bool> {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIDaily.prefab";
  std::string UIName() const override { return "UIDaily"; }

  UIDaily();
  void Inject(engine::Injector& in) override;
  void Bind(VariableBinder& b) override;

  /// Opens the window and awaits its answer; true also when it could not open.
  static engine::Task<bool> OpenSync();
  /// The daily table's row id of a day number: the first week uses rows 1 to 7, every later
  /// week rows 8 to 14.
  static int32_t ConvertToConfigID(int32_t dayID);

  /// Claims today's reward `multi` times (1 plain, 2 after the ad); once only.
  void ToReward(int32_t multi);
  void OnAdClick();

  int32_t tableDayID() const { return _tableDayID; }
  int32_t todayConfigID() const { return _todayConfigID; }
  ItemDaily* curItem() const { return _curItem.Get(); }

  engine::Ref<engine::Button> m_BtnClaim;
  engine::Ref<engine::Button> m_TripleRewardButton;
  engine::Ref<engine::GameObject> m_Content;
  engine::Ref<engine::Button> m_BtnClose;
  /// A sprite of the template; not used.
  engine::Ref<engine::GameObject> m_icon_da;

 protected:
  void DoAwake() override;
  void DoStart() override;
  void DoDestroy() override;

 private:
  void BuildCalendar();

  ITable* _table = nullptr;
  IAD* _ad = nullptr;
  IApp* _app = nullptr;
  IAnalysis* _analysis = nullptr;
  IDaily* _daily = nullptr;
  IPrize* _prize = nullptr;
  engine::EventSubscription _adEvents;
  int32_t _tableDayID = 0;
  int32_t _todayConfigID = 0;
  int32_t _cycle = 0;
  engine::Ref<ItemDaily> _curItem;
  bool _claimed = false;
};

}  // namespace game
