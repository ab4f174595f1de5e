// A row of the table file "game_dtglobal": the global values of the publisher layer.
#pragma once

#include <cstdint>
#include <string>

#include "app/ByteBuf.h"
#include "app/OneRowTable.h"

namespace game::cfg::Game {

/// The global values of the publisher layer; only TestMode is read, the others are read to reach
/// it. Read once by the table service at start; read-only after that.
class DRGlobal {
 public:
  static DRGlobal Read(ByteBuf& buf);
  /// "{ Name:value,... }", enumeration fields by member name.
  std::string ToString() const;

  int32_t StartGold() const { return startGold_; }
  int32_t AdGold() const { return adGold_; }
  float ReelCount() const { return reelCount_; }
  int32_t OfflineInterval() const { return offlineInterval_; }
  int32_t FlyGiftInterval() const { return flyGiftInterval_; }
  int64_t RdmAMWalletPreDur() const { return rdmAMWalletPreDur_; }
  int64_t RdmPPWalletPreDur() const { return rdmPPWalletPreDur_; }
  int32_t DailyBtnDelayDur() const { return dailyBtnDelayDur_; }
  int32_t RedeemOrderAdNum() const { return redeemOrderAdNum_; }
  int64_t RedeemTransferringDuration() const { return redeemTransferringDuration_; }
  int64_t RedeemActiveOrderDuration() const { return redeemActiveOrderDuration_; }
  int64_t RedeemCondiDuration() const { return redeemCondiDuration_; }
  int64_t ReCanRedeemDur() const { return reCanRedeemDur_; }
  int32_t DrawInterval() const { return drawInterval_; }
  int32_t RdmItemDayCondiAdNum() const { return rdmItemDayCondiAdNum_; }
  int32_t RdmItemLoginDays() const { return rdmItemLoginDays_; }
  int32_t RdmTaskAdCondi() const { return rdmTaskAdCondi_; }
  int32_t DefaultMallVoucher() const { return defaultMallVoucher_; }
  int64_t ActivateOrder() const { return activateOrder_; }
  int64_t Pending() const { return pending_; }
  int64_t InDelivering() const { return inDelivering_; }
  bool TestMode() const { return testMode_; }

 private:
  int32_t startGold_ = 0;
  int32_t adGold_ = 0;
  float reelCount_ = 0;
  int32_t offlineInterval_ = 0;
  int32_t flyGiftInterval_ = 0;
  int64_t rdmAMWalletPreDur_ = 0;
  int64_t rdmPPWalletPreDur_ = 0;
  int32_t dailyBtnDelayDur_ = 0;
  int32_t redeemOrderAdNum_ = 0;
  int64_t redeemTransferringDuration_ = 0;
  int64_t redeemActiveOrderDuration_ = 0;
  int64_t redeemCondiDuration_ = 0;
  int64_t reCanRedeemDur_ = 0;
  int32_t drawInterval_ = 0;
  int32_t rdmItemDayCondiAdNum_ = 0;
  int32_t rdmItemLoginDays_ = 0;
  int32_t rdmTaskAdCondi_ = 0;
  int32_t defaultMallVoucher_ = 0;
  int64_t activateOrder_ = 0;
  int64_t pending_ = 0;
  int64_t inDelivering_ = 0;
  bool testMode_ = false;
};

using DTGlobal = OneRowTable<DRGlobal>;

}  // namespace game::cfg::Game
