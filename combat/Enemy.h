// One enemy combatant of a fight: its designer data, its intention and the operations of its turn,
// its death and its flight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "items/CharacterName.h"
#include "items/Item2Types.h"
#include "items/Unset.h"

namespace engine {
class Animator;
class BoxCollider2D;
class FieldVisitor;
class GameObject;
class Sprite;
class SpriteRenderer;
class Template;
}  // namespace engine

namespace game {

class GameFlowManager;
class GameManager;
class Player;
class Status;

/// The component of every enemy object in a fight. Enemy objects are made from designer templates
/// by a room's encounter, by summoning actions and by death effects; they are scene objects that
/// end by destroying themselves after dying or running away. Enemies are never saved.
///
/// Its status (`stats`) carries its health, armour and badges; all damage reaches it there. The
/// records below belong to the enemy object and are changed in place during the fight.
class Enemy : public engine::Component, public engine::IPointerClickHandler {
 public:
  /// One step of an intention.
  struct Attack {
    PD_NESTED_ENUM(Type, int32_t, attack = 0, block = 1, poison = 2, spikes = 3, regen = 4,
                   summon = 5, pass = 6, heal = 7, vampire = 8, curse = 9, burn = 10, dodge = 11,
                   slow = 12, weak = 13, rage = 14, haste = 15, selfDestruct = 16,
                   poisonSickness = 17, runAway = 18);
    PD_NESTED_ENUM(AttackAnimation, int32_t, attack = 0, buff = 1, none = 2);

    /// Whom it affects; unspecified is replaced by the kind's default when the icon is built.
    Item2Types::Effect::Target target = Item2Types::Effect::Target::unspecified;
    Type type = Type::attack;
    std::string startingDescription;
    std::string description;
    std::shared_ptr<engine::Sprite> sprite;
    /// Range of the rolled power (x low, y high).
    engine::Vec2 powerRange{kUnset, kUnset};
    int32_t currentPower = 0;
    /// Enemies to summon (summon) or curse items to choose from (curse).
    SharedList<std::shared_ptr<engine::Template>> prefabs;
    AttackAnimation attackAnimation = AttackAnimation::attack;

    /// Shallow copy: `prefabs` is shared with this record.
    std::shared_ptr<Attack> Clone() const;
    void Describe(engine::FieldVisitor& v);
  };

  /// One intention: attacks carried out in order.
  struct PossibleAttack {
    std::vector<std::shared_ptr<Attack>> attacks;
    /// `kUnset`: no cooldown; 999: use at once when available, once.
    int32_t coolDown = kUnset;
    /// Choices left to skip.
    int32_t currentCoolDown = 0;

    void Describe(engine::FieldVisitor& v);
  };

  struct OnDeathEffect {
    PD_NESTED_ENUM(Type, int32_t, summonOnKill = 0, changeBadger = 1);
    Type type = Type::summonOnKill;
    std::vector<std::shared_ptr<engine::Template>> objs;

    void Describe(engine::FieldVisitor& v);
  };

  struct EnemyProperty {
    PD_NESTED_ENUM(Type, int32_t, cowardly = 0, blocking = 1);
    Type type = Type::cowardly;
    /// No operation reads it.
    int32_t value = 0;

    void Describe(engine::FieldVisitor& v);
  };

  Enemy();
  ~Enemy() override;
  void Describe(engine::FieldVisitor& v) override;

  // Fields, in declaration order.

  std::vector<CharacterName> validForCharacters;
  std::shared_ptr<engine::Template> damageIndicatorPrefab;
  engine::Ref<engine::GameObject> enemyIntentParent;
  std::shared_ptr<engine::Template> enemyIntentPrefab;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GameFlowManager> gameFlowManager;
  engine::Ref<engine::Animator> positionAnimator;
  engine::Ref<engine::Animator> spriteAnimator;
  engine::Ref<Status> stats;
  float timeToDisplayCard = 0;
  std::shared_ptr<engine::Template> cardPrefab;
  engine::Ref<engine::GameObject> previewCard;
  /// Item effects may aim at the enemy only when true.
  bool isTargetable = false;
  std::vector<std::shared_ptr<Item2Types::CombattEffect>> combattEffects;
  int32_t health = 3;
  int32_t xp = 3;
  std::vector<std::shared_ptr<OnDeathEffect>> onDeathEffects;
  std::vector<std::shared_ptr<PossibleAttack>> possibleAttacks;
  std::shared_ptr<PossibleAttack> myNextAttack;
  std::shared_ptr<PossibleAttack> myOverrideIntention;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  bool dead = false;
  std::string displayName;
  std::vector<std::shared_ptr<engine::Template>> rewardItems;
  std::vector<std::string> displayDesc;
  std::vector<std::shared_ptr<engine::Sprite>> intentionSprites;
  bool isSummon = false;
  std::vector<std::shared_ptr<EnemyProperty>> enemyProperties;
  int32_t actionNum = 0;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<Player> player;
  bool setHealthToStats = true;

