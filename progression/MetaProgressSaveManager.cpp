/*
 * Keeps the won runs and discovered item keys in memory and mirrors them to one progress file,
 * with a separate flag in the default save file. Loading fills both lists or, on damage, empties
 * them; each later addition goes into its list first and then through one commit that rewrites the
 * whole file. A file that exists but can't be read sets a marker that blocks those commits until a
 * load succeeds. The lookups use only the lists, while the flag is read from and written to disk
 * on each call.
 */
#include "progression/MetaProgressSaveManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFolder.h"
#include "items/Item2.h"
#include "progression/RunType.h"
#include "run/Singleton.h"

namespace game {

namespace {

constexpr const char* kWonKey = "metaProgress";
constexpr const char* kDiscoveredKey = "itemsDiscovered";

// RunsFrom accepts records with exactly these three keys, so a field added here must be added
// there as well, or the next load treats the file as damaged.
nlohmann::ordered_json ToJson(const std::vector<MetaProgressSaveManager::RunCompleted>& runs) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& run : runs)
    list.push_back({{"runType", run.runType},
                    {"character", static_cast<int32_t>(run.character)},
                    {"ironMan", run.ironMan}});
  return list;
}

// The won records of the file; throws SaveError(Damaged) for anything but a list of records.
std::vector<MetaProgressSaveManager::RunCompleted> RunsFrom(const nlohmann::ordered_json& list,
                                                            const std::string& label) {
  auto damaged = [&](const std::string& why) {
    return engine::SaveError(engine::SaveError::Kind::Damaged, label + ": /" + kWonKey + why);
  };
  if (!list.is_array()) throw damaged(": expected a list of won runs");
  std::vector<MetaProgressSaveManager::RunCompleted> runs;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& record = list[i];
    // Appended rather than "/" + to_string: the optimiser's overlap check misreads the latter.
    std::string at = "/";
    at += std::to_string(i);
    // The order matters: each contains comes before its lookup, because indexing a const JSON
    // object with an absent key is undefined. The size check makes an extra key an error too, and
    // one bad record rejects the whole list.
    if (!record.is_object() || record.size() != 3 || !record.contains("runType") ||
        !record["runType"].is_string() || !record.contains("character") ||
        !record["character"].is_number_integer() || !record.contains("ironMan") ||
        !record["ironMan"].is_boolean())
      throw damaged(at + ": expected {runType: text, character: number, ironMan: true/false}");
    // Read as 64 bits so the range is checked before narrowing: 4294967297 cut to 32 bits would
    // become 1 and could pass for a real character.
    const auto character = record["character"].get<int64_t>();
    // The null pointer is never read; its type alone selects the enum whose names are looked up.
    if (character < INT32_MIN || character > INT32_MAX ||
        !EnumInfoOf(static_cast<CharacterName*>(nullptr)).NameOf(static_cast<int>(character)))
      throw damaged(at + "/character: no such character " + std::to_string(character));
    runs.push_back({record["runType"].get<std::string>(), static_cast<CharacterName>(character),
                    record["ironMan"].get<bool>()});
  }
  return runs;
}

engine::SaveSettings DefaultFile() {
  return {engine::kDefaultSaveFile, MetaProgressSaveManager::folder};
}

}  // namespace

PD_REGISTER_COMPONENT(MetaProgressSaveManager) {}

void MetaProgressSaveManager::OnFirstFrame() {
  SetupSettings();
  Load();
}

void MetaProgressSaveManager::SetupSettings() {
  settings = engine::SaveSettings{kFileName, folder};
}

void MetaProgressSaveManager::Load() {
  // Lets Load be called before the first frame has set the file up.
  if (!settings) SetupSettings();
  try {
    engine::SaveFile file = engine::SaveFile::Open(*settings);
    // Both lists are read before either is kept, so a damaged file never leaves half of it.
    std::vector<RunCompleted> runs;
    // An absent key is not damage: the list simply stays empty.
    if (const nlohmann::ordered_json* won = file.JsonAt(kWonKey))
      runs = RunsFrom(*won, file.label());
    std::vector<std::string> discovered = file.Get(kDiscoveredKey, std::vector<std::string>{});
    runsCompleted = std::move(runs);
    itemsDiscovered = std::move(discovered);
    unreadable_ = false;
  } catch (const engine::SaveError& e) {
    engine::Log::Error("Save was corrupted! Will be replaced");
    engine::Log::Error(std::string("MetaProgressSaveManager: ") + e.what());
    // Damaged content is moved aside, which frees the name for a fresh file, so later commits may
    // go ahead. After another kind of error the file may still be good, so it stays where it is,
    // commits are blocked and the lists keep what they held before the call.
    if (e.kind() == engine::SaveError::Kind::Damaged) {
      runsCompleted.clear();
      itemsDiscovered.clear();
      try {
        engine::SaveFile::MoveAside(*settings);
      } catch (const engine::SaveError&) {
        unreadable_ = true;  // logged by the save library; the file stays, so it is not written
      }
    } else {
      unreadable_ = true;
    }
  }
  engine::Log::Info("Loaded Meta! Runs completed: " + std::to_string(runsCompleted.size()));
  engine::Log::Info("Loaded! Items Discovered: " + std::to_string(itemsDiscovered.size()));
}

