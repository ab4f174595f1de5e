/*
 * Moves the player's token over the map and hands control to the event of the room it reaches.
 * MoveTo checks whether the player may leave, records the destination and starts MoveToRoom, which
 * clears the old room, walks the token along the path and ends in Arrive. Arrive either starts the
 * room's event and the side view's walk into it, or, without a destination room, marks the events
 * that can be reached. FindWay is the way back, to the space stored in `lastSpace`. The steps
 * share `room`, `dungeonEvent` and `isMoving`, so the order in which they are set and cleared
 * matters.
 */
#include "dungeon/DungeonPlayer.h"

#include <cmath>

#include "backpack/EnergyEmitter.h"
#include "backpack/ItemMovement.h"
#include "backpack/ItemMovementManager.h"
#include "backpack/Tote.h"
#include "combat/AnimationEvent.h"
#include "combat/Enemy.h"
#include "combat/GameFlowManager.h"
#include "dungeon/Chest.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonRoom.h"
#include "dungeon/DungeonShambler.h"
#include "dungeon/EventNPC.h"
#include "dungeon/RandomEventMaster.h"
#include "dungeon/Store.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "presentation/LanguageManager.h"
#include "presentation/SoundManager.h"
#include "progression/Character.h"
#include "progression/Player.h"
#include "progression/RunTypeManager.h"
#include "run/BackgroundController.h"
#include "run/GameManager.h"
#include "run/SaveManager.h"
#include "run/Singleton.h"

namespace game {

namespace {

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextGmCR81{engine::ContentKind::TextKey, "gmCR81"};
const engine::ContentName kTextGm44{engine::ContentKind::TextKey, "gm44"};
const engine::ContentName kTextGm45{engine::ContentKind::TextKey, "gm45"};
const engine::ContentName kTextGm37{engine::ContentKind::TextKey, "gm37"};
const engine::ContentName kTextGm38{engine::ContentKind::TextKey, "gm38"};
const engine::ContentName kTextGm39{engine::ContentKind::TextKey, "gm39"};

}  // namespace

PD_REGISTER_COMPONENT(DungeonPlayer) {}

namespace {

// Content names used here; --check-content looks each one up.
const engine::ContentName kCantMoveSound{engine::ContentKind::Sound, "cantMoveHere"};
const engine::ContentName kMoveSound{engine::ContentKind::Sound, "moveHere"};
const engine::ContentName kFootstepSound{engine::ContentKind::Sound, "footstep"};
const engine::ContentName kShakeState{engine::ContentKind::AnimatorState, "playerDungeonShake"};
const engine::ContentName kRunState{engine::ContentKind::AnimatorState, "Player_Run"};
const engine::ContentName kIdleState{engine::ContentKind::AnimatorState, "Player_Idle"};
const engine::ContentName kReadMapState{engine::ContentKind::AnimatorState, "Player_ReadMap"};

// Seconds until the first and between later ones. The timers are set back to the full value and
// carry no remainder, so a long frame yields at most one print and one sound.
constexpr float kFirstStep = 0.09f, kStep = 0.07f;    // footprints
constexpr float kFirstSound = 0.18f, kSound = 0.22f;  // footstep sounds
// Distance at which a waypoint counts as reached; LayFootprint also uses it as the margin below
// which a difference in position is not taken for a direction.
constexpr float kArrived = 0.01f;
// The walk into an event scrolls the side view at this speed until the player figure stands left
// of kFigureInPlace.
constexpr float kEventScrollSpeed = 8, kFigureInPlace = -3.5f;

void PlaySound(const std::string& name) {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(name);
}

engine::Vec2 XY(engine::Vec3 p) { return {p.x, p.y}; }

// Depth is left out because the token keeps its own z while rooms and targets have theirs.
float PlaneDistance(engine::Vec3 a, engine::Vec3 b) { return (XY(a) - XY(b)).Length(); }

// The side view's background shows the token's travel; the scene may have none (tests).
void SetBackgroundRunning(bool running) {
  if (auto* background = engine::World::FindObjectOfType<BackgroundController>())
    background->running = running;
}

void SetTravelling(bool travelling) {
  if (GameManager* gm = GameManager::Instance.Get()) gm->travelling = travelling;
}

// The run director's player, or the scene's when the director has not found it yet.
const Player* ThePlayer() {
  const GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->player) return gm->player.Get();
  return engine::World::FindObjectOfType<Player>();
}

// Whether the walk into the event waits for the side view to bring its figures in: some visual
// tagged "InteractiveVisual" has no animation event, or one that does not ask to be left alone.
bool EventVisualsToFind() {
  for (engine::GameObject* g : engine::World::FindGameObjectsWithTag("InteractiveVisual")) {
    const AnimationEvent* ev = g->GetComponent<AnimationEvent>();
    if (!ev || !ev->dontFindMe) return true;
  }
  return false;
}

// The event on a room's first child, or null (then the room can be entered only as the
// destination).
DungeonEvent* EventOfRoom(const DungeonRoom* room) {
  // Only the first child counts. A room whose first child is something else yields null, even if
  // an event follows it.
  const engine::Transform* t = room->transform();
  return t->childCount() ? t->GetChild(0)->gameObject()->GetComponent<DungeonEvent>() : nullptr;
}

}  // namespace

