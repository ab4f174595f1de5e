#include "run/AnalyticsManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

PD_REGISTER_COMPONENT(AnalyticsManager) {}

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
  if (analyticsActive) parameterObject = ParameterObject{};
}

void AnalyticsManager::FlushGameData() {}

void AnalyticsManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "analyticsActive", analyticsActive, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "parameterObject", parameterObject, engine::kNoTemplate);
}

}  // namespace game
