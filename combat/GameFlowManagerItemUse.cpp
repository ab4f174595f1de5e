// GameFlowManager: item use in combat, taps, combo selection, the use itself with its fixed trigger
// order, uses by other items, and the scratch attack.
#include <algorithm>
#include <string>

#include "backpack/ItemMovement.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "items/ItemTypeMatching.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "progression/Player.h"
#include "run/GameManager.h"
#include "run/Singleton.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextGm24{engine::ContentKind::TextKey, "gm24"};

// Content names used here; --check-content looks each one up.
const engine::ContentName kAttackState{engine::ContentKind::AnimatorState, "Player_Attack"};
const engine::ContentName kOverheadAttackState{engine::ContentKind::AnimatorState,
                                               "Player_Attack_Overhead"};
const engine::ContentName kUseItemState{engine::ContentKind::AnimatorState, "Player_UseItem"};
const engine::ContentName kBlockState{engine::ContentKind::AnimatorState, "Player_Block"};
const engine::ContentName kHurtState{engine::ContentKind::AnimatorState, "Player_Hurt"};
const engine::ContentName kFireArrowState{engine::ContentKind::AnimatorState, "Player_FireArrow"};
}  // namespace

using engine::Ref;
using ActionTrigger = Item2::Trigger::ActionTrigger;

namespace {

// An animation that never reaches its event holds an action this long at most.
constexpr float kAnimationCap = 3.0f;

// Without the settings object (a bare scene) the figure plays nothing, as for the mana flow and
// the enemies.
bool AnimationsOn() {
  Singleton* settings = Singleton::Instance();
  return settings && settings->playerAnimations;
}

// The pointer leads into a file-level constant, so it stays valid after the call; UseItem still
// copies it into a string.
const char* AnimatorState(Item2::PlayerAnimation animation) {
  switch (animation) {
    case Item2::PlayerAnimation::Attack:
      return kAttackState.c_str();
    case Item2::PlayerAnimation::OverheadAttack:
      return kOverheadAttackState.c_str();
    case Item2::PlayerAnimation::UseItem:
      return kUseItemState.c_str();
    case Item2::PlayerAnimation::Block:
      return kBlockState.c_str();
    case Item2::PlayerAnimation::Hurt:
      return kHurtState.c_str();
    case Item2::PlayerAnimation::FireArrow:
      return kFireArrowState.c_str();
  }
  return "";
}

// False for a null director, a missing target and a dead one, so ConsiderUse needs just this one
// test.
bool LivingTarget(GameManager* director) {
  Enemy* target = director ? director->targetedEnemy.Get() : nullptr;
  return target && !target->dead;
}

void ShowRefusal(GameManager* director, const std::string& key) {
  if (!director) return;
  director->CreatePopUp(LanguageManager::TextOf(key));
}

// Counts one use off every use limit; a spent total limit raises onOutOfUses.
void CountDownUses(GameFlowManager& flow, const Ref<Item2>& activeItem) {
  Item2* item = activeItem.Get();
  if (!item) return;
  // Works on a copy of the list, since onOutOfUses below runs effects that may change the item's
  // own. The entries are pointers, so the decrement still reaches the item's limits.
  const auto limits = item->usesLimits;
  for (const auto& limit : limits) {
    if (!limit) continue;
    // Limits of every type count down, but only a total one raises the trigger: 1 to 0 raises it,
    // 3 to 2 does not.
    limit->currentValue -= 1;
    if (limit->currentValue <= 0 && limit->type == Item2::LimitedUses::Type::total)
      flow.ConsiderAllEffectsPublic(ActionTrigger::onOutOfUses, activeItem);
  }
}

// Waits until `*flag` is set, for at most the animation cap. A frozen animation sets the flag
// itself: taps wait for both flags, so leaving it unset would ignore every later tap. The flag
// is a member of the combat flow, whose object runs (and on destruction stops) this routine.
engine::Routine AwaitActionFlag(bool* flag) {
  // Adds up frame times, so the wait ends on the first frame past the cap. With frames of 0.5 s
  // the timer reads 3.0 after six and still waits; the seventh makes it 3.5 and ends the loop.
  float timer = 0;
  while (!*flag && timer <= kAnimationCap) {
    co_await engine::NextFrame{};
    timer += engine::Time::deltaTime();
  }
  if (!*flag) {
    engine::Log::Info("Frozen in animation");
    *flag = true;
  }
}

}  // namespace

