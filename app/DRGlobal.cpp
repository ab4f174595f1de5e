/*
 * Reads the one row of global values from the table's bytes and writes it out as text. Read fills
 * the fields strictly in sequence, and ToString lists them in that same sequence, so the two can
 * be compared line by line when a field is added.
 */
#include "app/DRGlobal.h"

#include "app/TableText.h"

namespace game::cfg::Game {

// A value can't be skipped even if nobody uses it: each read starts where the last one ended.
DRGlobal DRGlobal::Read(ByteBuf& buf) {
  DRGlobal row;
  row.startGold_ = buf.ReadInt();
  row.adGold_ = buf.ReadInt();
  // The one float of the row; reading it as an integer would give a wrong number.
  row.reelCount_ = buf.ReadFloat();
  row.offlineInterval_ = buf.ReadInt();
  row.flyGiftInterval_ = buf.ReadInt();
  // The int64_t fields use ReadLong and the int32_t ones ReadInt; keep the call and the field's
  // type in step.
  row.rdmAMWalletPreDur_ = buf.ReadLong();
  row.rdmPPWalletPreDur_ = buf.ReadLong();
  row.dailyBtnDelayDur_ = buf.ReadInt();
  row.redeemOrderAdNum_ = buf.ReadInt();
  row.redeemTransferringDuration_ = buf.ReadLong();
  row.redeemActiveOrderDuration_ = buf.ReadLong();
  row.redeemCondiDuration_ = buf.ReadLong();
  row.reCanRedeemDur_ = buf.ReadLong();
  row.drawInterval_ = buf.ReadInt();
  row.rdmItemDayCondiAdNum_ = buf.ReadInt();
  row.rdmItemLoginDays_ = buf.ReadInt();
  row.rdmTaskAdCondi_ = buf.ReadInt();
  row.defaultMallVoucher_ = buf.ReadInt();
  row.activateOrder_ = buf.ReadLong();
  row.pending_ = buf.ReadLong();
  row.inDelivering_ = buf.ReadLong();
  // Comes last, so it is right only if all the reads before it match the data.
  row.testMode_ = buf.ReadBool();
  return row;
}

std::string DRGlobal::ToString() const {
  TableText text;
  // These two labels are Chinese for starting gold and ad gold; the others repeat the accessor
  // names.
  text.Field("初始金币", startGold_);
  text.Field("广告金币", adGold_);
  text.Field("ReelCount", reelCount_);
  text.Field("OfflineInterval", offlineInterval_);
  text.Field("FlyGiftInterval", flyGiftInterval_);
  text.Field("RdmAMWalletPreDur", rdmAMWalletPreDur_);
  text.Field("RdmPPWalletPreDur", rdmPPWalletPreDur_);
  text.Field("DailyBtnDelayDur", dailyBtnDelayDur_);
  text.Field("RedeemOrderAdNum", redeemOrderAdNum_);
  text.Field("RedeemTransferringDuration", redeemTransferringDuration_);
  text.Field("RedeemActiveOrderDuration", redeemActiveOrderDuration_);
  text.Field("RedeemCondiDuration", redeemCondiDuration_);
  text.Field("ReCanRedeemDur", reCanRedeemDur_);
  text.Field("DrawInterval", drawInterval_);
  text.Field("RdmItemDayCondiAdNum", rdmItemDayCondiAdNum_);
  text.Field("RdmItemLoginDays", rdmItemLoginDays_);
  text.Field("RdmTaskAdCondi", rdmTaskAdCondi_);
  text.Field("DefaultMallVoucher", defaultMallVoucher_);
  text.Field("ActivateOrder", activateOrder_);
  text.Field("Pending", pending_);
  text.Field("InDelivering", inDelivering_);
  text.Field("TestMode", testMode_);
  return text.Close();
}

}  // namespace game::cfg::Game
