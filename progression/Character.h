// The data of one playable character: kit, looks, frame pieces, bag sizes, level table, buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/data/DataAsset.h"
#include "items/CharacterName.h"
#include "progression/ActionButtonType.h"
#include "progression/ModularBackpack.h"

namespace engine {
class AnimatorController;
class FieldVisitor;
class Sprite;
class Template;
}  // namespace engine

namespace game {

/// A data asset made by the designer, one per character (content/characters/); the player holds
/// the one chosen for the run. Shared data: nothing changes it in play. `Problems` says what is
/// wrong with one, and the player refuses to bind a character that has any.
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
      /// What the level grants: single new cells, the energy character's components (no grid
      /// change), or ready-made blocks of cells.
      PD_NESTED_ENUM(RewardType, int32_t, NewSpace = 0, Component = 1, SpaceBlock = 2);

      RewardCost rewardCost = RewardCost::Num;
      RewardType rewardType = RewardType::NewSpace;
      /// Cells to choose (NewSpace) or blocks to place (SpaceBlock); not read for Component.
      int32_t rewardValue = 0;

      void Describe(engine::FieldVisitor& v);
    };

    /// A demo build never offers a level whose row says false.
    bool demoEnabled = true;
    /// Experience needed to reach this level from the previous one; the surplus carries over.
    int32_t xpRequired = 0;
    /// Granted in order: each after the previous one is committed.
    std::vector<std::shared_ptr<Reward>> rewards;

    void Describe(engine::FieldVisitor& v);
  };

  void Describe(engine::FieldVisitor& v) override;

  /// What is wrong with this character's data, one line each ("characters/Purse.json: ...");
  /// empty when it can be played.
  std::vector<std::string> Problems() const;

  /// Look of every backpack cell; given to all cells whenever the frame is refitted.
  std::shared_ptr<engine::Sprite> standardGridSprite;
  /// Backgrounds of the border pieces around a placed item, 16 of them indexed by tile shape.
  std::vector<std::shared_ptr<engine::Sprite>> itemBorderBackgroundSprites;
  CharacterName characterName = CharacterName::Any;
  /// Not read: every character starts with 40 plus the health talent.
  int32_t startingHealth = 40;
  /// The starting kit, created and placed into the backpack at a new run.
  std::vector<std::shared_ptr<engine::Template>> startingObjects;
  /// The figure's controller per costume, indexed by the costume number (clamped to the list).
  std::vector<std::shared_ptr<engine::AnimatorController>> animatorControllers;
  ModularBackpack::BackpackPieces backpackPieces;
  /// When not empty, the first entry is the local position of the frame's left decal.
  std::vector<engine::Vec3> decalPositions;
  /// Background of the floor map.
  std::shared_ptr<engine::Sprite> mapSprite;
  /// The map token per costume; a costume beyond the list takes the last entry.
  std::vector<std::shared_ptr<engine::Sprite>> mapCharacterSprite;
  /// Footprints of the map token.
  std::shared_ptr<engine::Sprite> footstepSprite;
  /// Starting backpack width and height in cells; an even size gives the next odd one.
  engine::Vec2 defaultBagSize{5, 3};
  /// Half-extents of the largest backpack (rounded half to even): the bound of level-up cells.
  engine::Vec2 endingBagSize{4, 3};
  /// The same bound in a demo build.
  engine::Vec2 endingBagSizeDemo{4, 3};
  /// The level table: entry k is the level reached by the (k + 1)-th level-up.
  std::vector<LevelUp> levelUps;
  /// The action buttons this character gets in battle.
  std::vector<ActionButtonType> buttonTypes;
};

}  // namespace game