// `player` becomes the object that carries the animator found from the Player component, the
// figure in the side view, while `animator` belongs to the token on the map. Without a Player in
// the scene both figure references stay unset and PlayFigure does nothing.
void DungeonPlayer::OnFirstFrame() {
  gameManager = GameManager::Instance.Get();
  gameFlowManager = engine::World::FindObjectOfType<GameFlowManager>();
  animator = gameObject()->GetComponent<engine::Animator>();
  if (Player* p = engine::World::FindObjectOfType<Player>())
    if (auto* figure = p->gameObject()->GetComponentInChildren<engine::Animator>()) {
      player = figure->gameObject();
      playerTransform = figure->transform();
    }
}

void DungeonPlayer::PlayFigure(const std::string& state) {
  if (!player) return;
  if (auto* a = player->GetComponent<engine::Animator>()) a->Play(state);
}

// Only tells the player; it stops no walk and changes no state, so the caller has to return by
// itself.
void DungeonPlayer::Refuse(const std::string& text) {
  if (GameManager* gm = GameManager::Instance.Get()) gm->CreatePopUp(text);
  PlaySound(kCantMoveSound);
  if (animator) animator->Play(kShakeState);
}

DungeonRoom* DungeonPlayer::FindClosestRoom() const {
  DungeonRoom* best = nullptr;
  // The search starts at 999, so a room that far away or farther is not found and the result is
  // null. Of two rooms at the same distance the first one visited wins.
  float bestDistance = 999;
  const engine::Vec3 at = transform()->position();
  for (DungeonRoom* r : engine::World::FindObjectsOfType<DungeonRoom>()) {
    const float d = PlaneDistance(r->transform()->position(), at);
    if (d < bestDistance) {
      bestDistance = d;
      best = r;
    }
  }
  return best;
}

// Judges the nearest room, not `room`, which MoveTo sets to the destination before the token gets
// there. A room without an event does not block.
bool DungeonPlayer::InABlockedroom() const {
  const DungeonRoom* nearest = FindClosestRoom();
  if (!nearest) return false;
  const DungeonEvent* ev = nearest->gameObject()->GetComponentInChildren<DungeonEvent>();
  return ev && !ev->passable;
}

// Snaps the token onto the room's centre and keeps its depth. It does nothing during a walk, so
// MoveToRoom clears `isMoving` before calling it at the end.
void DungeonPlayer::MoveToClosestRoom() {
  if (isMoving) return;
  if (const DungeonRoom* nearest = FindClosestRoom()) {
    const engine::Vec3 r = nearest->transform()->position();
    engine::Vec3 p = transform()->position();
    transform()->SetPosition({r.x, r.y, p.z});
  }
}

