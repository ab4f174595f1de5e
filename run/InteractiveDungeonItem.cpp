/*
 * Runs the last step of a won run, from the tap on the treasure to the closing screen. The first
 * frame finds the player and the two managers and picks the treasure sprite for the character. A
 * tap then starts one routine, which records the win before its first wait, moves the figure,
 * waits for the use animation, and at the end calls GainPrize and then EndRun. The routine and the
 * combat flow share the flag actionFinished: the routine clears it and then waits for it to be
 * set. Missing managers, services or animator shorten the sequence but don't stop it.
 */
#include "run/InteractiveDungeonItem.h"

#include <algorithm>
#include <any>
#include <string>

#include "app/IPrize.h"
#include "app/ITalent.h"
#include "app/NotAvailable.h"
#include "app/PlayerNotices.h"
#include "combat/GameFlowManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/Player.h"
#include "progression/RunType.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "run/UIADGameEnd.h"

namespace game {

PD_REGISTER_COMPONENT(InteractiveDungeonItem) {}

namespace {

// Content names used here; --check-content looks each one up.
const engine::ContentName kRunState{engine::ContentKind::AnimatorState, "Player_Run"};
const engine::ContentName kUseItemState{engine::ContentKind::AnimatorState, "Player_UseItem"};

// The win form of the run-end window.
constexpr int kGameEndAfterWin = 2;
// The variants that close with the closing event instead of the run-end window.
constexpr int kStandardVariant = 0;
constexpr int kSixthHardVariant = 6;
constexpr int kPrizeTokens = 2;
// The figure stops this far short of the treasure, aiming a little past that point.
constexpr float kStopShort = 1.46f;
constexpr float kAimShort = 0.35f;
constexpr float kRunSpeed = 4.2f;
// Seconds the walk waits for the end of the use animation, as long as an item use in combat.
constexpr float kUseAnimationCap = 3.0f;

// Gives null both without a service core and when the core has no such service, so callers need a
// single check before use.
template <class Service>
Service* Get() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<Service>() : nullptr;
}

// An animator assigned to the player wins; otherwise the first one found among its children is
// taken. The result may be null, so every use is guarded.
engine::Animator* FigureAnimator(Player* player) {
  if (!player) return nullptr;
  if (player->animator) return player->animator.Get();
  return player->gameObject()->GetComponentInChildren<engine::Animator>();
}

}  // namespace

void InteractiveDungeonItem::ItemAndCharacter::Describe(engine::FieldVisitor& v) {
  engine::Field(v, "characterName", characterName);
  engine::Field(v, "winItemSprite", winItemSprite);
}

void InteractiveDungeonItem::OnFirstFrame() {
  player = engine::World::FindObjectOfType<Player>();
  gameManager = engine::World::FindObjectOfType<GameManager>();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  // Only the parent's depth is changed, to a local z of 2; its x and y stay as they were placed.
  if (engine::Transform* parent = transform()->parent()) {
    engine::Vec3 p = parent->localPosition();
    p.z = 2;
    parent->SetLocalPosition(p);
  }
  if (!player || !winItem) return;
  // The first entry with the player's character decides, so a second entry for the same character
  // has no effect. Without a matching entry the renderer keeps the sprite it already has.
  const auto entry = std::find_if(
      itemAndCharacters.begin(), itemAndCharacters.end(),
      [&](const ItemAndCharacter& e) { return e.characterName == player->characterName; });
  if (entry != itemAndCharacters.end()) winItem->sprite = entry->winItemSprite;
}

void InteractiveDungeonItem::OnPointerClick(engine::PointerEventData&) {
  // A tap while travelling is dropped before isOpen is set, so the treasure can still be opened by
  // a later tap.
  if ((gameManager && gameManager->travelling) || isOpen) return;
  if (text) engine::Destroy(text.Get());
  // Set before the routine starts, so a second tap during the walk can't start another one and
  // record the win twice.
  isOpen = true;
  StartRoutine(WalkToWinItem());
}

