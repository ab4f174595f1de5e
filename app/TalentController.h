// The game service behind ITalent: the talents.
#pragma once

#include <set>
#include <string>

#include "app/DRTalent.h"
#include "app/IController.h"
#include "app/ITalent.h"
#include "engine/service/EventSubscription.h"

namespace engine {
class Injector;
}

namespace game {

class ITable;
class IRedPoint;
class IQuest;

/// Game service 10 of the bootstrap. Talents are rows of the talent table in two chains, normal
/// and legend; a talent is Unlocked once enough floors were first cleared and the talent before
/// it in its chain was collected. Everything is kept in the default save file. Keeps the "talent"
/// dot at the number of Unlocked talents. Owned by the service core.
class TalentController final : public ITalent, public IController {
 public:
  static constexpr const char* TALENT_RED_POINT_KEY = "talent";
  static constexpr const char* MAX_FLOOR_KEY = "MAX_FLOOR";
  static constexpr const char* MAX_NORMAL_TALENT_KEY = "MAX_NORMAL_TALENT";
  static constexpr const char* MAX_LEGEND_TALENT_KEY = "MAX_LEGEND_TALENT";
  static constexpr const char* TALENT_FLOOR_MAP_KEY = "TALENT_FLOOR_MAP_KEY";
  static constexpr const char* TALENT_POINT_KEY = "TALENT_POINT_KEY";

  void Inject(engine::Injector& in);
  /// Subscribes to "EventDiamond", which recounts the dot.
  void Awake() override;
  engine::Task<void> Start() override;

  int GetTalentValue(cfg::Game::StatsType statsType, float baseValue) override;
  int GetExtraValue(cfg::Game::StatsType statsType, float baseValue) override;
  void FloorUnlock(int runTypeId, int floor) override;
  int MaxFloor() override;
  /// Only a rise is stored; it recounts the dot.
  void SetMaxFloor(int value);
  int MaxNormalTalent() override;
  void SetMaxNormalTalent(int value);
  int MaxLegendTalent() override;
  void SetMaxLegendTalent(int value);
  /// An id the table does not hold is Locked.
  TalentStatus CheckTalent(int drTalentId) override;
  bool CollectTalent(int id) override;

 private:
  /// The bonus before rounding, summed in single precision row by row.
  float Bonus(cfg::Game::StatsType statsType, float baseValue);
  void RecountRedPoint();
  int LoadInt(const char* key);
  template <class T>
  void Store(const char* key, const T& value);

  ITable* _table = nullptr;
  IRedPoint* _redPoint = nullptr;
  IQuest* _quest = nullptr;
  int _maxFloor = -1;
  int _maxNormalTalent = -1;
  int _maxLegendTalent = -1;
  int _unlockTalentCount = 0;
  std::set<std::string> _talentHash;
  cfg::Game::DTTalent _dtTalent;
  engine::EventSubscription _diamondChanged;
};

}  // namespace game