// The test PathFinding applies to each space. A room with content can be the goal, but a path
// leads through it only if its event is passable: an impassable chest room can be entered, yet the
// room behind it cannot be reached through it.
bool DungeonPlayer::AcceptableSpace(const PathFinding::Location& location, bool isDestination) {
  const DungeonRoom* r = DungeonRoom::GetRoom(location.position);
  if (!r) return false;
  // The last entry of the path is the space the search comes from, and the room must be open from
  // that side. At the start the path is empty and there is no side to check.
  if (!location.path.empty() && !r->OpenFrom(location.path.back(), location.position)) return false;
  if (r->transform()->childCount() == 0 || isDestination) return true;
  const DungeonEvent* ev = EventOfRoom(r);
  return ev && ev->passable;
}

void DungeonPlayer::FindReachableEvents() {
  const engine::Vec2 from = XY(transform()->position());
  std::vector<engine::Vec2> path;
  for (DungeonEvent* ev : engine::World::FindObjectsOfType<DungeonEvent>()) {
    const engine::Transform* roomT = ev->transform()->parent();
    if (!roomT) continue;
    // The animator shows reachability: it runs on events the token can walk to and is switched off
    // on the others.
    const bool reachable =
        PathFinding::FindPath(from, XY(roomT->position()), AcceptableSpace, path);
    if (auto* a = ev->gameObject()->GetComponentInChildren<engine::Animator>(true))
      a->SetEnabled(reachable);
  }
}

// Plans from the centre of the nearest room instead of the token's own position, so a new goal can
// be chosen while the token is between two rooms. False with an empty path when no room is found.
bool DungeonPlayer::PathFromNearestRoom(float x, float y, std::vector<engine::Vec2>& path) const {
  path.clear();
  const DungeonRoom* nearest = FindClosestRoom();
  if (!nearest) return false;
  return PathFinding::FindPath(XY(nearest->transform()->position()), {x, y}, AcceptableSpace, path);
}

// The entry point for a chosen room. All checks come before the first change to the walk, so a
// refused move leaves a walk in progress running. Some refusals are explained with a pop-up,
// others, such as `locked`, return silently.
void DungeonPlayer::MoveTo(float x, float y, DungeonRoom* destination) {
  if (GameManager* gm = GameManager::Instance.Get()) gm->HideSellButton();
  if (EnergyEmitter::AnyCreatorOutsideGrid()) {
    Refuse(LanguageManager::TextOf(kTextGmCR81));
    return;
  }
  if (RunTypeManager::CheckForRunProperty(RunType::RunProperty::Type::mustKeep))
    for (ItemMovement* im : engine::World::FindObjectsOfType<ItemMovement>())
      if (!im->inGrid && RunTypeManager::CheckIfAssignedItemIsInProperty(
                             RunType::RunProperty::Type::mustKeep, im->gameObject())) {
        const Item2* item = im->gameObject()->GetComponent<Item2>();
        Refuse(LanguageManager::TextOf(kTextGm44) + " " +
               LanguageManager::TextOf(item ? item->displayName : im->gameObject()->name()));
        return;
      }
  if (locked) return;
  // Taken here, before FinishLimitedItemSelection or MoveToClosestRoom can run, and used further
  // down.
  const bool blocked = InABlockedroom();
  if (auto puzzle = RunTypeManager::CheckForRunProperty(RunType::RunProperty::Type::puzzleMode))
    if (ItemMovementManager* manager = ItemMovementManager::Find();
        manager && !manager->CheckAllForValidPlacementBool(*puzzle)) {
      Refuse(LanguageManager::TextOf(kTextGm45));
      return;
    }
  const GameFlowManager* flow =
      gameFlowManager ? gameFlowManager.Get() : engine::World::FindObjectOfType<GameFlowManager>();
  if (flow && flow->battlePhase != GameFlowManager::BattlePhase::outOfBattle) {
    Refuse(LanguageManager::TextOf(kTextGm37));
    return;
  }
  GameManager* gm = GameManager::Instance.Get();
  // A pending limited selection is ended by the move itself. On this path neither an unfinished
  // random event nor walking out of a blocked room holds the player back.
  if (gm && gm->limitedItemReorganize) {
    gm->FinishLimitedItemSelection();
  } else {
    if (RandomEventMaster::OpenUnfinished()) {
      Refuse(LanguageManager::TextOf(kTextGm38));
      return;
    }
    // While the token is passing a room it may not walk through, a change of goal is ignored.
    if (blocked && isMoving) return;
  }
  std::vector<engine::Vec2> path;
  if (!PathFromNearestRoom(x, y, path)) {
    // During a walk an unreachable goal is ignored and the walk goes on. A standing token is first
    // put back on its room and then shakes.
    if (isMoving) return;
    MoveToClosestRoom();
    Refuse(LanguageManager::TextOf(kTextGm39));
    return;
  }
  // Choosing the current destination again must not restart the walk or, in an iron-man run, touch
  // the save.
  if (destination == room.Get()) return;
  room = destination;
  // An iron-man run can't be taken back: leaving a room loses the save it could be resumed from.
  if (const Singleton* settings = Singleton::Instance(); settings && settings->ironMan)
    SaveManager::DeleteSave(settings->saveNumber);
  if (gm && gm->rotateButton) gm->rotateButton->SetActive(false);
  // Ends the earlier walk, so that two routines never move the token at once. `isMoving` stays
  // true if that walk was under way, and MoveToRoom relies on this to tell a redirected token from
  // a standing one.
  StopAllRoutines();
  StartRoutine(MoveToRoom(x, y, false));
}

