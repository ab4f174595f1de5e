/*
 * Moves a map figure towards the token, one cell per planned step. SetPath searches the grid and
 * leaves the next cell in `destination`, Move walks there over several frames, and SetNewRoom
 * hangs the figure under the room it reached. They share `destination` and `active`, so a step has
 * to be planned before Move is started.
 */
#include "dungeon/DungeonShambler.h"

#include "dungeon/DungeonPlayer.h"
#include "dungeon/DungeonRoom.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

PD_REGISTER_COMPONENT(DungeonShambler) {}

namespace {

constexpr float kArrived = 0.01f;

engine::Vec2 XY(engine::Vec3 p) { return {p.x, p.y}; }

}  // namespace

void DungeonShambler::OnFirstFrame() {
  dungeonPlayer = engine::World::FindObjectOfType<DungeonPlayer>();
  if (dungeonPlayer) currentSpeed = dungeonPlayer->speedOfMovement;
  // SetPath begins by putting the figure on `destination`; without this the first plan would move
  // it to (0, 0).
  destination = XY(transform()->position());
}

bool DungeonShambler::AcceptableSpaceShambler(const PathFinding::Location& location, bool) {
  const DungeonRoom* room = DungeonRoom::GetRoom(location.position);
  if (!room) return false;
  // The first cell of a search has no previous cell, so no opening is tested for it.
  if (!location.path.empty() && !room->OpenFrom(location.path.back(), location.position))
    return false;
  // Figures become children of their rooms in SetNewRoom, so this also bars rooms that another
  // figure has joined.
  return room->transform()->childCount() == 0;
}

void DungeonShambler::SetPath() {
  transform()->SetPosition({destination.x, destination.y, 0});
  start = destination;
  const bool found =
      dungeonPlayer && PathFinding::FindPath(start, XY(dungeonPlayer->transform()->position()),
                                             AcceptableSpaceShambler, outPath);
  if (!dungeonPlayer) outPath.clear();
  // outPath[0] is the shambler's own cell; the next entry is the step. With only its own cell the
  // token is next to it, and it stays.
  active = found && outPath.size() > 1;
  // With a path of (0, 0), (1, 0) and the token on (2, 0), the step goes to (1, 0).
  destination = active ? outPath[1] : XY(transform()->position());
}

engine::Routine DungeonShambler::Move() {
  if (!active) co_return;
  while ((XY(transform()->position()) - destination).Length() > kArrived) {
    const engine::Vec2 at = XY(transform()->position()), to = destination - at;
    const float distance = to.Length(), travel = currentSpeed * engine::Time::deltaTime();
    // At 4.8 units per second, a frame of 0.05 seconds covers 0.24 units; when less than that is
    // left, the figure lands on the cell instead of overshooting. The loop condition keeps
    // `distance` above zero for the division.
    const engine::Vec2 next = distance <= travel ? destination : at + to * (travel / distance);
    transform()->SetPosition({next.x, next.y, 0});
    co_await engine::NextFrame{};
  }
  transform()->SetPosition({destination.x, destination.y, 0});
  co_await engine::NextFixedStep{};
  SetNewRoom();
}

void DungeonShambler::SetNewRoom() {
  if (active) transform()->SetPosition({destination.x, destination.y, 0});
  const engine::Vec2 at = XY(transform()->position());
  for (engine::GameObject* g : PathFinding::GetObjectsAtVector(at.x, at.y))
    if (DungeonRoom* room = g->GetComponent<DungeonRoom>())
      transform()->SetParent(room->transform());
}

void DungeonShambler::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "start", start, engine::kNoTemplate);
  engine::Field(v, "destination", destination, engine::kNoTemplate);
  engine::Field(v, "active", active, engine::kNoTemplate);
  // Found again at the first frame, also after a reload.
  engine::Field(v, "currentSpeed", currentSpeed, engine::kRunTimeOnly);
  engine::Field(v, "dungeonPlayer", dungeonPlayer, engine::kRunTimeOnly);
  engine::Field(v, "outPath", outPath, engine::kNoTemplate);
}

}  // namespace game
