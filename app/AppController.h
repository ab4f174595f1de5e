// The app state service: currencies, play time, records and the procedure owner.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/IApp.h"
#include "app/IController.h"
#include "engine/core/Ref.h"
#include "engine/service/EventSubscription.h"

namespace engine {
class Injector;
}

namespace game {

class IAnalysis;
class IAssetKit;
class IDaily;
class IPrize;
class IQuest;
class IUI;

/// The eighth game service. Owns the diamonds, ad tickets, the daily count of ads watched for
/// diamonds, the run's play time, the launch and run counts, the best time per run variant and
/// the talent hand guide's step; stores each at every change (the save library's default file,
/// or the engine's preferences for play time, the guide step and the run count) and announces
/// each currency change on the bus. Its start creates the procedure owner below the boot object.
/// Created by the game bootstrap, owned by the service core; its destruction unsubscribes.
class AppController final : public IApp, public IController {
 public:
  static constexpr const char* DIAMOND_KEY = "DIAMOND";
  static constexpr const char* AD_TICKET_KEY = "ADTicket";
  static constexpr const char* AD_DIAMOND_TIMES_KEY = "Evolution";
  static constexpr const char* APP_OPEN_COUNT_KEY = "APP_OPEN_COUNT";
  static constexpr const char* RUNTYPE_RECORD_KEY = "RUNTYPE_RECORD_KEY";
  static constexpr const char* TALENT_GUIDE_KEY = "TALENT_GUIDE_KEY";
  static constexpr const char* FIGHT_TIEMS_KEY = "FIGHT_TIEMS_KEY";
  static constexpr const char* LIFETIME_KEY = "lifetime";
  static constexpr const char* FRIST_USED_ROLE2_KEY = "FRIST_USED_ROLE2";
  /// The template of the procedure owner (the file is this name plus ".json").
  static constexpr const char* kProceduresPrefab = "Prefabs/App/Procedures.prefab";
  /// The reward box a dying enemy may drop (the file is this name plus ".json").
  static constexpr const char* kEnemyBoxPrefab = "Prefabs/Items/EnemyBox.prefab";
  /// The reward wheel's icons (the file is this name plus ".atlas").
  static constexpr const char* kWheelAtlas = "Texture/Atlas/wheelAtlas.spriteatlas";

  AppController();
  ~AppController() override;

  void Inject(engine::Injector& in);
  /// Subscribes the day-pass handler and loads the stored values.
  void Awake() override;
  engine::Task<void> Start() override;

  std::shared_ptr<engine::Template> EnemyBoxPrefab() override { return m_enemyBoxPrefab; }
  std::shared_ptr<engine::SpriteAtlas> WheelAtlas() override { return m_wheelAtlas; }
  bool FirstEnterGame() override;
  /// Whether the second character has not been used yet (true until stored); storing records
  /// it as used, whatever value is given.
  bool FristUseRole2();
  void SetFristUseRole2(bool used);
  float GamingLifeTime() override { return m_gamingLifeTime; }
  void SetGamingLifeTime(float seconds) override { m_gamingLifeTime = seconds; }
  int32_t TalentHandGuideProg() override { return m_talentHandGuideProg; }
  int32_t Diamond() override { return m_diamond; }
  int32_t FightTimes() override { return m_fightTimes; }
  int32_t ADTicket() override { return m_adTicket; }
  bool ADDiamondEnable() override { return true; }
  ProcedureOwner* GetProcedureOwner() override;
  int32_t ADDiamondTimes() override { return m_adDiamondTimes; }

  engine::Task<void> LoadScene(std::string sceneName) override;
  /// One line naming a scene's file and why it can't be loaded, for the player, in their
  /// language (ContentProblem); every problem found in the file is logged.
  static std::string SceneProblemLine(const std::string& sceneName);
  void ChangeProcedure(const std::string& procedureName) override;

  void StartGame(std::shared_ptr<RunType> defaultRunType, int32_t characterNumber,
                 int32_t costumeNumber) override;
  void ToStartGame(std::shared_ptr<RunType> defaultRunType, int32_t characterNumber,
                   int32_t costumeNumber, bool skipTutorialWelcome) override;

  void AddDiamond(int32_t cnt) override;
  void SetTempDiamond(int32_t remainDa) override;
  void UseAdToAddDiamond() override;
  void AddADTicket(int32_t cnt) override;
  bool UseADTicket() override;
  void TalentHandGuide(int32_t guideId) override;

  void SaveLifeTime(bool game) override;
  void ClearLifeTime() override;
  void CheckReturnPrompts() override;
  void SetFirstEnterStatus() override;
  int64_t GetRunTypeRecord(RunTypeMenu runTypeMenu) override;
  void SetRunTypeRecord(RunTypeMenu runTypeMenu, int64_t time) override;

 private:
  engine::Task<void> DailyCheck();
  engine::Task<void> ReturnPrompts();
  void OnPassOneDay();
  void PublishDiamond();
  /// Writes one value to the save library's default file, keeping the file's other keys.
  template <class T>
  void Store(const std::string& key, const T& value);

  IAssetKit* _assetKit = nullptr;
  IUI* _ui = nullptr;
  IDaily* _daily = nullptr;
  IQuest* _quest = nullptr;
  IAnalysis* _analysis = nullptr;
  IPrize* _prize = nullptr;

  engine::Ref<ProcedureOwner> m_procedureOwner;
  std::shared_ptr<engine::Template> m_enemyBoxPrefab;
  std::shared_ptr<engine::SpriteAtlas> m_wheelAtlas;
  float m_gamingLifeTime = 0;
  int32_t m_diamond = 0;
  int32_t m_adDiamondTimes = 0;
  int32_t m_talentHandGuideProg = 0;
  int32_t m_fightTimes = 0;
  int32_t m_adTicket = 0;
  /// Engine game time of the last play-time booking; 0 at launch.
  double m_lastSaveTimeStamp = 0;
  std::map<int32_t, int64_t> m_runTypeRecord;
  int32_t m_tempDiamond = 0;
  engine::EventSubscription m_passOneDay;
  /// Expires with the service, so that its start, resumed after a load, knows it is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
