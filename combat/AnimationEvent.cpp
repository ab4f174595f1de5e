/*
 * Turns named animation events into calls on the combat flow, or into hiding and destroying the
 * object that the animation plays on. Events reach the methods through the names registered below.
 * The combat flow is looked up at the first frame, or at an earlier event, and the handle is then
 * reused.
 */
#include "combat/AnimationEvent.h"

#include "combat/GameFlowManager.h"
#include "dungeon/EventNPC.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

using engine::TypeRegistry;

PD_REGISTER_COMPONENT(AnimationEvent) {
  // Content calls the methods by these strings, so a renamed method has to keep its string or its
  // events no longer find it.
  TypeRegistry::Method<AnimationEvent>("PerformActionEffect", &AnimationEvent::PerformActionEffect);
  TypeRegistry::Method<AnimationEvent>("CompleteAction", &AnimationEvent::CompleteAction);
  TypeRegistry::Method<AnimationEvent>("DontFindMe", &AnimationEvent::DontFindMe);
  TypeRegistry::Method<AnimationEvent>("DestroyMe", &AnimationEvent::DestroyMe);
  TypeRegistry::Method<AnimationEvent>("DestroyMyParent", &AnimationEvent::DestroyMyParent);
  TypeRegistry::Method<AnimationEvent>("Disable", &AnimationEvent::Disable);
  TypeRegistry::Method<AnimationEvent>("DisableAndNestUnderDungeon",
                                       &AnimationEvent::DisableAndNestUnderDungeon);
}

AnimationEvent::AnimationEvent() = default;
AnimationEvent::~AnimationEvent() = default;

void AnimationEvent::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "dontFindMe", dontFindMe);
  engine::Field(v, "gameFlowManager", gameFlowManager, engine::kRunTimeOnly);
}

void AnimationEvent::OnFirstFrame() {
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
}

GameFlowManager* AnimationEvent::Flow() {
  // An empty handle is searched for again on each call, so an event that finds no flow is dropped
  // while a later one can still get through.
  if (!gameFlowManager) gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  return gameFlowManager.Get();
}

void AnimationEvent::PerformActionEffect() {
  if (GameFlowManager* flow = Flow()) flow->PerformActionEffect();
}

void AnimationEvent::CompleteAction() {
  if (GameFlowManager* flow = Flow()) flow->CompleteAction();
}

void AnimationEvent::DontFindMe() { dontFindMe = true; }

void AnimationEvent::DestroyMe() { engine::Destroy(gameObject()); }

void AnimationEvent::DestroyMyParent() {
  if (engine::GameObject* parent = gameObject()->ParentObject()) engine::Destroy(parent);
}

void AnimationEvent::Disable() { gameObject()->SetActive(false); }

void AnimationEvent::DisableAndNestUnderDungeon() {
  gameObject()->SetActive(false);
  // `true` includes inactive objects in the search, which is needed because the line above has
  // just switched this object off.
  if (!gameObject()->GetComponentInChildren<EventNPC>(true)) engine::Destroy(gameObject());
}

}  // namespace game
