/*
 * Turns one card and shows or hides the item lying on it, while the pair logic stays in
 * Match2CardMaster. A tap runs OnFlip, which asks the master's Flip; the master calls back FlipMe
 * when the card may turn. Turning up also starts a timer that goes through OnFlip once more, so
 * the second card of a pair triggers its own resolution.
 */
#include "dungeon/Match2Card.h"

#include "dungeon/Match2CardMaster.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(Match2Card) {
  engine::TypeRegistry::Method<Match2Card>("OnFlip", &Match2Card::OnFlip);
  engine::TypeRegistry::Method<Match2Card>("ShowItem", &Match2Card::ShowItem);
  engine::TypeRegistry::Method<Match2Card>("HideItem", &Match2Card::HideItem);
}

namespace {
const engine::ContentName kFlipUp{engine::ContentKind::AnimatorState, "Match2CardFlipUp"};
const engine::ContentName kFlipDown{engine::ContentKind::AnimatorState, "Match2CardFlipDown"};
constexpr engine::Vec3 kItemOnCard{0, 0, -3};
}  // namespace

void Match2Card::OnFirstFrame() {
  gameManager = GameManager::Instance.Get();
  match2CardMaster = gameObject()->GetComponentInParent<Match2CardMaster>(true);
  animator = gameObject()->GetComponent<engine::Animator>();
}

void Match2Card::OnFrame() {
  // Pinned again every frame, so an item laid at local zero or moved by other code returns to its
  // place on the card.
  if (item) item->transform()->SetLocalPosition(kItemOnCard);
}

void Match2Card::OnFlip() {
  if (!gameObject()->activeInHierarchy() || matched_) return;
  if (Match2CardMaster* master = match2CardMaster.Get()) master->Flip(this).Forget();
}

void Match2Card::FlipMe() {
  // flipped still holds the old side here, so a face-up card plays the flip-down state; the toggle
  // has to follow this line.
  if (animator && animator->controller()) animator->Play(flipped ? kFlipDown : kFlipUp, 0, 0);
  flipped = !flipped;
  // The face shows at once: the squash of the card animation only dresses the turn.
  ShowFace(flipped);
  if (flipped) StartRoutine(AskAfterShowing());
}

void Match2Card::ShowFace(bool face) {
  if (face)
    ShowItem();
  else
    HideItem();
  if (engine::Transform* back = transform()->Find("Back")) back->gameObject()->SetActive(!face);
}

engine::Routine Match2Card::AskAfterShowing() {
  engine::Ref<Match2Card> self(this);
  co_await engine::WaitSeconds{kShowSeconds};
  // During the wait the card may have been destroyed, turned back or matched, and each case ends
  // the routine.
  if (!self || !flipped || matched_) co_return;
  // Only the second card of a pair asks: the pair resolves once both have been seen.
  if (Match2CardMaster* master = match2CardMaster.Get(); master && master->match2Card2 == this)
    OnFlip();
}

void Match2Card::ShowItem() {
  if (!item) return;
  item->transform()->SetLocalPosition(kItemOnCard);
  item->SetActive(true);
}

void Match2Card::HideItem() {
  if (!item) return;
  item->transform()->SetLocalPosition(kItemOnCard);
  item->SetActive(false);
}

void Match2Card::TakeOutOfPlay() {
  // Never set back to false. The card object stays active and merely becomes invisible and
  // untouchable; its item is removed by the master.
  matched_ = true;
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
  }
  if (auto* button = gameObject()->GetComponent<engine::Selectable>()) button->interactable = false;
}

void Match2Card::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "item", item);
}

}  // namespace game
