/*
 * Gathers the facts of one run into a single record and sends it as one analytics event. AddItem
 * fills the record by key while analyticsActive is set, FlushGameData sends it, and RefreshList
 * empties it for the next run. Sending leaves the record as it was, so without a RefreshList in
 * between, later entries add to the old ones.
 */
#include "run/AnalyticsManager.h"

#include <nlohmann/json.hpp>

#include "app/IAnalysis.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"

namespace game {

PD_REGISTER_COMPONENT(AnalyticsManager) {}

// The names match those FlushGameData sends, but here the lists are described as lists, not as
// JSON text.
void AnalyticsManager::ParameterObject::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "runOutcome", runOutcome);
  engine::Field(v, "character", character);
  engine::Field(v, "runType", runType);
  engine::Field(v, "level", level);
  engine::Field(v, "versionNumber", versionNumber);
  engine::Field(v, "finalZoneName", finalZoneName);
  engine::Field(v, "finalZoneFloor", finalZoneFloor);
  engine::Field(v, "zonesCompleted", zonesCompleted);
  engine::Field(v, "itemsLeftBehind", itemsLeftBehind);
  engine::Field(v, "itemsHeld", itemsHeld);
  engine::Field(v, "diedWithEnemies", diedWithEnemies);
  engine::Field(v, "enemiesEncountered", enemiesEncountered);
  engine::Field(v, "itemsSold", itemsSold);
  engine::Field(v, "itemsOffered", itemsOffered);
}

// Single facts are overwritten, so the last value wins; list facts are appended, keeping order and
// duplicates. Three keys differ from their fields: zoneName and zoneFloor fill the finalZone
// fields, and itemsRejected fills itemsLeftBehind. A key that matches nothing is dropped without a
// log entry, so a new fact needs a branch here as well as its field.
void AnalyticsManager::AddItem(const std::string& key, const std::string& name) {
  if (!analyticsActive) return;
  ParameterObject& p = parameterObject;
  if (key == "runOutcome")
    p.runOutcome = name;
  else if (key == "character")
    p.character = name;
  else if (key == "runType")
    p.runType = name;
  else if (key == "level")
    p.level = name;
  else if (key == "versionNumber")
    p.versionNumber = name;
  else if (key == "zoneName")
    p.finalZoneName = name;
  else if (key == "zoneFloor")
    p.finalZoneFloor = name;
  else if (key == "zonesCompleted")
    p.zonesCompleted.push_back(name);
  else if (key == "itemsOffered")
    p.itemsOffered.push_back(name);
  else if (key == "itemsRejected")
    p.itemsLeftBehind.push_back(name);
  else if (key == "itemsHeld")
    p.itemsHeld.push_back(name);
  else if (key == "itemsSold")
    p.itemsSold.push_back(name);
  else if (key == "enemiesEncountered")
    p.enemiesEncountered.push_back(name);
  else if (key == "diedWithEnemies")
    p.diedWithEnemies.push_back(name);
}

void AnalyticsManager::RefreshList() {
  // Assigning a fresh object resets every field at once, including ones added later.
  if (analyticsActive) parameterObject = ParameterObject{};
}

void AnalyticsManager::FlushGameData() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  // Either the service core or the analysis service may be absent; both cases end in the warning
  // below, with the record kept.
  IAnalysis* analysis = core ? core->Get<IAnalysis>() : nullptr;
  if (!analysis) {
    engine::Log::Warn("AnalyticsManager: no analytics service; the run record is not sent");
    return;
  }
  const ParameterObject& p = parameterObject;
  // Turns a list into compact JSON text: two items a and b become ["a","b"], and an empty list
  // becomes []. The replace handler substitutes invalid UTF-8 in a name, where the library's
  // default would throw and lose the whole event.
  auto list = [](const std::vector<std::string>& items) {
    return nlohmann::json(items).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  analysis->RunRecordEvent({{"runOutcome", p.runOutcome},
                            {"character", p.character},
                            {"runType", p.runType},
                            {"level", p.level},
                            {"versionNumber", p.versionNumber},
                            {"finalZoneName", p.finalZoneName},
                            {"finalZoneFloor", p.finalZoneFloor},
                            {"zonesCompleted", list(p.zonesCompleted)},
                            {"itemsLeftBehind", list(p.itemsLeftBehind)},
                            {"itemsHeld", list(p.itemsHeld)},
                            {"diedWithEnemies", list(p.diedWithEnemies)},
                            {"enemiesEncountered", list(p.enemiesEncountered)},
                            {"itemsSold", list(p.itemsSold)},
                            {"itemsOffered", list(p.itemsOffered)}});
}

void AnalyticsManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "analyticsActive", analyticsActive, engine::kNoTemplate | engine::kNoSave);
  // Unlike the switch above, the record is not marked kNoSave.
  engine::Field(v, "parameterObject", parameterObject, engine::kNoTemplate);
}

}  // namespace game
