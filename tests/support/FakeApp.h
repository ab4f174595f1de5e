// An app service for tests: answers with neutral values and records the procedure changes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/IApp.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteAtlas.h"

namespace testing_support {

/// Bound as game::IApp in a test's service core. `box` is the reward-box template it hands out,
/// `wheelAtlas` the reward wheel's icons;
/// every ChangeProcedure, StartGame or ToStartGame and AddDiamond call is kept, in order.
/// FirstEnterGame answers `firstEnterGame` and Diamond `diamond` (AddDiamond leaves it as it is).
/// GamingLifeTime answers `lifeTime`; each play-time call is kept in `playTime` ("book game",
/// "book", "record <variant> <seconds>", "clear").
class FakeApp : public game::IApp {
 public:
  /// The arguments of one ToStartGame call.
  struct StartCall {
    std::shared_ptr<game::RunType> runType;
    int32_t characterNumber = 0;
    int32_t costumeNumber = 0;
    bool skipTutorialWelcome = false;
  };

  std::shared_ptr<engine::Template> box;
  std::shared_ptr<engine::SpriteAtlas> wheelAtlas;
  bool firstEnterGame = false;
  std::vector<std::string> procedures;
  std::vector<StartCall> starts;
  /// Best times in seconds by variant; 0 for the others.
  std::map<game::RunTypeMenu, int64_t> records;
  std::vector<int32_t> diamonds;
  int32_t diamond = 0;
  float lifeTime = 0;
  std::vector<std::string> playTime;

  std::shared_ptr<engine::Template> EnemyBoxPrefab() override { return box; }
  std::shared_ptr<engine::SpriteAtlas> WheelAtlas() override { return wheelAtlas; }
  bool FirstEnterGame() override { return firstEnterGame; }
  float GamingLifeTime() override { return lifeTime; }
  void SetGamingLifeTime(float) override {}
  int32_t TalentHandGuideProg() override { return 0; }
  int32_t Diamond() override { return diamond; }
  int32_t FightTimes() override { return 0; }
  int32_t ADTicket() override { return 0; }
  bool ADDiamondEnable() override { return false; }
  game::ProcedureOwner* GetProcedureOwner() override { return nullptr; }
  int32_t ADDiamondTimes() override { return 0; }
  engine::Task<void> LoadScene(std::string) override { co_return; }
  void ChangeProcedure(const std::string& name) override { procedures.push_back(name); }
  void StartGame(std::shared_ptr<game::RunType> runType, int32_t characterNumber,
                 int32_t costumeNumber) override {
    ToStartGame(std::move(runType), characterNumber, costumeNumber, false);
  }
  void ToStartGame(std::shared_ptr<game::RunType> runType, int32_t characterNumber,
                   int32_t costumeNumber, bool skipTutorialWelcome) override {
    starts.push_back({std::move(runType), characterNumber, costumeNumber, skipTutorialWelcome});
  }
  void AddDiamond(int32_t cnt) override { diamonds.push_back(cnt); }
  void SetTempDiamond(int32_t) override {}
  void UseAdToAddDiamond() override {}
  void AddADTicket(int32_t) override {}
  bool UseADTicket() override { return false; }
  void TalentHandGuide(int32_t) override {}
  void SaveLifeTime(bool game) override { playTime.push_back(game ? "book game" : "book"); }
  void ClearLifeTime() override {
    lifeTime = 0;
    playTime.push_back("clear");
  }
  void CheckReturnPrompts() override {}
  void SetFirstEnterStatus() override {}
  int64_t GetRunTypeRecord(game::RunTypeMenu variant) override {
    auto it = records.find(variant);
    return it == records.end() ? 0 : it->second;
  }
  void SetRunTypeRecord(game::RunTypeMenu variant, int64_t seconds) override {
    playTime.push_back("record " + std::to_string(static_cast<int>(variant)) + " " +
                       std::to_string(seconds));
  }
};

}  // namespace testing_support