engine::Routine InteractiveDungeonItem::WalkToWinItem() {
  const Singleton* settings = Singleton::Instance();
  // The ID and the name are copied here, before the first wait, so the prize and the ending follow
  // the variant that was set at the tap. Without a variant the ID is 0 and the name stays blank.
  const RunType* variant = settings ? settings->runType.get() : nullptr;
  const int variantId = variant ? variant->ID : kStandardVariant;
  const std::string variantName = variant ? variant->name() : std::string();

  // These records run ahead of the first co_await, so they are already made if the routine is cut
  // off during the walk.
  if (gameManager) gameManager->EndRunAnalytics("won");
  if (ITalent* talent = Get<ITalent>())
    talent->FloorUnlock(variantId, gameManager ? gameManager->floor_ : 0);
  if (auto* progress = engine::World::FindObjectOfType<MetaProgressSaveManager>())
    progress->AddNew();
  else
    engine::Log::Warn(
        "InteractiveDungeonItem: the scene keeps no cross-run progress; the won run "
        "is not recorded");

  // From here on OnPointerClick turns taps away on this flag as well as on isOpen.
  if (gameManager) gameManager->travelling = true;
  engine::Animator* animator = FigureAnimator(player.Get());
  if (animator) {
    animator->speed = 0.9f;
    animator->Play(kRunState);
  }
  engine::Ref<engine::Transform> figure(gameManager ? gameManager->PlayerFigure()
                                        : player    ? player->transform()
                                                    : nullptr);
  // Only x grows, so a figure already at or past the stop point skips the loop. With the treasure
  // at x = 10 the walk ends once x reaches 8.54. A long frame that would carry the figure from 8.5
  // to 12.7 is cut to 9.65, so it never passes the treasure.
  while (figure && figure->position().x < transform()->position().x - kStopShort) {
    engine::Vec3 p = figure->position();
    const float target = transform()->position().x - kAimShort;
    p.x = std::min(target, p.x + kRunSpeed * engine::Time::deltaTime());
    figure->SetPosition(p);
    co_await engine::NextFrame{};
  }

  // Cleared before the use animation starts; a value left true by an earlier action would end the
  // wait below at once.
  if (gameFlowManager) gameFlowManager->actionFinished = false;
  if (player && player->itemToInteractWith && winItem)
    player->itemToInteractWith->sprite = winItem->sprite;
  // Hidden by its renderer: deactivating this object would stop the walk itself.
  if (winItem) winItem->SetEnabled(false);
  // Looked up afresh, because the walk may have lasted many frames since the first lookup.
  animator = FigureAnimator(player.Get());
  if (animator) {
    animator->speed = 0.3f;
    animator->Play(kUseItemState);
  }
  // The end of the use animation sets the flag; without a combat flow nothing would. A figure
  // whose animation is missing or frozen must not keep the run from ending, so, as an item use
  // in combat does, the walk gives up waiting after the animation cap and sets the flag itself.
  float waited = 0;
  // The test comes before each wait and includes the cap itself: with frames of 0.5 seconds,
  // waited = 3.0 still allows one more frame and the loop ends at 3.5.
  while (gameFlowManager && !gameFlowManager->actionFinished && waited <= kUseAnimationCap) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  if (gameFlowManager && !gameFlowManager->actionFinished) {
    engine::Log::Info("InteractiveDungeonItem: the use animation did not end; the walk goes on");
    gameFlowManager->actionFinished = true;
  }

  GainPrize(variantName);
  // Undoes the slowdown to 0.3, which would otherwise stay on the animator for whatever it plays
  // next.
  if (animator) animator->speed = 1;
  EndRun(variantId);
}

void InteractiveDungeonItem::GainPrize(const std::string& variantName) {
  IPrize* prize = Get<IPrize>();
  if (!prize) {
    LogNotAvailable("the level prize without a prize service");
    return;
  }
  // The key is built from the variant's name, so each name has a prize of its own: a variant named
  // "Hard" asks for "PassLevel_100_Hard". The result of the call decides whether the tip is shown.
  if (prize->TryGainLevelPrize("PassLevel_100_" + variantName, kPrizeTokens))
    PlayerNotices::ShowTip(PlayerNotices::kTipPrizeTokens, PlayerNotices::Amount(kPrizeTokens));
}

void InteractiveDungeonItem::EndRun(int variantId) {
  // IDs 0 and 6 fall through to the closing event; any other, such as 3, opens the window and
  // returns.
  if (variantId != kStandardVariant && variantId != kSixthHardVariant) {
    IUI* ui = Get<IUI>();
    if (!ui) {
      engine::Log::Warn("InteractiveDungeonItem: no window manager; the won run has no end window");
      return;
    }
    ui->OpenUI<UIADGameEnd>({std::any(kGameEndAfterWin)});
    return;
  }
  engine::GameObject* parent = gameManager ? gameManager->GetEventParent() : nullptr;
  if (!parent || !theEndEventPrefab) {
    engine::Log::Warn("InteractiveDungeonItem: the closing event can't be shown");
    return;
  }
  engine::GameObject* closing =
      engine::Instantiate(*theEndEventPrefab, std::nullopt, std::nullopt, parent->transform());
  // Centres the event on its anchor, whatever offset the template carries; an object without a
  // RectTransform is left where it is.
  if (auto* rect = closing ? closing->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition({0, 0});
}

// The references found by OnFirstFrame are left out, as they are looked up again in each scene.
void InteractiveDungeonItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "itemAndCharacters", itemAndCharacters);
  engine::Field(v, "theEndEventPrefab", theEndEventPrefab);
  engine::Field(v, "winItem", winItem);
  engine::Field(v, "text", text);
  engine::Field(v, "isOpen", isOpen, engine::kNoTemplate);
}

}  // namespace game
