// The enumerations that the configuration tables store as integers.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace game::cfg::Sdk {
/// What a day of the daily sign-in gives.
PD_ENUM(dailytype, int32_t, Currency = 0, Hero = 1, Gun = 2, Prize = 3);
}  // namespace game::cfg::Sdk

namespace game::cfg::Game {
/// What an ad-ticket task counts.
PD_ENUM(QuestType, int32_t, AD = 0, GameTime = 1);
PD_ENUM(TalentType, int32_t, Normal = 0, Legend = 1);
/// The stats a talent can raise.
PD_ENUM(StatsType, int32_t, HP = 0, Dodge = 1, Attack = 2, Armor = 3, Drop = 4, AP = 5, Refresh = 6,
        ItemToken = 7, Diamond = 8, Revive = 9, DoubleDamage = 10, HPRecovery = 11);
}  // namespace game::cfg::Game