// Handles a tap on an item. With nothing selected, the play type decides between selecting and
// using it. With a selection, the tap cancels it, uses the selected item on the tapped one, or is
// refused.
void GameFlowManager::ConsiderUse(Ref<Item2> activeItem) {
  RebuildAllEffectTotals();
  Item2* item = activeItem.Get();
  GameManager* director = RunDirector();
  // Such taps are dropped without pop-up or shake. Both flags must be true, so no new use starts
  // while either wait of a running action is still open.
  if (!item || battlePhase != BattlePhase::playerTurn || !actionFinished || !actionPerformed ||
      !LivingTarget(director))
    return;

  if (Item2* selected = selectedItem.Get()) {
    if (selected == item) {
      DeselectItem();
      return;
    }
    // The recipient mark is cleared everywhere first, so that one item at most carries it. The
    // routine then uses the selected item, not the tapped one, which is only the recipient.
    if (item->canBeComboed) {
      for (Item2* other : engine::World::FindObjectsOfType<Item2>())
        other->isChosenAsComboRecepient = false;
      item->isChosenAsComboRecepient = true;
      StartRoutine(UseItem(selectedItem));
      return;
    }
    // No return follows: a refused combo goes on to the shake at the end, as an unusable item
    // does.
    ShowRefusal(director, kTextGm24.c_str());
  } else if (item->CanBeUsedActive(true, item->costs, true)) {
    switch (item->playType) {
      case Item2::PlayType::Combo:
        SelectItem(activeItem);
        break;
      case Item2::PlayType::Active:
        StartRoutine(UseItem(activeItem));
        break;
      case Item2::PlayType::Movable:
        break;  // moved by dragging
    }
    return;
  }
  if (ItemMovement* handle = item->itemMovement.Get()) handle->StartRoutine(handle->Shake());
}

// The selection must be stored before the combo targets are worked out, because
// DetermineItemsThatCanBeComboed deselects when it finds none. Totals come last, to take in what
// onComboSelect changed.
void GameFlowManager::SelectItem(Ref<Item2> activeItem) {
  selectedItem = activeItem;
  ConsiderAllEffectsPublic(ActionTrigger::onComboSelect, activeItem);
  DetermineItemsThatCanBeComboed();
  RebuildAllEffectTotals();
}

// Marks the items a tap may combine with the selected one, using the area and types of its
// onComboUse modifiers. Without a selection it resets the marks through DeselectItem, which lets
// UseItem call it after any use.
void GameFlowManager::DetermineItemsThatCanBeComboed() {
  Item2* selected = selectedItem.Get();
  if (!selected) {
    DeselectItem();
    return;
  }
  // Copied: the area search below must not see a list that changes under it.
  const auto modifiers = selected->modifiers;
  for (const auto& modifier : modifiers) {
    if (!modifier || !modifier->trigger || modifier->trigger->trigger != ActionTrigger::onComboUse)
      continue;
    std::vector<Ref<Item2>> reached;
    std::vector<Ref<GridSquare>> cells;
    selected->FindItemsAndGridsinArea(reached, cells, *modifier->areasToModify,
                                      Item2::AreaDistance::all);
    const std::vector<Item2::ItemType>& types = *modifier->typesToModify;
    for (Item2* item : engine::World::FindObjectsOfType<Item2>()) {
      // Area and type must both match; an item in reach but of another type is refused by
      // ConsiderUse.
      const bool inArea = Contains(reached, Ref<Item2>(item));
      item->canBeComboed = inArea && MatchesItemTypes(item->itemType, types);
      item->SetColor();
    }
  }
}

// Returns all items to the state without a selection. The whileComboing modifiers go before the
// totals are rebuilt, or the totals would still count them.
void GameFlowManager::DeselectItem() {
  selectedItem = nullptr;
  for (Item2* item : engine::World::FindObjectsOfType<Item2>()) {
    item->canBeComboed = true;
    item->SetColor();
    RemoveModifiers(*item, {Item2::Modifier::Length::whileComboing});
  }
  RebuildAllEffectTotals();
}

