// The framework's settings and activity record, kept in the file "ExtraEntity".
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace game {

/// Sound, music and vibration switches with two volumes, the first-play flag, and the activity
/// times and counters. Owned by ExtraDataManager for the life of the process. Stored as the
/// compact JSON object of its members under their record names ("Id", "Sound", ...).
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

void to_json(nlohmann::json& j, const ExtraEntity& e);
/// A member that is missing keeps its default; one of the wrong kind, or a value that is not
/// an object, throws nlohmann::json::exception.
void from_json(const nlohmann::json& j, ExtraEntity& e);

}  // namespace game
