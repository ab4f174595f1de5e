/*
 * Shows a week of daily rewards and pays out today's, once per window. DoStart works out which day
 * is on offer and whether it can be claimed, then BuildCalendar fills the cells and remembers
 * today's in _curItem. The claim button and the rewarded ad both end in ToReward, with multipliers
 * 1 and 2, which pays from that cell's row. Claiming and closing both answer the waiting caller
 * with true.
 */
#include "windows/UIDaily.h"

#include <algorithm>

#include "app/ADEvent.h"
#include "app/DRDaily.h"
#include "app/GameConst.h"
#include "app/IAD.h"
#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IDaily.h"
#include "app/IPrize.h"
#include "app/ITable.h"
#include "app/PlayerNotices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentName.h"
#include "engine/render/Texture.h"
#include "engine/service/EventBus.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "framework/CompEx.h"
#include "framework/ExtraTime.h"
#include "framework/VariableBinder.h"
#include "framework/WindowClassRegistry.h"
#include "windows/ItemDaily.h"
#include "windows/RewardTip.h"

namespace game {

PD_REGISTER_WINDOW(UIDaily);

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UIDaily::PrefabPath};
constexpr int32_t kDaysInWeek = 7;
constexpr const char* kPrizeKeyPrefix = "Daily";
constexpr const char* kSkinEvent = "RoleSkin_2";
constexpr const char* kDiamondReport = "daily_sign";
constexpr int kDiamondKind = 0;
constexpr int kPrizeKind = 2;
}  // namespace

UIDaily::UIDaily() : UIAnswerWindow<bool>(true) {}

engine::Task<bool> UIDaily::OpenSync() { return UIAnswerWindow<bool>::OpenSync<UIDaily>({}, true); }

// Days 1 to 14 map to themselves, and later weeks repeat rows 8 to 14: day 17 gives 16 % 7 + 7 + 1
// = 10. Days count from 1; day 0 would give 0, which is outside the rows the calendar uses.
int32_t UIDaily::ConvertToConfigID(int32_t dayID) {
  return (dayID - 1) % kDaysInWeek + std::min((dayID - 1) / kDaysInWeek, 1) * kDaysInWeek + 1;
}

ItemDaily* UIDaily::curItem() const { return _curItem.Get(); }

void UIDaily::Inject(engine::Injector& in) {
  UIAnswerWindow<bool>::Inject(in);
  in(_table, "_table");
  in(_ad, "_ad");
  in(_app, "_app");
  in(_analysis, "_analysis");
  in(_daily, "_daily");
  in(_prize, "_prize");
}

void UIDaily::Bind(VariableBinder& b) {
  UIAnswerWindow<bool>::Bind(b);
  b("m_BtnClaim", m_BtnClaim);
  b("m_TripleRewardButton", m_TripleRewardButton);
  b("m_Content", m_Content);
  b("m_BtnClose", m_BtnClose);
  b("m_icon_da", m_icon_da);
}

void UIDaily::DoAwake() {
  UIAnswerWindow<bool>::DoAwake();
  if (m_BtnClaim) m_BtnClaim->onClick.AddListener([this] { ToReward(1); });
  if (m_TripleRewardButton) m_TripleRewardButton->onClick.AddListener([this] { OnAdClick(); });
  if (m_BtnClose)
    m_BtnClose->onClick.AddListener([this] {
      // The answer is given before the window closes, here as in ToReward.
      Answer(true);
      Close();
    });
  if (engine::ServiceCore* core = engine::ServiceCore::Main())
    _adEvents = core->Events().Subscribe<ADEvent>(
        engine::EventBus::kDefaultChannel, [this](const ADEvent& event) {
          // The bus carries the events of every placement, so the place is checked as well as the
          // status.
          if (event.Status == ADStatus::GIVEN && event.Data.PlaceId == GameConst::DAILY_AD)
            ToReward(2);
        });
}

void UIDaily::DoStart() {
  UIAnswerWindow<bool>::DoStart();
  const int64_t last = _daily ? _daily->LastDailyTime() : 0;
  const int64_t todayStart = ExtraTime::ToZeroStamp(ExtraTime::GetLocalTimeStamp());
  // Both times are cut to the start of their day, so a claim late yesterday allows one early
  // today. A last time of 0 counts as never claimed.
  const bool canClaim = last == 0 || ExtraTime::ToZeroStamp(last) < todayStart;
  if (m_BtnClaim) CompEx::SetEnable(m_BtnClaim.Get(), canClaim);
  if (m_TripleRewardButton) CompEx::SetEnable(m_TripleRewardButton.Get(), canClaim);
  const int32_t lastDay = _daily ? _daily->DailyNo() : 0;
  // With 9 days collected, day 10 is on offer until today's claim is made; after it, the window
  // stays on day 9.
  _tableDayID = last < todayStart ? lastDay + 1 : lastDay;
  BuildCalendar();
}

