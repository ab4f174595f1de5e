// An app service for the run director's tests: every call answers nothing and changes nothing;
// a test overrides the calls it watches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/IApp.h"

namespace run_test {

// Stands in for the app service with fixed answers: numbers are 0, flags are false, pointers are
// null, and the setters drop their arguments. Nothing is stored, so a value passed to a setter is
// not returned by the matching getter. A test that needs such a round trip, or wants to see a
// call, derives from this class and overrides that method.
class AppStub : public game::IApp {
 public:
  std::shared_ptr<engine::Template> EnemyBoxPrefab() override { return nullptr; }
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
  // The co_return makes this a coroutine, so the caller gets a real task that ends without loading
  // a scene.
  engine::Task<void> LoadScene(std::string) override { co_return; }
  void ChangeProcedure(const std::string&) override {}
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

}  // namespace run_test
