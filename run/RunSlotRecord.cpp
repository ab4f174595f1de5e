/*
 * Converts a saved run between the fields of a record and the keys of a save file. Write puts each
 * field under its key, and Read takes them back one by one, replacing what is absent, damaged or
 * out of range with a default, so that one bad key doesn't lose the run. ReadSummary fetches just
 * the few values that describe a slot. The keys are plain strings repeated in these methods, so a
 * renamed key must change in each of them.
 */
#include "run/RunSlotRecord.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"

namespace game {

namespace {

// A key of another kind than the game writes is damage too: it reads as absent.
template <class T>
T ReadKey(const engine::SaveFile& file, const std::string& key, const T& fallback) {
  // Only SaveError is caught; any other exception reaches the caller. The warning names the file
  // and the key, since the caller sees just the fallback.
  try {
    return file.Get<T>(key, fallback);
  } catch (const engine::SaveError& e) {
    engine::Log::Warn("run save " + file.label() + ": key \"" + key + "\" ignored: " + e.what());
    return fallback;
  }
}

nlohmann::ordered_json ReadJson(const engine::SaveFile& file, const std::string& key,
                                const nlohmann::ordered_json& fallback) {
  try {
    const nlohmann::ordered_json* value = file.JsonAt(key);
    // A null pointer means the key is absent, which gives the fallback without a warning. The
    // value is copied, so the result doesn't depend on the file staying alive.
    return value ? *value : fallback;
  } catch (const engine::SaveError& e) {
    engine::Log::Warn("run save " + file.label() + ": key \"" + key + "\" ignored: " + e.what());
    return fallback;
  }
}

// An enumeration stored as its number takes `fallback` unless the number names a member.
template <class E>
E ReadEnum(const engine::SaveFile& file, const std::string& key, E fallback) {
  // The fallback goes in as its number, so an absent key passes the member test below and logs
  // nothing, provided the fallback is a member itself.
  const int32_t raw = ReadKey<int32_t>(file, key, static_cast<int32_t>(fallback));
  if (EnumInfoOf(static_cast<E*>(nullptr)).NameOf(raw)) return static_cast<E>(raw);
  engine::Log::Warn("run save " + file.label() + ": key \"" + key + "\" holds " +
                    std::to_string(raw) + ", which is no member; the default is taken");
  return fallback;
}

void PutJson(engine::SaveFile& file, const std::string& key, const nlohmann::ordered_json& value) {
  file.SetJson(key, value);
}

}  // namespace

// A hyphen can't stand in a C++ identifier, so the member is CR8 while the label reads "CR-8".
// Other names pass unchanged. CharacterOfLabel is the way back and must mirror each special case
// added here.
std::string RunSlotRecord::CharacterLabel(const std::string& memberName) {
  return memberName == "CR8" ? std::string("CR-8") : memberName;
}

// Both "CR-8" and "CR8" lead to the same member. An unknown label gives nullopt, and so does Any,
// which is a member but not a playable choice.
std::optional<CharacterName> RunSlotRecord::CharacterOfLabel(const std::string& label) {
  const std::string member = label == "CR-8" ? std::string("CR8") : label;
  int value = 0;
  if (!EnumInfoOf(static_cast<CharacterName*>(nullptr)).ValueOf(member, value) ||
      value == static_cast<int>(CharacterName::Any))
    return std::nullopt;
  return static_cast<CharacterName>(value);
}

RunSlotRecord::Summary RunSlotRecord::ReadSummary(const engine::SaveFile& file) {
  // The fallbacks are the fresh Summary's own initial values, so its defaults are set in one
  // place.
  Summary s;
  s.saveCharName = ReadKey<std::string>(file, "saveCharName", s.saveCharName);
  s.saveRunName = ReadKey<std::string>(file, "saveRunName", s.saveRunName);
  s.floor = ReadKey<int32_t>(file, "floor", s.floor);
  s.level = ReadKey<int32_t>(file, "level", s.level);
  s.ironMan = ReadKey<bool>(file, "ironMan", s.ironMan);
  return s;
}

void RunSlotRecord::Write(engine::SaveFile& file) const {
  PutJson(file, "dungeon", dungeon);
  PutJson(file, "dungeonPlayer", dungeonPlayer);
  PutJson(file, "backpack", backpack);
  PutJson(file, "playerStatTracker", playerStatTracker);
  PutJson(file, "runType", runType);
  PutJson(file, "runTypeProperties", runTypeProperties);
  file.Set("ExtendPackUseDiamondTimes", extendPackUseDiamondTimes);
  file.Set("saveCharName", saveCharName);
  file.Set("saveRunName", saveRunName);
  file.Set("floor", floor);
  file.Set("zoneNumber", zoneNumber);
  // The zone is stored by name, not by number, so reordering the enumeration doesn't change what a
  // save means. A value without a name is written as "dungeon", the same default that Read uses.
  const std::string* zoneName = EnumInfoOf(static_cast<Zone*>(nullptr)).NameOf(int(zone));
  file.Set("zone", zoneName ? *zoneName : std::string("dungeon"));
  file.Set("dungeonLevelFloor", dungeonLevelFloor);
  // One key per entry: three spaces become spaces0, spaces1 and spaces2. The count isn't stored;
  // Read finds the end by the first missing key.
  for (size_t i = 0; i < spaces.size(); ++i) file.Set("spaces" + std::to_string(i), spaces[i]);
  file.Set("levelUpSpacesSaved", levelUpSpacesSaved);
  file.Set("cursesSkipped", cursesSkipped);
  file.Set("maxHealth", maxHealth);
  file.Set("health", health);
  file.Set("experience", experience);
  file.Set("level", level);
  file.Set("uncommonLuck", uncommonLuck);
  file.Set("rareLuck", rareLuck);
  file.Set("legendaryLuck", legendaryLuck);
  // Always true, not taken from a field; Read doesn't bring it back.
  file.Set("gameInProgress", true);
  file.Set("analyticsSent", analyticsSent);
  // The key is written only when there is data, which lets Read tell "no data" from an object
  // without entries.
  if (analyticsData) PutJson(file, "analyticsData", *analyticsData);
  PutJson(file, "dungeonSpawnerProperties", dungeonSpawnerProperties);
  file.Set("ironMan", ironMan);
  file.Set("characterNumber", characterNumber);
  file.Set("costumeNumber", costumeNumber);
  file.Set("randomState", randomState);
}

RunSlotRecord RunSlotRecord::Read(const engine::SaveFile& file,
                                  const engine::Random::State& currentRandom) {
  RunSlotRecord r;
  // A JSON null, the fallback for the snapshot objects. Lists fall back to an empty array instead,
  // so they can be iterated without a check.
  const nlohmann::ordered_json none;
  r.dungeon = ReadJson(file, "dungeon", none);
  r.dungeonPlayer = ReadJson(file, "dungeonPlayer", none);
  r.backpack = ReadJson(file, "backpack", none);
  r.playerStatTracker = ReadJson(file, "playerStatTracker", none);
  r.runType = ReadJson(file, "runType", none);
  r.runTypeProperties = ReadJson(file, "runTypeProperties", nlohmann::ordered_json::array());
  // ReadJson accepts any JSON kind, so a key that holds an object or a number gets through it and
  // is replaced here.
  if (!r.runTypeProperties.is_array()) r.runTypeProperties = nlohmann::ordered_json::array();
  r.extendPackUseDiamondTimes = ReadKey<int32_t>(file, "ExtendPackUseDiamondTimes", 0);
  r.saveCharName = ReadKey<std::string>(file, "saveCharName", "Save");
  r.saveRunName = ReadKey<std::string>(file, "saveRunName", "Save");
  r.floor = ReadKey<int32_t>(file, "floor", 0);
  r.zoneNumber = ReadKey<int32_t>(file, "zoneNumber", 0);
  const std::string zoneName = ReadKey<std::string>(file, "zone", "dungeon");
  int zoneValue = 0;
  // On an unknown name zoneValue is not used and r.zone keeps its initial value.
  if (EnumInfoOf(static_cast<Zone*>(nullptr)).ValueOf(zoneName, zoneValue)) {
    r.zone = static_cast<Zone>(zoneValue);
  } else {
    engine::Log::Warn("run save " + file.label() + ": unknown zone \"" + zoneName +
                      "\"; the run goes on in the dungeon");
  }
  r.dungeonLevelFloor = ReadEnum(file, "dungeonLevelFloor", DungeonLevel::Floor::first);
  // Stops at the first absent key, so a gap ends the list: with spaces0 and spaces2 present, only
  // spaces0 is read. "empty" is the end mark and therefore can't be the name of a space. The upper
  // bound keeps a damaged file from growing the list without limit.
  for (int i = 0; i < kMaxSpacesRead; ++i) {
    std::string name = ReadKey<std::string>(file, "spaces" + std::to_string(i), "empty");
    if (name == "empty") break;
    r.spaces.push_back(std::move(name));
  }
  r.levelUpSpacesSaved = ReadKey<int32_t>(file, "levelUpSpacesSaved", 0);
  r.cursesSkipped = ReadKey<int32_t>(file, "cursesSkipped", 0);
  r.maxHealth = ReadKey<int32_t>(file, "maxHealth", kDefaultHealth);
  r.health = ReadKey<int32_t>(file, "health", kDefaultHealth);
  r.experience = ReadKey<int32_t>(file, "experience", 0);
  r.level = ReadKey<int32_t>(file, "level", 0);
  // -1 is a valid level and is kept; -2 and below become 0.
  if (r.level < -1) {
    engine::Log::Warn("run save " + file.label() + ": level " + std::to_string(r.level) +
                      " is below -1; level 0 is taken");
    r.level = 0;
  }
  r.uncommonLuck = ReadKey<float>(file, "uncommonLuck", 0.f);
  r.rareLuck = ReadKey<float>(file, "rareLuck", 0.f);
  r.legendaryLuck = ReadKey<float>(file, "legendaryLuck", 0.f);
  r.analyticsSent = ReadKey<bool>(file, "analyticsSent", false);
  // Data of another kind than an object leaves the optional unset, as if the key were absent.
  if (file.Has("analyticsData")) {
    nlohmann::ordered_json data = ReadJson(file, "analyticsData", none);
    if (data.is_object()) r.analyticsData = std::move(data);
  }
  r.dungeonSpawnerProperties =
      ReadJson(file, "dungeonSpawnerProperties", nlohmann::ordered_json::array());
  if (!r.dungeonSpawnerProperties.is_array())
    r.dungeonSpawnerProperties = nlohmann::ordered_json::array();
  r.ironMan = ReadKey<bool>(file, "ironMan", false);
  r.characterNumber = ReadKey<int32_t>(file, "characterNumber", 0);
  // Valid numbers are 0, 1 and 2; a 3 or a -1 becomes 0.
  if (r.characterNumber < 0 || r.characterNumber > 2) {
    engine::Log::Warn("run save " + file.label() + ": character number " +
                      std::to_string(r.characterNumber) + " is no character; the first is taken");
    r.characterNumber = 0;
  }
  r.costumeNumber = ReadKey<int32_t>(file, "costumeNumber", 0);
  // Without a readable state the run goes on with the generator state the caller passed in.
  r.randomState = ReadKey<engine::Random::State>(file, "randomState", currentRandom);
  return r;
}

}  // namespace game
