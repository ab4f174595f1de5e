// The framework's settings and activity record, kept in the file "ExtraEntity".
#pragma once

#include <cstdint>

namespace game {

/// Sound, music and vibration switches with two volumes, the first-play flag, and the activity
/// times and counters. Owned by ExtraDataManager for the life of the process.
/// TODO(settings record): the stored-entity base and its JSON form arrive with persistence.
struct ExtraEntity {
  int32_t id = 0;
  bool sound = true;
  float soundVolume = 1;
  bool music = true;
  float musicVolume = 1;
  bool vibration = true;
  /// True only during the run of the app that created the record.
  bool firstPlay = true;
  /// Seconds since 1970.
  int64_t firstTimeStamp = 0;
  int64_t lastTimeStamp = 0;
  /// Further days with activity after the first.
  int32_t activeDay = 0;
  /// Seconds online on the current day.
  int32_t onlineTime = 0;
};

}  // namespace game