bool MetaProgressSaveManager::Commit() {
  if (!settings) return false;
  if (unreadable_) {
    engine::Log::Warn("MetaProgressSaveManager: " + settings->path +
                      " could not be read, so it is not written over");
    return false;
  }
  try {
    // Starts from an empty file rather than the stored one, so both lists have to be set here; a
    // key left out would be gone after the commit.
    engine::SaveFile file = engine::SaveFile::Create(*settings);
    file.SetJson(kWonKey, ToJson(runsCompleted));
    file.Set(kDiscoveredKey, itemsDiscovered);
    file.Commit();
    return true;
  } catch (const engine::SaveError& e) {
    engine::Log::Error(std::string("MetaProgressSaveManager: ") + e.what());
    return false;
  }
}

// The key joins the list before the write. If that write fails, a second meeting with the same
// item returns false at the lookup without trying again, and the key reaches the disk with the
// next commit that succeeds.
bool MetaProgressSaveManager::FindNewItem(engine::GameObject* object) {
  if (!object) return false;
  const std::string key = Item2::GetDisplayName(object->name());
  if (FoundItem(key)) return false;
  itemsDiscovered.push_back(key);
  return SaveItems();
}

bool MetaProgressSaveManager::SaveItems() {
  if (!settings) return false;
  if (Commit()) return true;
  // A blocked file would be refused a second time as well, so the retry is skipped.
  if (unreadable_) return false;
  engine::Log::Error("Save was corrupted - replacing");
  if (!Commit()) return false;
  engine::Log::Info("Items and enemies Discovered: " + std::to_string(itemsDiscovered.size()));
  return true;
}

bool MetaProgressSaveManager::FoundItem(const std::string& name) const {
  return std::find(itemsDiscovered.begin(), itemsDiscovered.end(), name) != itemsDiscovered.end();
}

bool MetaProgressSaveManager::AddNew() {
  const Singleton* run = Singleton::Instance();
  if (!run) {
    engine::Log::Error("MetaProgressSaveManager: no run settings, so the won run is not recorded");
    return false;
  }
  RunCompleted record{run->runType ? run->runType->name() : std::string(), run->character,
                      run->ironMan};
  // Equality covers all three fields, so winning the same variant with the same character first
  // normally and then in iron-man mode gives two records, while repeating either adds nothing and
  // leaves the flag alone.
  if (std::find(runsCompleted.begin(), runsCompleted.end(), record) != runsCompleted.end())
    return false;
  // The flag lives in another file and its result is not checked, so a failure there does not keep
  // the won run from being recorded.
  SetCompleteRunType(true);
  runsCompleted.push_back(std::move(record));
  return Save();
}

bool MetaProgressSaveManager::Save() {
  if (!settings || !Commit()) return false;
  engine::Log::Info("Saved Meta! Runs completed: " + std::to_string(runsCompleted.size()));
  return true;
}

bool MetaProgressSaveManager::CompleteRunType() {
  try {
    return engine::SaveFile::Open(DefaultFile()).Get(COMPLETED_RUNTYPE_KEY, false);
  } catch (const engine::SaveError& e) {
    engine::Log::Error(std::string("MetaProgressSaveManager: the won-variant flag: ") + e.what());
    return false;
  }
}

bool MetaProgressSaveManager::SetCompleteRunType(bool value) {
  try {
    // Read first: the default file holds the publisher's currencies too, so it is never
    // replaced by a file that holds the flag alone.
    engine::SaveFile file = engine::SaveFile::Open(DefaultFile());
    file.Set(COMPLETED_RUNTYPE_KEY, value);
    file.Commit();
    return true;
  } catch (const engine::SaveError& e) {
    engine::Log::Error(std::string("MetaProgressSaveManager: the won-variant flag not written: ") +
                       e.what());
    return false;
  }
}

// The character is compared exactly, so CharacterName::Any matches only records stored with that
// value and is no wildcard.
bool MetaProgressSaveManager::RunTypeCompleted(const RunType* runType, CharacterName character,
                                               bool mustBeIronMan) const {
  if (!runType) return false;
  const std::string name = runType->name();
  for (const RunCompleted& run : runsCompleted) {
    if (run.character != character || run.runType != name) continue;
    // A normal win does not end the search when iron-man is required, since a later record may
    // satisfy it: with {A, false} then {A, true} for one character, the second record gives true.
    if (!mustBeIronMan || run.ironMan) return true;
  }
  return false;
}

}  // namespace game