  // Set-up and intentions.

  /// Chooses `myNextAttack` and builds the icons; finishes in the frame it starts.
  engine::Routine SetIntention();
  void ChangeIntention(Attack::Type type);
  void RevertIntentionBack();
  /// Rolls the powers of the shown intention (the override, else `myNextAttack`) and builds one
  /// icon per attack from `enemyIntentPrefab` under the intent holder, replacing the old icons.
  void CreateIntentionObject();
  /// Rewrites the numbers of the attack, selfDestruct and block icons of `myNextAttack` from the
  /// enemy's rage, weak, haste and slow.
  void UpdateIntentionRageAndWeak();
  /// One intent icon and the attack it announces.
  struct IntentIcon {
    engine::Ref<engine::GameObject> object;
    std::shared_ptr<Attack> attack;
  };
  /// The icons now shown, in attack order; an icon destroyed elsewhere reads as null.
  const std::vector<IntentIcon>& IntentIcons() const { return intentIcons_; }
  void AddProperty(EnemyProperty::Type type);
  bool CheckForProperty(EnemyProperty::Type type) const;
  /// The text key from an object name: cut before "(" and before "variant"/"Variant".
  static std::string GetRealName(const std::string& name);
  static engine::Ref<Status> GetSelectedEnemyStatus();
  static std::vector<engine::Ref<Status>> GetAllEnemyStats();
  engine::Routine RandomizeAnimation();

  // Turns and attacks.

  engine::Routine Turn();
  engine::Routine ApplyEffect(std::shared_ptr<Item2Types::CombattEffect> effect);
  void HurtAnimation();
  static float GetClipLength(engine::Animator* animator, const std::string& clipName);
  /// A new list ordered by horizontal world position; equal positions keep their order.
  static std::vector<Enemy*> SortEnemiesLeftToRight(std::vector<Enemy*> enemies);
  static void SetEnemyPosition(Enemy* enemy);

  // Cards.

  /// The health, experience, key and sprite renderer the first frame sets up. The collection
  /// atlas runs it on a dormant copy, which never has a first frame.
  void SetUpNumbers();
  /// Shows the enemy's card under the secondary canvas (kept in `previewCard`).
  void ShowPreview();
  /// Fills the Card below `card` for this enemy and shows its sprite as the card's icon.
  void ApplyToCard(engine::GameObject* card);
  /// Destroys the shown card, if any; `timeToDisplayCard` back to 0.
  void RemoveCard();
  /// A release over the enemy it was pressed on, in the player's turn and while no room event is
  /// shown, targets it, or shows its card when it already is the target.
  void OnPointerClick(engine::PointerEventData& e) override;

  // Death and flight.

  engine::Routine Die();
  engine::Routine RunAway();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The summon action: one new enemy per template while at most 3 enemies stand.
  engine::Routine Summon(std::shared_ptr<Attack> attack);
  // The curse action: one of the prefabs, placed by the player through the run director.
  engine::Routine Curse(std::shared_ptr<Attack> attack);
  // Waits for the clip of that name on `positionAnimator` (its length / divisor), or one frame
  // when there is no such clip.
  engine::Routine WaitForClip(const std::string& clipName, float divisor);
  void RemoveStatusAndIntents();
  // Builds the icon of one attack, its number and its image.
  void CreateIntentIcon(const std::shared_ptr<Attack>& attack);
  // The yellow "xp + " number that rises from a dead enemy.
  void ShowExperience();

  std::vector<IntentIcon> intentIcons_;
};

}  // namespace game
