#include "dungeon/Overworld_FollowPath.h"

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Grid.h"
#include "engine/render/Tilemap.h"

namespace game {

PD_REGISTER_COMPONENT(Overworld_FollowPath) {}

namespace {

// TODO(content not made yet): the walkers' animations come with an overworld scene. "move_up" is
// also the early-access notice's state (animations/EarlyAccess.controller), so the content check
// finds that name already; the walkers' own controller still waits for the overworld scene.
const engine::ContentName kMoveUp{engine::ContentKind::AnimatorState, "move_up"};
const engine::ContentName kMoveDown{engine::ContentKind::AnimatorState, "move_down",
                                    engine::ContentStatus::NotMadeYet};
const engine::ContentName kMoveLeft{engine::ContentKind::AnimatorState, "move_left",
                                    engine::ContentStatus::NotMadeYet};
const engine::ContentName kMoveRight{engine::ContentKind::AnimatorState, "move_right",
                                     engine::ContentStatus::NotMadeYet};

const std::vector<std::string> kEightDirections{"n", "s", "e", "w", "ne", "nw", "se", "sw"};

constexpr float kFarthest = 500;  // cells beyond this are never planned over
constexpr int32_t kPathCost = 1, kOffPathCost = 5, kRefused = -1;
constexpr float kTurnHeight = 0.25f;  // how far above or below a point must be to walk up or down
constexpr float kReached = 0.1f;

engine::Vec2 XY(engine::Vec3 p) { return {p.x, p.y}; }

engine::Vec2 Cell(engine::Vec2 p) {
  return {static_cast<float>(engine::RoundToEven(p.x)),
          static_cast<float>(engine::RoundToEven(p.y))};
}

}  // namespace

void Overworld_FollowPath::OnFirstFrame() { SetUp(); }

void Overworld_FollowPath::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  if (engine::GameObject* g = engine::World::FindWithTag("Overworld_Tilemap")) {
    tilemap = g->GetComponent<engine::Tilemap>();
    grid = g->GetComponentInParent<engine::Grid>();
  }
  if (!tilemap)
    engine::Log::Warn(
        "Overworld_FollowPath: no tile map tagged Overworld_Tilemap; every cell costs " +
        std::to_string(kOffPathCost));
  animator = gameObject()->GetComponent<engine::Animator>();
}

int32_t Overworld_FollowPath::Acceptable(const PathFinding::Location& location, bool) const {
  if ((location.position - XY(transform()->position())).Length() > kFarthest) return kRefused;
  if (engine::Physics2D::OverlapPoint(location.position)) return kRefused;
  if (!tilemap || !grid) return kOffPathCost;
  const engine::Tilemap::Tile* tile =
      tilemap->GetTile(grid->WorldToCell({location.position.x, location.position.y, 0}));
  return tile && tile->name.find("path") != std::string::npos ? kPathCost : kOffPathCost;
}

void Overworld_FollowPath::FindNewPath(engine::Vec2 dest) {
  SetUp();
  const engine::Vec2 start = Cell(XY(transform()->position())), end = Cell(dest);
  std::vector<engine::Vec2> path;
  const bool found = PathFinding::FindPathRanked(
      start, end,
      [this](const PathFinding::Location& l, bool isDest) { return Acceptable(l, isDest); }, path,
      kEightDirections);
  if (!found) return;
  // The search gives the start and the cells before the end: walk from the second to the end.
  path.push_back(end);
  path.erase(path.begin());
  SetNewPath(std::move(path));
}

void Overworld_FollowPath::SetNewPath(std::vector<engine::Vec2> newPath) {
  paths = std::move(newPath);
  if (!paths.empty()) SetAnimation(paths.front());
}

void Overworld_FollowPath::SetAnimation(engine::Vec2 dest) {
  if (!animator) return;
  const engine::Vec3 at = transform()->position();
  if (dest.y > at.y + kTurnHeight)
    animator->Play(kMoveUp);
  else if (dest.y < at.y - kTurnHeight)
    animator->Play(kMoveDown);
  else if (dest.x < at.x)
    animator->Play(kMoveLeft);
  else if (dest.x > at.x)
    animator->Play(kMoveRight);
}

void Overworld_FollowPath::OnFrame() {
  if (paths.empty()) return;
  const engine::Vec3 at = transform()->position();
  const engine::Vec2 to = paths.front() - XY(at);
  const float distance = to.Length();
  if (distance > kReached) {
    const float travel = speed * engine::Time::deltaTime();
    const engine::Vec2 next =
        distance <= travel ? paths.front() : XY(at) + to * (travel / distance);
    transform()->SetPosition({next.x, next.y, 0});
    isMoving = true;
    return;
  }
  // Not snapped onto the point: the walk goes on from wherever the figure stands.
  isMoving = false;
  paths.erase(paths.begin());
  if (!paths.empty()) SetAnimation(paths.front());
}

void Overworld_FollowPath::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "paths", paths, engine::kNoTemplate);
  engine::Field(v, "speed", speed);
  engine::Field(v, "isMoving", isMoving, engine::kRunTimeOnly);
  engine::Field(v, "animator", animator);
  engine::Field(v, "tilemap", tilemap);
  engine::Field(v, "grid", grid);
}

}  // namespace game