void UIDaily::DoDestroy() {
  _adEvents.Unsubscribe();
  UIAnswerWindow<bool>::DoDestroy();
}

void UIDaily::BuildCalendar() {
  _todayConfigID = ConvertToConfigID(_tableDayID);
  _cycle = (_tableDayID - 1) / kDaysInWeek;
  const int32_t lastDay = _daily ? _daily->DailyNo() : 0;
  const auto* table = _table ? _table->GetDataTable<cfg::Sdk::DTDaily>() : nullptr;
  engine::Transform* cells = m_Content ? m_Content->transform() : nullptr;
  if (!table || !cells) {
    engine::Log::Warn("UIDaily: no daily table or no day cells; the calendar stays empty");
    return;
  }
  // The first week reads rows 1 to 7 and every later week rows 8 to 14, in step with
  // ConvertToConfigID, so today's key is found among them.
  const int32_t weekRows = std::min(_cycle, 1) * kDaysInWeek;
  for (int32_t i = 0; i < kDaysInWeek; ++i) {
    const int32_t key = i + 1 + weekRows;
    auto* cell = static_cast<size_t>(i) < cells->childCount()
                     ? cells->GetChild(i)->gameObject()->GetComponent<ItemDaily>()
                     : nullptr;
    const cfg::Sdk::DRDaily* row = table->GetOrDefault(key);
    if (!cell || !row) {
      engine::Log::Warn(
          "UIDaily: " + std::string(cell ? "the daily table has no row " : "no cell for row ") +
          std::to_string(key) + "; that day's cell is left as it is");
      continue;
    }
    const bool today = key == _todayConfigID;
    if (today) _curItem = cell;
    std::shared_ptr<engine::Sprite> sprite;
    // The seventh cell of the first week is passed no sprite.
    if (!(i == kDaysInWeek - 1 && _cycle == 0) && _app) sprite = _app->DailySprite(row->Icon());
    // The day number keeps counting past the table: in the third week the first cell is day 15
    // though its row is 8. With 9 days collected, the cells of days 8 and 9 are marked as
    // collected and day 10 is not.
    cell->SetInfo(*row, i + 1 + _cycle * kDaysInWeek, i + _cycle * kDaysInWeek <= lastDay - 1,
                  std::move(sprite));
    cell->SetToday(today);
  }
}

void UIDaily::OnAdClick() {
  // Returning here leaves the day unclaimed, so the plain claim still works.
  if (!_ad) {
    engine::Log::Warn(std::string("UIDaily: no ad service; the rewarded ad '") +
                      GameConst::DAILY_AD + "' can't be shown");
    return;
  }
  const bool useCoupon = _app && _app->UseADTicket();
  _ad->ShowRewardAd(GameConst::DAILY_AD, useCoupon).Forget();
}

void UIDaily::ToReward(int32_t multi) {
  // A claim and an ad reward can both arrive in one window; the first one wins.
  if (_claimed) return;
  _claimed = true;
  // The day is collected before its row is looked up, so a missing row still uses up the day.
  if (_daily) _daily->CollectDaily(_tableDayID, true);
  ItemDaily* cell = _curItem.Get();
  const cfg::Sdk::DRDaily* row = cell && cell->row() ? &*cell->row() : nullptr;
  if (!row) {
    engine::Log::Warn("UIDaily: day " + std::to_string(_tableDayID) +
                      " has no reward row; the day counts as claimed without a reward");
  } else if (row->Type() == cfg::Sdk::dailytype::Prize) {
    const int32_t amount = multi * row->RewardNumber();
    // The key uses the running day, not the table row: days 10 and 17 share a row but have the
    // keys Daily10 and Daily17, so the once-only gain doesn't mistake one for the other.
    if (_prize &&
        _prize->TryGainOncePrize(kPrizeKeyPrefix + std::to_string(_tableDayID), amount, true))
      ShowRewardTip(kPrizeKind, PlayerNotices::Amount(amount));
  } else if (row->Type() == cfg::Sdk::dailytype::Hero) {
    // The multiplier plays no part here; the tip reads x1 after an ad too.
    ShowRewardTip(cell->Icon(), "x1");
    if (_analysis) _analysis->CustomEvent(kSkinEvent);
  } else if (row->Type() == cfg::Sdk::dailytype::Currency) {
    const int32_t amount = multi * row->RewardNumber();
    // The report goes out before the diamonds are added, so the balance it carries is the one
    // before this gain.
    if (_analysis && _app) _analysis->DiamondEvent(amount, _app->Diamond(), 1, kDiamondReport);
    if (_app) _app->AddDiamond(amount);
    ShowRewardTip(kDiamondKind, PlayerNotices::Amount(amount));
  }
  Answer(true);
  Close();
}

}  // namespace game
