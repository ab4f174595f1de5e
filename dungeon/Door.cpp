/*
 * Turns a tap on a door into the walk to the next floor. StartMoveToDoor guards the entry and
 * starts WalkToDoor, a routine spread over many frames: it locks the map token, moves the player
 * figure, hands the door's number to the run director's NextLevel, then unlocks the token and
 * removes the door. The director's travelling flag, raised as the walk begins, makes chests and
 * other doors ignore taps.
 */
#include "dungeon/Door.h"

#include "dungeon/DungeonLevel.h"
#include "dungeon/DungeonPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "progression/Player.h"
#include "run/GameManager.h"

namespace game {

PD_REGISTER_COMPONENT(Door) {}

namespace {

// Content names used here; --check-content looks each one up.
const engine::ContentName kRunState{engine::ContentKind::AnimatorState, "Player_Run"};
const engine::ContentName kWalkAwayState{engine::ContentKind::AnimatorState, "Player_WalkAway 1"};

// In units per second: a frame of 0.05 s moves the figure 0.26 units.
constexpr float kWalkSpeed = 5.2f;

}  // namespace

void Door::OnFirstFrame() {
  // Depth is set on the parent, so the whole door figure moves and not just this child.
  if (engine::Transform* parent = transform()->parent()) {
    engine::Vec3 p = parent->localPosition();
    p.z = 2;
    parent->SetLocalPosition(p);
  }
  const GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->dungeonLevel && gm->dungeonLevel->doorSprite)
    if (auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>())
      renderer->sprite = gm->dungeonLevel->doorSprite;
}

void Door::OnPointerClick(engine::PointerEventData&) { StartMoveToDoor(); }

void Door::StartMoveToDoor() {
  const DungeonPlayer* token = engine::World::FindObjectOfType<DungeonPlayer>();
  const GameManager* gm = GameManager::Instance.Get();
  if (isOpen || (gm && gm->travelling) || (token && token->isMoving)) return;
  if (text) engine::Destroy(text.Get());
  // Set before the routine starts, so a second tap cannot start a second walk.
  isOpen = true;
  StartRoutine(WalkToDoor());
}

engine::Routine Door::WalkToDoor() {
  if (engine::GameObject* mask = engine::World::FindWithTag("PopUpSpriteMask"))
    if (auto* m = mask->GetComponent<engine::SpriteMask>()) m->SetEnabled(false);
  DungeonPlayer* token = engine::World::FindObjectOfType<DungeonPlayer>();
  if (token) token->locked = true;
  Player* player = engine::World::FindObjectOfType<Player>();
  GameManager* director = GameManager::Instance.Get();
  // The same figure the next floor stands back at its place.
  engine::Transform* figure = director ? director->PlayerFigure()
                              : player ? player->transform()
                                       : nullptr;
  engine::Animator* animator =
      player ? player->gameObject()->GetComponentInChildren<engine::Animator>() : nullptr;
  if (director) director->travelling = true;
  if (animator) animator->Play(kRunState);
  // The target lies 0.01 beyond the limit tested here, so the clamped last step ends the loop in
  // spite of float rounding. For a door at x = 5 the figure runs until it reaches 4.64 and is
  // never carried past 4.65. A figure already further right is not walked back.
  while (figure && figure->position().x < transform()->position().x - 0.36f) {
    engine::Vec3 p = figure->position();
    const float target = transform()->position().x - 0.35f;
    p.x = std::min(target, p.x + kWalkSpeed * engine::Time::deltaTime());
    figure->SetPosition(p);
    co_await engine::NextFrame{};
  }
  if (player) player->HideAP();
  if (animator) animator->Play(kWalkAwayState, -1, 0);
  co_await engine::WaitSeconds{0.1};
  if (player)
    if (auto* renderer = player->gameObject()->GetComponentInChildren<engine::SpriteRenderer>())
      renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  co_await engine::WaitSeconds{0.25};
  // The floor change runs on the director, not on this door, whose figure is destroyed a few lines
  // below.
  if (GameManager* gm = GameManager::Instance.Get())
    gm->StartRoutine(gm->NextLevel(doorNumber));
  else
    engine::Log::Error("Door: no run director to take the player to the next floor");
  // The token stays locked through this wait too, while NextLevel is under way.
  co_await engine::WaitSeconds{2.5};
  if (player) player->ShowAP();
  if (token) token->locked = false;
  // Has to stay the last step: this component sits under the parent and goes with it.
  if (engine::Transform* parent = transform()->parent()) engine::Destroy(parent->gameObject());
}

void Door::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "text", text);
  engine::Field(v, "sprites", sprites);
  engine::Field(v, "isOpen", isOpen, engine::kNoTemplate);
  engine::Field(v, "doorNumber", doorNumber, engine::kNoTemplate);
}

}  // namespace game
