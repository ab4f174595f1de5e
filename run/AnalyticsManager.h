// The run telemetry record: what happened in this run, kept in memory and in the run save.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// One per game scene, made anew with an empty record; the run save carries the record so a
/// resumed run continues it. The parts of the run director, the combat flow and the store feed
/// it through AddItem. At the end of a run it goes to the publisher's event log through the
/// analytics service (FlushGameData).
class AnalyticsManager : public engine::Component {
 public:
  /// The run record.
  struct ParameterObject {
    std::string runOutcome;
    std::string character;
    std::string runType;
    std::string level;
    std::string versionNumber;
    std::string finalZoneName;
    std::string finalZoneFloor;
    std::vector<std::string> zonesCompleted;
    std::vector<std::string> itemsLeftBehind;
    std::vector<std::string> itemsHeld;
    std::vector<std::string> diedWithEnemies;
    std::vector<std::string> enemiesEncountered;
    std::vector<std::string> itemsSold;
    std::vector<std::string> itemsOffered;

    void Describe(engine::FieldVisitor& v);
  };

  /// While the record is active, records `name` under `key`: "runOutcome", "character",
  /// "runType", "level", "versionNumber", "zoneName" and "zoneFloor" set a text; "zonesCompleted",
  /// "itemsOffered", "itemsRejected" (the items left behind), "itemsHeld", "itemsSold",
  /// "enemiesEncountered" and "diedWithEnemies" append to a list. Keys are compared exactly; any
  /// other key changes nothing.
  void AddItem(const std::string& key, const std::string& name);
  /// While the record is active, starts a new empty record.
  void RefreshList();
  /// Sends the record through the analytics service (IAnalysis::RunRecordEvent): its texts as
  /// they are, each list as a JSON array text. Without the service it logs and sends nothing.
  void FlushGameData();

  void Describe(engine::FieldVisitor& v) override;

  bool analyticsActive = true;
  ParameterObject parameterObject;
};

}  // namespace game