// Closes the room being left before the token sets out. `dungeonEvent` still refers to that room's
// event here, since StartEvent replaces it only on arrival.
void DungeonPlayer::PrepareWalk() {
  if (auto* store = engine::World::FindObjectOfType<Store>()) store->GoodBye();
  if (auto* npc = engine::World::FindObjectOfType<EventNPC>()) npc->GoodBye();
  if (auto* flow = engine::World::FindObjectOfType<GameFlowManager>()) flow->DoAllSavedDestroys();
  for (engine::GameObject* g : engine::World::FindGameObjectsWithTag("InteractiveVisualClickMe"))
    engine::Destroy(g);
  for (Chest* c : engine::World::FindObjectsOfType<Chest>()) c->isOpen = true;
  for (Store* s : engine::World::FindObjectsOfType<Store>()) s->isOpen = true;
  for (Door* d : engine::World::FindObjectsOfType<Door>()) d->isOpen = true;
  // The side view's scrolling background carries the figures of the room left behind out of
  // sight; a scene without one would leave them piled where the next room's figures stand,
  // taking the taps meant for those, so there they go now.
  if (!engine::World::FindObjectOfType<BackgroundController>())
    for (engine::GameObject* g : engine::World::FindGameObjectsWithTag("InteractiveVisual"))
      if (!g->GetComponent<Enemy>()) engine::Destroy(g);
  for (Item2* item : engine::World::FindObjectsOfType<Item2>()) item->isOwned = true;
  // The deck's carvings are owned too, the hidden ones among them.
  if (Tote* tote = Tote::Find())
    for (const engine::Ref<engine::GameObject>& card : tote->GetAllCards())
      if (Item2* item = card ? card->GetComponent<Item2>() : nullptr) item->isOwned = true;
  // Must run before StartEvent picks the next event, or the finished one would stay on the map.
  DeleteEventOnMap();
  if (!playerScript) playerScript = engine::World::FindObjectOfType<Player>();
  if (playerScript && playerScript->stats) playerScript->stats->ClampHealth();
  if (GameManager* gm = GameManager::Instance.Get()) gm->RemoveItemsOutsideGrid();
}

