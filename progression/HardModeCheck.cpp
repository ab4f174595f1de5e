#include "progression/HardModeCheck.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "framework/UIAnswerWindow.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/RunType.h"
#include "progression/RunTypeSelector.h"

namespace game {

namespace {
// The unlock window, opened by its template: its class lives above this layer.
const engine::ContentName kUnlockWindow{engine::ContentKind::WindowTemplate,
                                        "Prefabs/UI/UIRunTypeUnlock.prefab"};
}  // namespace

PD_REGISTER_COMPONENT(HardModeCheck) {}

void HardModeCheck::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "RunTypes", RunTypes);
}

engine::Task<bool> HardModeCheck::CheckShowTip() {
  if (!MetaProgressSaveManager::CompleteRunType()) co_return false;
  MetaProgressSaveManager::SetCompleteRunType(false);
  // The hardest variant first: the window has its own text, so any open one will do.
  const bool anyOpen = std::any_of(RunTypes.rbegin(), RunTypes.rend(), [](const auto& runType) {
    return runType && RunTypeSelector::IsUnlocked(*runType);
  });
  if (!anyOpen) co_return false;
  co_await UIAnswerWindow<bool>::OpenSync(kUnlockWindow, {}, false);
  co_return true;
}

}  // namespace game
