/*
 * Turns taps on a candidate cell into selections reported to the level-up manager, and redraws the
 * candidate to match. OnPointerClick asks ForTote on a tap and either cycles runicType in ToteTap
 * or flips selected. On both paths the candidate's own state, tint and sprite change before Select
 * or Deselect is called, and no member is touched afterwards. OnFrame separately holds the depth
 * and scale.
 */
#include "backpack/GridExtension.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "progression/Character.h"
#include "progression/LevelUpManager.h"
#include "progression/Player.h"

namespace game {

namespace {
constexpr engine::Color kRunicTint{0.46f, 1, 0.71f, 1};
constexpr float kPulse = 0.2f;
constexpr float kDepth = -7;

// Without a player or a chosen character the answer is false, and taps take the plain select and
// deselect path.
bool ForTote() {
  const Player* player = engine::World::FindObjectOfType<Player>();
  return player && player->chosenCharacter &&
         player->chosenCharacter->characterName == CharacterName::Tote;
}
}  // namespace

PD_REGISTER_COMPONENT(GridExtension) {}

void GridExtension::MakeRunic() {
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>())
    sprite->color = kRunicTint;
  // ToteTap starts its cycle from this kind: with an unlock left, the first tap makes the cell
  // plain and the next restores the runic look.
  runicType = RunicType::onGridSpace;
}

LevelUpManager* GridExtension::Manager() {
  if (!manager_) manager_ = engine::World::FindObjectOfType<LevelUpManager>();
  return manager_.Get();
}

void GridExtension::Tint(bool runic) {
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>())
    sprite->color = runic ? kRunicTint : engine::Color::White();
}

void GridExtension::ShowSelection() {
  auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  const std::shared_ptr<engine::Sprite>& look = selected ? gridSprite : selectSprite;
  if (sprite && look) sprite->sprite = look;
}

void GridExtension::ToteTap(LevelUpManager& manager) {
  const bool unlockLeft = manager.numberToUnlock >= 1;
  const auto becomes = [&](RunicType kind, bool select, bool runic) {
    runicType = kind;
    selected = select;
    Tint(runic);
    ShowSelection();
  };
  // With unlocks to spare, taps run noSpaceHere, selectedOnce, isRunicNotOnGrid and back; when the
  // first selection used the last unlock, the second tap goes straight back to noSpaceHere. A
  // break means a new selection found no unlock, and leads to the request for one more after the
  // switch.
  switch (runicType) {
    case RunicType::noSpaceHere:
      if (!unlockLeft) break;
      becomes(RunicType::selectedOnce, true, true);
      manager.Select();
      return;
    case RunicType::selectedOnce:
      if (unlockLeft) {
        becomes(RunicType::isRunicNotOnGrid, true, false);  // a plain cell costs a second unlock
        manager.Select();
      } else {
        becomes(RunicType::noSpaceHere, false, false);
        manager.Deselect();
      }
      return;
    // Despite the name, this kind is drawn white: it is the plain cell that holds two unlocks.
    case RunicType::isRunicNotOnGrid:
      becomes(RunicType::noSpaceHere, false, false);
      // Both unlocks come back: one here, one by Deselect.
      if (manager.Reward &&
          manager.Reward->rewardCost != Character::LevelUp::Reward::RewardCost::Num)
        manager.unlockNumber -= 1;
      else
        manager.numberToUnlock += 1;
      manager.Deselect();
      return;
    case RunicType::onGridSpace:
      if (!unlockLeft) break;
      becomes(RunicType::isRunicOnGridSpace, true, false);
      manager.Select();
      return;
    case RunicType::isRunicOnGridSpace:
      becomes(RunicType::onGridSpace, false, true);
      manager.Deselect();
      return;
  }
  manager.TryExtendNumberToUnlock();
}

void GridExtension::OnPointerClick(engine::PointerEventData&) {
  LevelUpManager* manager = Manager();
  if (!manager) return;
  if (ForTote()) {
    ToteTap(*manager);
    return;
  }
  if (selected) {
    selected = false;
    Tint(false);
    ShowSelection();
    manager->Deselect();
  } else if (manager->numberToUnlock >= 1) {
    selected = true;
    Tint(false);
    ShowSelection();
    manager->Select();
  } else {
    manager->TryExtendNumberToUnlock();
  }
}

void GridExtension::OnFrame() {
  const engine::Vec3 at = transform()->localPosition();
  transform()->SetLocalPosition({at.x, at.y, kDepth});
  // A deselected candidate returns to this size on the next frame. For a selected one, time 0
  // gives 1.2, 0.5 gives 1.1 and 1 gives 1; the min holds it at 1.2 should the timer pass 2.
  float scale = 1;
  // A selected candidate pulses between 1 and 1.2 times its size with the level-up's 2 s timer.
  if (selected)
    if (LevelUpManager* manager = Manager())
      scale = 1 + kPulse * std::min(std::fabs(1 - manager->time), 1.0f);
  transform()->SetLocalScale({scale, scale, 1});
}

void GridExtension::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "gridSprite", gridSprite);
  engine::Field(v, "selectSprite", selectSprite);
  engine::Field(v, "arrowSprite", arrowSprite);
  engine::Field(v, "runeSprite", runeSprite);
  engine::Field(v, "selected", selected, engine::kNoTemplate);
  engine::Field(v, "isConnected", isConnected, engine::kNoTemplate);
  engine::Field(v, "runicType", runicType, engine::kNoTemplate);
}

}  // namespace game