// Walks the token to a world position and runs the arrival. With `simple` the path is not needed:
// the token goes to the nearest room's centre and from there straight to the goal, so the walk
// cannot be refused.
engine::Routine DungeonPlayer::MoveToRoom(float x, float y, bool simple) {
  if (GameManager* gm = GameManager::Instance.Get()) {
    gm->OnMoveToRoom();
    gm->StartNewRoom();
  }
  if (!playerScript) playerScript = engine::World::FindObjectOfType<Player>();
  std::vector<engine::Vec2> waypoints;
  const bool found = PathFromNearestRoom(x, y, waypoints);
  if (simple) {
    const DungeonRoom* nearest = FindClosestRoom();
    waypoints = {nearest ? XY(nearest->transform()->position()) : XY(transform()->position())};
  } else if (!found) {
    // Remembered because a token caught between rooms cannot just stop there: it walks on to the
    // nearest room, and the nested call runs the arrival. A token that was standing stays where it
    // is.
    const bool wasMoving = isMoving;
    MoveToClosestRoom();
    PlaySound(kCantMoveSound);
    if (animator) animator->Play(kShakeState);
    if (!wasMoving) co_return;
    const DungeonRoom* nearest = FindClosestRoom();
    if (!nearest) co_return;
    const engine::Vec3 n = nearest->transform()->position();
    co_await MoveToRoom(n.x, n.y, false);
    co_return;
  }
  PrepareWalk();
  // The token waits here after the clearing; for one that was standing, `isMoving` turns true only
  // afterwards.
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};

  SetBackgroundRunning(true);
  PlayFigure(kRunState);
  PlaySound(kMoveSound);
  SetTravelling(true);
  isMoving = true;
  // The goal is added as the last waypoint in both cases. If the path already ends there, the
  // repeated target is within kArrived and passes without a frame of walking.
  waypoints.push_back({x, y});
  engine::Transform* parent = transform()->parent();
  std::vector<engine::Vec3> targets;
  for (engine::Vec2 w : waypoints) {
    const engine::Vec3 world{w.x, w.y, 0};
    // Targets are kept in the parent's space, as the token's local position is, so the walk stays
    // right even if the map itself is moved meanwhile.
    engine::Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    local.z = 0;
    targets.push_back(local);
  }
  float stepTimer = kFirstStep, soundTimer = kFirstSound;
  // A step a shambler planned before the token set out is dropped.
  for (DungeonShambler* s : engine::World::FindObjectsOfType<DungeonShambler>()) {
    const engine::Vec3 at = s->transform()->position();
    s->destination = {at.x, at.y};
  }

  for (size_t i = 0; i < targets.size(); ++i) {
    // Overwritten at the start of each leg, so after the walk it holds the point where the last
    // leg began. FindWay leads back there.
    lastSpace = XY(transform()->localPosition());
    if (i + 1 == targets.size())
      if (GameManager* gm = GameManager::Instance.Get()) gm->DespawnAllDungeonVisuals();
    engine::Vec3 target = targets[i];
    // Taking over the token's own depth lets the final SetLocalPosition use the target as it is.
    target.z = transform()->localPosition().z;
    while (PlaneDistance(transform()->localPosition(), target) > kArrived) {
      const float dt = engine::Time::deltaTime();
      const engine::Vec3 at = transform()->localPosition();
      const engine::Vec2 to = XY(target) - XY(at);
      const float length = to.Length(), travel = speedOfMovement * dt;
      // The step is cut off at the target, so a long frame cannot overshoot it. With a travel of
      // 0.1 and 0.25 left, the token covers 0.4 of the way; with 0.05 left it lands on the target.
      // The loop condition keeps `length` above 0.01, so the division never meets zero.
      const engine::Vec2 moved = length <= travel ? XY(target) : XY(at) + to * (travel / length);
      stepTimer -= dt;
      soundTimer -= dt;
      if (soundTimer <= 0) {
        if (SoundManager* sound = SoundManager::main())
          sound->PlaySFXPitched(kFootstepSound, engine::Random::Range(0.85f, 1.15f));
        soundTimer = kSound;
      }
      if (stepTimer <= 0) {
        stepTimer = kStep;
        // Laid before the token is moved, so the print marks the place it is leaving.
        LayFootprint(target);
      }
      transform()->SetLocalPosition({moved.x, moved.y, at.z});
      co_await engine::NextFrame{};
    }
    transform()->SetLocalPosition(target);
  }
  // Has to be cleared before MoveToClosestRoom, which returns at once while it is set.
  isMoving = false;
  SetTravelling(false);
  MoveToClosestRoom();
  Arrive();
}

