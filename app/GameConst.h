// Constants and developer flags of the game, shared by the core game and the publisher layer.
#pragma once

#include <cstdint>

namespace game {

/// Ad placement names, diamond prices and limits. No instances; the two static fields at the end
/// are set with each Engine and may change at run time.
struct GameConst {
  // Ad placement names, as the ad service is given them.
  static constexpr const char* DAILY_AD = "Sign_Double";
  static constexpr const char* DAILY_INST_AD = "DAILY_INST_AD";
  static constexpr const char* SHOP_AD = "Evolution";
  static constexpr const char* InstAdEnterDoor = "Temporary_Key";
  static constexpr const char* InstAdGameEnd = "InstAdGameEnd";
  static constexpr const char* InstAdSettingReturn = "InstAdSettingReturn";
  static constexpr const char* InstAdCloseTalent = "InstAdCloseTalent";
  static constexpr const char* AdForgeGold20 = "Add_Gold";
  static constexpr const char* AdForgeGold20_Forg = "Add_Gold_Forg";
  static constexpr const char* REFRESH_ITEM = "Item_Fresh";
  static constexpr const char* REFRESH_TOTE_ITEM = "Tote_Item_Fresh";
  static constexpr const char* SKIP_CURSE = "Skip_Curse";
  static constexpr const char* Add_Energy = "Add_Energy";
  static constexpr const char* Chestlevel_Refresh = "Chestlevel_Refresh";
  static constexpr const char* Add_HELAER_FULL_HP = "Room_Restore";
  static constexpr const char* AD_SELL_X2 = "sell_x2";
  static constexpr const char* AD_EnemyBox = "ad_enemybox";

  /// The prize key of the skin that is unlocked with prize tokens.
  static constexpr const char* Tote1LockKey = "tote1";
  static constexpr int32_t INVENTORY_DEPTH = 10;
  /// The most cells a backpack can have.
  static constexpr int32_t MaxGridCount = 45;
  /// Action-point refills by ad.
  static constexpr int32_t AP_AD_COUNT = 3;
  static constexpr int32_t CURSOR_SORTING_ORDER = 15;
  /// Prize tokens for the skin "tote1".
  static constexpr int32_t TOTE_UNLOCK_PRIZE_COST = 30;
  static constexpr int32_t PASSLEVEL_PRIZE_COUNT = 2;
  /// Gold for a watched ad.
  static constexpr int32_t GoldFactor = 20;
  /// Ads for diamonds per day.
  static constexpr int32_t TIMES_AD_DIAMOND = 5;

  // Diamond prices and gains.
  static constexpr int32_t DA_COST_SKIN1_3 = 100;
  static constexpr int32_t DA_COST_EXTRA_PROP_BOSS = 20;
  static constexpr int32_t DA_COST_EXTRA_GRID = 15;
  static constexpr int32_t DA_COST_KEY = 30;
  static constexpr int32_t DA_COST_REVIVE = 30;
  static constexpr int32_t DA_COST_ENERGY = 5;
  static constexpr int32_t DA_ADD_AD = 5;
  static constexpr int32_t DA_ADD_PER_FLOOR = 2;

  /// Revives by ad or diamonds per run; 1 with each Engine.
  static inline int32_t REVIVE_TIMES = 1;
  /// Developer cheat, off at start and with each Engine: while on, the player's attacks on
  /// enemies deal 1000 times their damage. Only the developer test window switches it.
  static inline bool TestMode = false;
};

}  // namespace game
