// The app state service: currencies, procedures and shared templates of the publisher layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/RunTypeMenu.h"
#include "engine/core/Task.h"

namespace engine {
class SpriteAtlas;
class Template;
}  // namespace engine

namespace game {

class ProcedureOwner;
class RunType;

/// What the core game and the windows ask of the app service, reached through the service core.
/// Every change of a currency is stored at once and announced on the event bus.
/// TODO(app state): the daily and shop atlases, with GetShopSprite, arrive with the shops.
class IApp {
 public:
  virtual ~IApp() = default;
  /// The template of the reward box that a dying enemy may drop; null until it exists.
  virtual std::shared_ptr<engine::Template> EnemyBoxPrefab() = 0;
  /// The icons of the reward wheel, by prize icon name; null until loaded.
  virtual std::shared_ptr<engine::SpriteAtlas> WheelAtlas() = 0;
  /// True before the first launch has been counted.
  virtual bool FirstEnterGame() = 0;
  /// Play time of the current run in seconds, kept across launches.
  virtual float GamingLifeTime() = 0;
  virtual void SetGamingLifeTime(float seconds) = 0;
  /// Step of the talent hand guide: 0 none, 1 shown on the title screen, 2 passed.
  virtual int32_t TalentHandGuideProg() = 0;
  virtual int32_t Diamond() = 0;
  /// Runs started from the menu.
  virtual int32_t FightTimes() = 0;
  virtual int32_t ADTicket() = 0;
  /// The ad-for-diamonds offer is always there.
  virtual bool ADDiamondEnable() = 0;
  /// The owner of the procedure state machine; null before the app service's start.
  virtual ProcedureOwner* GetProcedureOwner() = 0;
  /// Ads watched for diamonds today.
  virtual int32_t ADDiamondTimes() = 0;

  /// Shows the loading screen and loads the scene by name, replacing the current one; completes
  /// once it is loaded, with the loading screen still shown. Faults when the scene can't load,
  /// after telling the player in one line naming the file: on the loading screen with a button
  /// back to the title, or, for the title itself, by stopping the game with the problem listed.
  virtual engine::Task<void> LoadScene(std::string sceneName) = 0;
  /// Switches the procedure state machine ("Boot", "MainMenu", "Game").
  virtual void ChangeProcedure(const std::string& procedureName) = 0;

  /// ToStartGame without skipping the tutorial welcome.
  virtual void StartGame(std::shared_ptr<RunType> defaultRunType, int32_t characterNumber,
                         int32_t costumeNumber) = 0;
  /// Starts a new run from the menu: counts it, gives the run settings the variant (the default
  /// only when none is chosen), the character and costume, closes the main-menu window and
  /// switches to the "Game" procedure. A demo build with a character or costume other than the
  /// first stops after counting (its pop-ups log that they are not available yet); without run
  /// settings nothing starts and it is logged.
  virtual void ToStartGame(std::shared_ptr<RunType> defaultRunType, int32_t characterNumber,
                           int32_t costumeNumber, bool skipTutorialWelcome) = 0;

  /// Adds diamonds (negative to spend); nothing checks the balance.
  virtual void AddDiamond(int32_t cnt) = 0;
  /// Sets the diamonds that the announced balance leaves out.
  virtual void SetTempDiamond(int32_t remainDa) = 0;
  virtual void UseAdToAddDiamond() = 0;
  virtual void AddADTicket(int32_t cnt) = 0;
  /// Uses one ticket; false, with nothing changed or sent, when none is held.
  virtual bool UseADTicket() = 0;
  virtual void TalentHandGuide(int32_t guideId) = 0;

  /// Books the game time since the last booking: into the run's play time when `game`, and
  /// always into the quests' play time.
  virtual void SaveLifeTime(bool game) = 0;
  /// Starts the play time of a new run.
  virtual void ClearLifeTime() = 0;
  /// The prompts after a run, as a routine nobody waits for.
  virtual void CheckReturnPrompts() = 0;
  /// Counts a launch.
  virtual void SetFirstEnterStatus() = 0;
  /// The best completion time of the run variant in seconds; 0 when none.
  virtual int64_t GetRunTypeRecord(RunTypeMenu runTypeMenu) = 0;
  /// Keeps `time` when there is no record yet or it is shorter than the record.
  virtual void SetRunTypeRecord(RunTypeMenu runTypeMenu, int64_t time) = 0;
};

}  // namespace game
