#include "progression/LevelUpManager.h"

#include <cstdlib>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "presentation/LanguageManager.h"
#include "run/GameManager.h"

namespace game {

namespace {
constexpr float kPulseCycle = 2;
}  // namespace

PD_REGISTER_COMPONENT(LevelUpManager) {}

void LevelUpManager::OnFrame() {
  if (!levelingUp) return;
  time += engine::Time::deltaTime();
  if (time > kPulseCycle) time = 0;
}

void LevelUpManager::ChangeSpaces(int n) {
  if (Reward && Reward->rewardCost != Character::LevelUp::Reward::RewardCost::Num) return;
  numberToUnlock += n;
  unlockNumber += std::abs(n);
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || !gm->promptText) return;
  const std::string text = LanguageManager::TextOf("gm42");
  gm->promptText->text = engine::ReplaceAll(text, "/x", std::to_string(numberToUnlock));
}

void LevelUpManager::Select() {
  ChangeSpaces(-1);
  SetupSpaces();
}

void LevelUpManager::Deselect() {
  ChangeSpaces(1);
  SetupSpaces();
}

void LevelUpManager::SetupSpaces() {
  // TODO(level-up work): destroy the unselected candidates, search the free spots next to the
  // grid (x within -(maxSizeX+1)..maxSizeX+1, y within -maxSizeY..maxSizeY+1) and place a
  // candidate (made runic over a runic cell for Tote) on each.
}

void LevelUpManager::EndLevelUp() {
  // TODO(level-up work): turn the selected candidates into cells by their runic kind, destroy
  // the grid blocks and remove every pure red cell with a particle effect.
  engine::Log::Warn("LevelUpManager: EndLevelUp is not available yet");
}

void LevelUpManager::ResizeBackpack() {
  // TODO(level-up work): fit the frame sprites to the outermost cells and reset every cell's
  // sprite to the character's standard cell sprite.
  engine::Log::Warn("LevelUpManager: ResizeBackpack is not available yet");
}

void LevelUpManager::TryExtendNumberToUnlock() {
  // TODO(level-up work): one more unlock for 15 diamonds (more than 14 held, extend-pack
  // window not yet shown), else open the diamond or the extend-pack window.
  engine::Log::Warn("LevelUpManager: TryExtendNumberToUnlock is not available yet");
}

void LevelUpManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "maxSizeX", maxSizeX);
  engine::Field(v, "maxSizeY", maxSizeY);
  engine::Field(v, "numberToUnlock", numberToUnlock, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "unlockNumber", unlockNumber, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "time", time, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "levelingUp", levelingUp, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
