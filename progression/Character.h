// The data of one playable character: its name, item borders, level rewards and action buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/data/DataAsset.h"
#include "items/CharacterName.h"
#include "progression/ActionButtonType.h"

namespace engine {
class FieldVisitor;
class Sprite;
}  // namespace engine

namespace game {

/// A data asset made by the designer, one per character; the player holds the one chosen for
/// the run. Shared data: nothing changes it in play.
class Character : public engine::DataAsset {
 public:
  using CharacterName = game::CharacterName;

  /// One row of the level table.
  struct LevelUp {
    /// One reward granted when the level is reached.
    struct Reward {
      /// How the reward is counted: Num (the only kind) counts the cells still to choose down
      /// and shows how many remain; a reward of any other value is granted without counting.
      PD_NESTED_ENUM(RewardCost, int32_t, Num = 0);

      RewardCost rewardCost = RewardCost::Num;

      void Describe(engine::FieldVisitor& v);
    };
    // TODO(level-up work): demoEnabled, xpRequired and the rewards list with their types.
  };

  void Describe(engine::FieldVisitor& v) override;

  /// Backgrounds of the border pieces around a placed item, 16 of them indexed by tile shape.
  std::vector<std::shared_ptr<engine::Sprite>> itemBorderBackgroundSprites;
  CharacterName characterName = CharacterName::Any;
  /// The action buttons this character gets in battle.
  std::vector<ActionButtonType> buttonTypes;
};

}  // namespace game