// Leaves a print turned towards the target, with a little random scatter across the direction of
// travel. Down is tested first, so a slanting step down counts as down. From (2, 2) to (3, 1.995)
// the drop of 0.005 is below the margin, so it counts as right and the rotation is drawn between
// -100 and -80.
void DungeonPlayer::LayFootprint(engine::Vec3 target) {
  if (!footStepPrefab) return;
  const engine::Vec3 at = transform()->localPosition();
  float rotation = 0;
  engine::Vec3 scatter{0, 0, 0};
  if (target.y < at.y - kArrived) {  // walking down
    rotation = static_cast<float>(engine::Random::Range(170, 190));
    scatter.x = engine::Random::Range(-0.1f, 0.1f);
  } else if (target.x < at.x - kArrived) {  // walking left
    rotation = static_cast<float>(engine::Random::Range(80, 100));
    scatter.y = engine::Random::Range(-0.1f, 0.1f);
  } else if (target.x > at.x + kArrived) {  // walking right
    rotation = static_cast<float>(engine::Random::Range(-100, -80));
    scatter.y = engine::Random::Range(-0.1f, 0.1f);
  } else {  // walking up
    scatter.x = engine::Random::Range(-0.1f, 0.12f);
  }
  engine::GameObject* print =
      engine::Instantiate(*footStepPrefab, std::nullopt, std::nullopt, transform()->parent());
  if (!print) return;
  // Placed in world space, one unit from the token in depth.
  print->transform()->SetPosition(transform()->position() + engine::Vec3{0, 0, 1} + scatter);
  print->transform()->SetRotation(rotation);
  // This print keeps the prefab's own picture; so do later ones when the character has no footstep
  // sprite.
  if (!playerScript) {
    playerScript = engine::World::FindObjectOfType<Player>();  // for the next footprint
    return;
  }
  if (const Character* character = playerScript->chosenCharacter.get())
    if (character->footstepSprite)
      if (auto* sprite = print->GetComponent<engine::SpriteRenderer>())
        sprite->sprite = character->footstepSprite;
}

// `room` is null after FindWay, and then no event starts. In a room with children the background
// is left running here, because WalkIntoEvent stops it shortly after; in an empty room the figure
// reads the map and the background stops at once.
void DungeonPlayer::Arrive() {
  if (room)
    StartEvent();
  else
    FindReachableEvents();
  if (GameManager* gm = GameManager::Instance.Get()) gm->SetAllSpritesToLayer0();
  if (room && room->transform()->childCount() > 0) {
    PlayFigure(kIdleState);
  } else {
    PlayFigure(kReadMapState);
    SetBackgroundRunning(false);
  }
}

void DungeonPlayer::StartEvent() {
  // Cleared first, so that a room without an event cannot play the previous room's event again.
  dungeonEvent = nullptr;
  if (room)
    for (engine::Transform* child : room->transform()->children())
      if (auto* ev = child->gameObject()->GetComponent<DungeonEvent>()) {
        dungeonEvent = ev;
        break;
      }
  if (dungeonEvent) {
    if (GameManager* gm = GameManager::Instance.Get())
      gm->OnStarDungeonEvent(static_cast<int32_t>(dungeonEvent->dungeonEventType));
    dungeonEvent->Play();
  }
  // Started even without an event, since this routine also stops the background.
  StartRoutine(WalkIntoEvent());
}

