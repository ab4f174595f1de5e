// The content of one run slot file: its 31 keys in write order, with their defaults on load.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dungeon/DungeonLevel.h"
#include "engine/core/Random.h"
#include "items/CharacterName.h"
#include "items/Zone.h"

namespace engine {
class SaveFile;
}

namespace game {

/// Everything a run slot holds, as plain values, between the scene and the file. The save fills
/// it from the scene (SaveManager) and writes it into a document in one go; the load reads it
/// back, every key missing, of the wrong kind or out of range taking its default, and then hands
/// it to the scene. Whole objects and records stay JSON here: the object archive and the field
/// readers turn them into objects.
struct RunSlotRecord {
  /// How many "spaces" keys a load reads at most.
  static constexpr int kMaxSpacesRead = 10;
  static constexpr int32_t kDefaultHealth = 40;

  /// Keys 1 to 4, in this order; null when the object was not in the scene.
  nlohmann::ordered_json dungeon;
  nlohmann::ordered_json dungeonPlayer;
  nlohmann::ordered_json backpack;
  nlohmann::ordered_json playerStatTracker;
  /// Key 5: {"asset": content path, then the variant's fields}; null for none.
  nlohmann::ordered_json runType;
  /// Key 6: an array of run-property records.
  nlohmann::ordered_json runTypeProperties = nlohmann::ordered_json::array();
  int32_t extendPackUseDiamondTimes = 0;
  std::string saveCharName = "Save";
  std::string saveRunName = "Save";
  int32_t floor = 0;
  int32_t zoneNumber = 0;
  Zone zone = Zone::dungeon;
  DungeonLevel::Floor dungeonLevelFloor = DungeonLevel::Floor::first;
  /// Object names of the chosen grid-block templates; a load stops at the first "empty".
  std::vector<std::string> spaces;
  int32_t levelUpSpacesSaved = 0;
  int32_t cursesSkipped = 0;
  int32_t maxHealth = kDefaultHealth;
  int32_t health = kDefaultHealth;
  int32_t experience = 0;
  /// -1 while no level is reached: kept as it is, so the first level's reward still comes.
  int32_t level = 0;
  float uncommonLuck = 0;
  float rareLuck = 0;
  float legendaryLuck = 0;
  bool analyticsSent = false;
  /// Key 26: written only when the scene has a telemetry object.
  std::optional<nlohmann::ordered_json> analyticsData;
  /// Key 27: an array of floor-generator property records.
  nlohmann::ordered_json dungeonSpawnerProperties = nlohmann::ordered_json::array();
  bool ironMan = false;
  int32_t characterNumber = 0;
  int32_t costumeNumber = 0;
  engine::Random::State randomState{};

  /// Puts the 31 keys (key 14 once per chosen block, key 26 only when set) into `file` in their
  /// order. `file` should be empty, so that it holds exactly these keys.
  void Write(engine::SaveFile& file) const;
  /// The record a file holds; `currentRandom` is the default of "randomState". A key of the
  /// wrong kind or a value out of range is logged and takes its default; never throws.
  static RunSlotRecord Read(const engine::SaveFile& file,
                            const engine::Random::State& currentRandom);

  /// "saveCharName" for a character name ("CR8" is written "CR-8").
  static std::string CharacterLabel(const std::string& memberName);
  /// The character a "saveCharName" label names, or none for "Save" (no player when saved) and
  /// any other text. The label names the character played; "characterNumber" is only the
  /// menu's number, which a character the menu does not offer (the Satchel) lacks.
  static std::optional<CharacterName> CharacterOfLabel(const std::string& label);

  /// What the slot menu shows of a slot, with the same defaults as a load.
  struct Summary {
    std::string saveCharName = "Save";
    std::string saveRunName = "Save";
    int32_t floor = 0;
    int32_t level = 0;
    bool ironMan = false;
  };
  /// The summary a file holds; reads only its five keys, never throws.
  static Summary ReadSummary(const engine::SaveFile& file);
};

}  // namespace game
