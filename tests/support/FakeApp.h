// An app service for tests: answers with neutral values and records the procedure changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/IApp.h"
#include "engine/data/Template.h"

namespace testing_support {

/// Bound as game::IApp in a test's service core. `box` is the reward-box template it hands out;
/// every ChangeProcedure call is kept in `procedures`, in order.
class FakeApp : public game::IApp {
 public:
  std::shared_ptr<engine::Template> box;
  std::vector<std::string> procedures;

  std::shared_ptr<engine::Template> EnemyBoxPrefab() override { return box; }
  bool FirstEnterGame() override { return false; }
  float GamingLifeTime() override { return 0; }
  void SetGamingLifeTime(float) override {}
  int32_t TalentHandGuideProg() override { return 0; }
  int32_t Diamond() override { return 0; }
  int32_t FightTimes() override { return 0; }
  int32_t ADTicket() override { return 0; }
  bool ADDiamondEnable() override { return false; }
  game::ProcedureOwner* GetProcedureOwner() override { return nullptr; }
  int32_t ADDiamondTimes() override { return 0; }
  engine::Task<void> LoadScene(std::string) override { co_return; }
  void ChangeProcedure(const std::string& name) override { procedures.push_back(name); }
  void StartGame(std::shared_ptr<game::RunType>, int32_t, int32_t) override {}
  void ToStartGame(std::shared_ptr<game::RunType>, int32_t, int32_t, bool) override {}
  void AddDiamond(int32_t) override {}
  void SetTempDiamond(int32_t) override {}
  void UseAdToAddDiamond() override {}
  void AddADTicket(int32_t) override {}
  bool UseADTicket() override { return false; }
  void TalentHandGuide(int32_t) override {}
  void SaveLifeTime(bool) override {}
  void ClearLifeTime() override {}
  void CheckReturnPrompts() override {}
  void SetFirstEnterStatus() override {}
  int64_t GetRunTypeRecord(game::RunTypeMenu) override { return 0; }
  void SetRunTypeRecord(game::RunTypeMenu, int64_t) override {}
};

}  // namespace testing_support