engine::Routine DungeonPlayer::WalkIntoEvent() {
  co_await engine::WaitSeconds{0.1f};
  SetBackgroundRunning(false);
  if (EventVisualsToFind()) {
    // The figure scrolls with the event's figures (the background is not running); a figure the
    // scroll does not carry, or no background, ends the walk instead of waiting for ever.
    for (;;) {
      // Looked up again each frame, so the loop ends if the background or the figure disappears
      // during the wait.
      auto* background = engine::World::FindObjectOfType<BackgroundController>();
      const Player* figure = ThePlayer();
      if (!background || !figure) break;
      const float before = figure->transform()->position().x;
      // Scrolling moves the figure left: at -3.4 it goes on, at -3.5 or less the figure is in
      // place.
      if (before <= kFigureInPlace) break;
      background->ScrollBackground(kEventScrollSpeed);
      if (figure->transform()->position().x >= before) {
        engine::Log::Warn("DungeonPlayer: the side view does not carry the player figure");
        break;
      }
      co_await engine::NextFrame{};
    }
  }
  if (dungeonEvent && dungeonEvent->dungeonEventType == DungeonEvent::DungeonEventType::Exit)
    if (Door* door = engine::World::FindObjectOfType<Door>()) door->StartMoveToDoor();
}

// Shows the map and walks the token back to the space it came from.
engine::Routine DungeonPlayer::FindWay() {
  SetTravelling(true);
  co_await engine::WaitSeconds{1.0f};
  SetTravelling(false);
  if (GameManager* gm = GameManager::Instance.Get()) gm->ShowMap();
  SetTravelling(true);
  // Set before the wait, so that MoveToClosestRoom leaves the token alone until the walk begins.
  isMoving = true;
  co_await engine::WaitSeconds{0.6f};
  co_await engine::NextFixedStep{};
  // With no destination, Arrive starts no event and marks the reachable ones instead. It also lets
  // MoveTo accept the room just left, which would otherwise count as the current destination.
  room = nullptr;
  engine::Transform* parent = transform()->parent();
  // `lastSpace` is in the parent's space, while MoveToRoom expects world coordinates.
  const engine::Vec3 local{lastSpace.x, lastSpace.y, 0};
  const engine::Vec3 back = parent ? parent->TransformPoint(local) : local;
  co_await MoveToRoom(back.x, back.y, true);
  co_await engine::WaitSeconds{0.6f};
  SetTravelling(false);
}

// Decides whether the event of the room being left disappears. Fights go in any case; chests,
// chance events, healers and AD events go only once finished, so a chest left unfinished is still
// there on the next visit.
void DungeonPlayer::DeleteEventOnMap() {
  if (!dungeonEvent) return;
  using Type = DungeonEvent::DungeonEventType;
  bool remove = false;
  switch (dungeonEvent->dungeonEventType) {
    case Type::Enemy:
    case Type::Elite:
      remove = true;
      break;
    case Type::Chest:
    case Type::Chance:
    case Type::Healer:
    case Type::AD:
      remove = dungeonEvent->IsFinished();
      break;
    default:
      break;  // stores, locked doors, exits and the rest stay on the map
  }
  if (!remove) return;
  engine::Destroy(dungeonEvent->gameObject());
  // Cleared so that a later call does not work on the destroyed event.
  dungeonEvent = nullptr;
}

void DungeonPlayer::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "speedOfMovement", speedOfMovement);
  engine::Field(v, "room", room, engine::kNoTemplate);
  // A running walk is not stored here, so its flag is kept out of saves, whereas `room`,
  // `dungeonEvent` and `lastSpace` are not marked that way.
  engine::Field(v, "isMoving", isMoving, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "cardPrefab", cardPrefab);
  engine::Field(v, "locked", locked, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "footStepPrefab", footStepPrefab);
  engine::Field(v, "dungeonEvent", dungeonEvent, engine::kNoTemplate);
  engine::Field(v, "lastSpace", lastSpace, engine::kNoTemplate);
}

}  // namespace game