// Runs one use from payment to the return of the player's turn. The flags are cleared and the
// phase changed before the first wait, which keeps ConsiderUse from starting a second use
// meanwhile.
engine::Routine GameFlowManager::UseItem(Ref<Item2> activeItem) {
  if (battlePhase != BattlePhase::playerTurn) co_return;
  actionPerformed = false;
  actionFinished = false;
  battlePhase = BattlePhase::playerAction;
  RebuildAllEffectTotals();

  // Paid before the animation and the triggers, so effects already see the reduced resources.
  if (Item2* item = activeItem.Get()) Item2::DetractCosts(item, item->costs);

  if (!AnimationsOn()) {
    actionPerformed = true;
    actionFinished = true;
  } else {
    // The reference is resolved again at each step instead of keeping one pointer across the
    // waits, as the item may be gone by then.
    Item2* item = activeItem.Get();
    Player* figure = player.Get();
    if (item && figure) {
      engine::SpriteRenderer* hand = figure->itemToInteractWith.Get();
      engine::SpriteRenderer* own = item->gameObject()->GetComponent<engine::SpriteRenderer>();
      if (hand) hand->sprite = own ? own->sprite : nullptr;
    }
    const std::string state = item ? AnimatorState(item->playerAnimation) : "";
    engine::Log::Info("------> play : " + state + ",  " +
                      engine::DoubleToText(engine::Time::time()) +
                      ", actionPerformed \xef\xbc\x9a " + (actionPerformed ? "true" : "false"));
    if (engine::Animator* animator = playerAnimator.Get()) animator->Play(state, 0, 0);
    co_await AwaitActionFlag(&actionPerformed);
  }

  // The order is fixed: useEarly effects can prepare what onUse relies on, and useLate sees the
  // results.
  ConsiderAllEffectsPublic(ActionTrigger::useEarly, activeItem);
  ConsiderAllEffectsPublic(ActionTrigger::onComboUse, activeItem);
  ConsiderAllEffectsPublic(ActionTrigger::onUse, activeItem);
  ConsiderAllEffectsPublic(ActionTrigger::onMoveCombat, activeItem);
  ConsiderAllEffectsPublic(ActionTrigger::useLate, activeItem);
  // Counted after the triggers, so the last permitted use still has its full effect before
  // onOutOfUses is raised.
  CountDownUses(*this, activeItem);

  // Passes at once when animations are off, since both flags were set above.
  co_await AwaitActionFlag(&actionFinished);
  // The turn is not handed back while effects are still being worked through.
  co_await engine::WaitWhile{[this] { return isCheckingEffects; }};
  engine::Log::Info("After isCheckingEffects ,  " + engine::DoubleToText(engine::Time::time()));
  // Removed only now, so that untilUse modifiers still apply to the use that ends them.
  if (Item2* item = activeItem.Get()) RemoveModifiers(*item, {Item2::Modifier::Length::untilUse});
  DetermineItemsThatCanBeComboed();
  battlePhase = BattlePhase::playerTurn;
}

// A use without a tap: it leaves phase, flags and animation alone and runs in one call, so it can
// happen inside another item's use. Unlike UseItem, it does not raise onMoveCombat.
void GameFlowManager::ConsiderItemUseIndirect(Ref<Item2> activeItem) {
  Item2* item = activeItem.Get();
  if (!item || !item->CanBeUsed(false, item->costs, true)) return;
  // Only these two cost types are charged; an indirect use takes nothing for the others.
  const std::vector<Item2::Cost::Type> paid{Item2::Cost::Type::mana, Item2::Cost::Type::gold};
  Item2::DetractCosts(item, item->costs, &paid);
  ConsiderAllEffectsPublic(ActionTrigger::useEarly, activeItem);
  ConsiderAllEffectsPublic(ActionTrigger::onComboUse, activeItem);
  ConsiderAllEffectsPublic(ActionTrigger::onUse, activeItem);
  ConsiderAllEffectsPublic(ActionTrigger::useLate, activeItem);
  CountDownUses(*this, activeItem);
  if (Item2* still = activeItem.Get()) RemoveModifiers(*still, {Item2::Modifier::Length::untilUse});
}

// Follows the same two waits as UseItem, but costs one AP and has no item. The hit lands between
// the waits.
engine::Routine GameFlowManager::Scratch() {
  actionPerformed = false;
  actionFinished = false;
  battlePhase = BattlePhase::playerAction;
  const bool animations = AnimationsOn();
  if (animations) {
    if (engine::Animator* animator = playerAnimator.Get()) animator->Play(kAttackState, 0, 0);
    co_await AwaitActionFlag(&actionPerformed);
  } else {
    actionPerformed = true;
    actionFinished = true;
  }

  const int bonus = Item2::GetEffectValues(Item2::Effect::Type::AddDamageToScratch);
  if (Player* figure = player ? player.Get() : engine::World::FindObjectOfType<Player>())
    figure->ChangeAP(-1);
  // The target is looked up again at the hit: it may have died or gone during the animation.
  GameManager* director = RunDirector();
  Enemy* target = director ? director->targetedEnemy.Get() : nullptr;
  Status* targetStatus = target && !target->dead ? target->stats.Get() : nullptr;
  // Damage is passed as a negative amount: a bonus of 2 gives -5.
  if (targetStatus) targetStatus->Attack(PlayerStatus(), -(3 + bonus), nullptr);
  // Raised even when there was no living target to hit; the item is null because none was used.
  ConsiderAllEffectsPublic(ActionTrigger::onScratch, nullptr);

  co_await AwaitActionFlag(&actionFinished);
  if (director && director->targetedEnemy && director->targetedEnemy->dead)
    co_await engine::NextFrame{};
  battlePhase = BattlePhase::playerTurn;
}

engine::Routine GameFlowManager::EndPlayerAction() {
  co_await engine::WaitWhile{[this] { return isCheckingEffects; }};
  battlePhase = BattlePhase::playerTurn;
}

// Ends the first wait of UseItem or Scratch, so the effects or the hit follow.
void GameFlowManager::PerformActionEffect() { actionPerformed = true; }
// Ends the second wait, after which the turn can return to the player.
void GameFlowManager::CompleteAction() { actionFinished = true; }

}  // namespace game
