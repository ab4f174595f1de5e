/*
 * Converts the settings record to and from JSON. Both directions must use the same key strings,
 * since a key that differs would be read as absent and silently give the default.
 */
#include "framework/ExtraEntity.h"

namespace game {

namespace {
template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
  // An absent key leaves `out` as it was; a present one of the wrong type makes get_to throw.
  auto it = j.find(key);
  if (it != j.end()) it->get_to(out);
}
}  // namespace

void to_json(nlohmann::json& j, const ExtraEntity& e) {
  j = nlohmann::json{{"Sound", e.sound},
                     {"SoundVolume", e.soundVolume},
                     {"Music", e.music},
                     {"MusicVolume", e.musicVolume},
                     {"Vibration", e.vibration},
                     {"FirstPlay", e.firstPlay},
                     {"FirstTimeStamp", e.firstTimeStamp},
                     {"LastTimeStamp", e.lastTimeStamp},
                     {"ActiveDay", e.activeDay},
                     {"OnlineTime", e.onlineTime},
                     {"Id", e.id}};
}

void from_json(const nlohmann::json& j, ExtraEntity& e) {
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, "the record is not a JSON object", &j);
  // Reading into a fresh record gives absent keys their defaults, not old values of `e`:
  // {"Sound":false} yields sound off and both volumes 1. As `e` is assigned last, a throw leaves
  // it unchanged.
  ExtraEntity r;
  Read(j, "Sound", r.sound);
  Read(j, "SoundVolume", r.soundVolume);
  Read(j, "Music", r.music);
  Read(j, "MusicVolume", r.musicVolume);
  Read(j, "Vibration", r.vibration);
  Read(j, "FirstPlay", r.firstPlay);
  Read(j, "FirstTimeStamp", r.firstTimeStamp);
  Read(j, "LastTimeStamp", r.lastTimeStamp);
  Read(j, "ActiveDay", r.activeDay);
  Read(j, "OnlineTime", r.onlineTime);
  Read(j, "Id", r.id);
  e = r;
}

}  // namespace game
