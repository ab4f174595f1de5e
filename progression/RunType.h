// A run variant: designer data whose modifiers bend the rules of one run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/data/DataAsset.h"
#include "items/CharacterName.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
}  // namespace engine

namespace game {

/// A data asset made by the designer. The player picks one before a run; the run-variant
/// manager of the game scene copies its modifiers at the start of the run and answers the
/// queries of the core game from those copies. The modifiers have no behaviour of their own:
/// every effect lives where the rule is asked.
class RunType : public engine::DataAsset {
 public:
  /// One modifier of the variant.
  struct RunProperty {
    /// The 35 kinds of modifier; the number of each is fixed (content and saves store it).
    PD_NESTED_ENUM(Type, int32_t, noXP = 0, mustKeep = 1, getExtraItem = 2, increaseHP = 3,
                   increaseXP = 4, increaseGold = 5, increaseEnemyHealth = 6,
                   limitBackpackWidth = 7, allItemsCommonOrUncommon = 8, startWith = 9,
                   startFromTovik = 10, cannotFind = 11, chestsContainExtra = 12,
                   enemyAttacksMultipler = 13, cannotFindItemOfType = 14, bonusDamage = 15,
                   increaseLuck = 16, changeStatusEffectsToDamage = 17, setHP = 18,
                   replaceItemGetWithChest = 19, replaceItemGetWithStore = 20, itemSizeExact = 21,
                   itemSizeLarger = 22, scalingEnergy = 23, setEnergy = 24, noRelics = 25,
                   oneFloorBeforeBoss = 26, enemiesWontPoison = 27, puzzleMode = 28,
                   dontStartWithStandard = 29, enemiesWontCurse = 30, startingBackpackSize = 31,
                   bossRush = 32, replaceAllItems = 33, startFromAssignedPrefab = 34);

    Type type = Type::noXP;
    /// The kind's number (a percentage, a count, a size; unused by some kinds).
    int32_t value = 0;
    /// Item types the kind names.
    std::vector<Item2Types::ItemType> itemTypes;
    /// Item or figure templates the kind names.
    std::vector<std::shared_ptr<engine::Template>> assignedPrefabs;
    /// The instances made at run start from `assignedPrefabs` (for puzzleMode these are the
    /// anchor items); empty in the asset.
    std::vector<engine::Ref<engine::GameObject>> assignedGameObject;

    /// A copy for one run: the kind, the value and both lists of names (their entries are the
    /// asset's own types and templates), with its own empty list of placed instances.
    void Clone(const RunProperty& other);

    void Describe(engine::FieldVisitor& v);
  };

  void Describe(engine::FieldVisitor& v) override;

  /// Number of the variant for the publisher services.
  int32_t ID = 0;
  /// Text key of the variant's name; the key with "d" appended is its long description.
  std::string runTypeLanguageKey;
  /// Variants the current character must have won before this one unlocks.
  std::vector<std::shared_ptr<RunType>> requiredToUnlock;
  /// Characters that may play it; empty, or holding Any, means every character.
  std::vector<CharacterName> validForCharacters;
  /// The modifiers, in designer order.
  std::vector<std::shared_ptr<RunProperty>> runProperties;
};

}  // namespace game
