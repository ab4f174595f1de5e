// The older item record that some item templates still carry beside Item2: designer data with
// a derived name and per-combat counters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "items/StatusEffect.h"

namespace engine {
class BoxCollider2D;
class FieldVisitor;
class Sprite;
class SpriteRenderer;
class Template;
}  // namespace engine

namespace game {

class GameManager;
class ItemMovement;

/// The legacy item: a component that lives with its object and takes part in no trigger, turn,
/// use or modifier of the item engine (its modifier and combo records are template data only).
/// At its first frame it derives its display name from the object's name and takes copies of its
/// designer lists; room events reset its per-combat counters and the run director's deselection
/// turns its sprite white again. A tap on it does nothing (it handles no pointer event).
class Item : public engine::Component {
 public:
  PD_NESTED_ENUM(ItemType, int32_t, Weapon = 0, Armor = 1, Shield = 2, Item = 3, Accessory = 4,
                 Arrow = 5, Food = 6, Gold = 7, Hazard = 8, Key = 9, Grid = 10, All = 11);
  PD_NESTED_ENUM(PlayType, int32_t, PassiveOnly = 0, Active = 1, Combo = 2);
  PD_NESTED_ENUM(EffectArea, int32_t, adjacent = 0, diagonal = 1, top = 2, bottom = 3, left = 4,
                 right = 5, board = 6, self = 7, combo = 8);
  PD_NESTED_ENUM(PlayerAnimation, int32_t, Attack = 0, UseItem = 1, Block = 2, Hurt = 3);

  /// A designer modifier of the older model; nothing applies it.
  struct Modifier {
    PD_NESTED_ENUM(Type, int32_t, damage = 0, activeArmor = 1, passiveArmor = 2, coolDown = 3,
                   healthRecovery = 4, statusEffect = 5, increaseAP = 6, increaseMaxHP = 7,
                   damageAll = 8, destroy = 9);
    PD_NESTED_ENUM(WhenApplied, int32_t, inGrid = 0, onUse = 1);
    PD_NESTED_ENUM(Lasts, int32_t, whileActive = 0, forTurn = 1, forCombat = 2, permanent = 3);

    Modifier() = default;
    Modifier(std::vector<EffectArea> effectAreas, std::vector<ItemType> itemTypesToModify,
             Type type, std::string name, int32_t amount);
    /// A member-wise copy.
    std::shared_ptr<Modifier> Clone() const;
    void Describe(engine::FieldVisitor& v);

    std::vector<EffectArea> effectAreas;
    std::vector<ItemType> itemTypesToModify;
    bool stackable = true;
    bool inverseModifier = false;
    Type type = Type::damage;
    std::string name;
    int32_t amount = 0;
    WhenApplied whenApplied = WhenApplied::inGrid;
    Lasts lasts = Lasts::whileActive;
    StatusEffect::StatusEffectToAdd statusEffectToAddThroughModifier{
        StatusEffect::StatusEffectToAdd::Target::player, StatusEffect::Type::poison, 0};
  };

  /// A designer combo of the older model; nothing plays it.
  struct Combo {
    PD_NESTED_ENUM(ComboType, int32_t, attack = 0, resetCooldown = 1, addUse = 2, fireArrow = 3);

    Combo() = default;
    Combo(std::vector<EffectArea> effectAreas, std::vector<ItemType> itemTypesToModify,
          ComboType comboType);
    void Describe(engine::FieldVisitor& v);

    std::vector<EffectArea> effectAreas;
    std::vector<ItemType> itemTypesToModify;
    ComboType comboType = ComboType::attack;
  };

  Item();
  ~Item() override;
  void Describe(engine::FieldVisitor& v) override;

  /// The display name of an object name: the part before the first "(", cut before the later of
  /// "variant" and "Variant" when either occurs; no trimming and no case change, so
  /// "Sword Variant(Clone)" gives "Sword " with its space.
  static std::string DisplayNameOf(const std::string& objectName);
  /// No cooling down, and the uses per combat back to `usesPerCombat` (-999 stays -999).
  void ResetBeforeAndAfterCombat();
  /// ResetBeforeAndAfterCombat on every live legacy item of the scene.
  static void ResetAllBeforeAndAfterCombat();
  /// Every live legacy item's sprite back to opaque white.
  static void WhitenAll();

  // Fields, in declaration order; -999 means "none".

  int32_t rarity = 0;
  std::string displayName;
  ItemType itemType = ItemType::Weapon;
  PlayType playType = PlayType::Active;
  std::vector<std::string> displayDesc;
  std::vector<std::string> startingDisplayDescriptors;
  bool willLock = false;
  bool isLocked = false;
  int32_t cost = 10;
  bool isForSale = false;
  int32_t damageOnPickUp = -999;
  bool destroyOnDrop = false;
  int32_t damage = -999;
  int32_t currentDamage = 0;
  int32_t damageAll = -999;
  int32_t currentDamageAll = 0;
  int32_t APCost = -999;
  int32_t uses = -999;
  int32_t usesPerCombat = -999;
  int32_t currentUsesPerCombat = 0;
  int32_t healthRecovery = -999;
  int32_t currentHealthRecovery = -999;
  int32_t maxHPAdd = -999;
  int32_t currentMaxHPAdd = -999;
  int32_t addArmorActive = -999;
  int32_t currentaddArmorActive = 0;
  int32_t addArmorPassive = -999;
  int32_t currentaddArmorPassive = 0;
  int32_t currentUses = -1;
  int32_t increaseAP = -999;
  int32_t increaseAPCurrent = 0;
  int32_t coolDown = -999;
  int32_t currentCoolDown = 0;
  int32_t currentCoolingDown = 0;
  float chanceOfRareItems = -999;
  std::shared_ptr<engine::Template> replaceWithGameObject;
  std::vector<std::shared_ptr<StatusEffect::StatusEffectToAdd>> statusEffectsToAdd;
  std::vector<std::shared_ptr<StatusEffect::StatusEffectToAdd>> startingStatusEffectsToAdd;
  engine::Ref<ItemMovement> itemMovement;
  std::vector<std::shared_ptr<engine::Sprite>> changeSprites;
  bool canBeRotated = true;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  PlayerAnimation playerAnimation = PlayerAnimation::Attack;
  Combo comboProperties;
  std::vector<std::shared_ptr<Modifier>> myModifiers;
  std::vector<std::shared_ptr<Modifier>> myStartingModifiers;
  std::vector<std::shared_ptr<Modifier>> modifiers;
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  bool canBeComboed = false;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
