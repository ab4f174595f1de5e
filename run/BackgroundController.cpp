/*
 * Scrolls the side view's corridor each frame and dresses segments as they wrap around. While the
 * map travel sets `running`, OnFrame first brings the player's figure in from the left and after
 * that moves the segments and the other figures through ScrollBackground. A segment that wraps
 * passes through ChangeSprites, which takes the next picture for its ceiling, wall and floor from
 * three runs held across calls. The zone is read from the run director at each dressing, so a zone
 * change shows up segment by segment unless UpdateAllSprites redoes the lot.
 */
#include "run/BackgroundController.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "run/GameManager.h"

namespace game {

namespace {
// The corridor loops over 24 units; a segment left of -12 is off screen.
constexpr float kLoopLength = 24;
constexpr float kLeftEdge = -12;
// The figure runs into place at this speed before the corridor scrolls.
constexpr float kRunInSpeed = 5.2f;
// A cap for a long frame's step; the run-in itself ends once x is 0 or more.
constexpr float kRunInX = 3;

// Copies the child pointers first, so a loop over them doesn't depend on the live child list while
// it destroys pieces.
std::vector<engine::Transform*> Children(const engine::Transform* t) {
  std::vector<engine::Transform*> out;
  for (size_t i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i));
  return out;
}
}  // namespace

PD_REGISTER_COMPONENT(BackgroundController) {}

DungeonLevel* BackgroundController::Zone() {
  if (!gameManager_) gameManager_ = engine::World::FindObjectOfType<GameManager>();
  GameManager* gm = gameManager_.Get();
  return gm ? gm->dungeonLevel.get() : nullptr;
}

void BackgroundController::ShowSky(const DungeonLevel& zone) {
  if (Sky) Sky->sprite = zone.skySprite;
  lastZone_ = zone.zone;
}

void BackgroundController::OnFirstFrame() {
  if (const DungeonLevel* zone = Zone()) ShowSky(*zone);
}

void BackgroundController::OnFrame() {
  if (!running) return;
  if (engine::Transform* figure = playerTransform.Get(); figure && figure->localPosition().x < 0) {
    engine::Vec3 p = figure->localPosition();
    p.x = std::min(kRunInX, p.x + kRunInSpeed * engine::Time::deltaTime());
    figure->SetLocalPosition(p);
    return;
  }
  ScrollBackground(speed);
}

void BackgroundController::ScrollBackground(float v) {
  const float dx = -v * engine::Time::deltaTime();
  for (engine::Transform* segment : Children(transform())) {
    engine::Vec3 p = segment->localPosition();
    p.x += dx;
    segment->SetLocalPosition(p);
    // A segment at -12.1 returns at 11.9, which keeps its 0.1 overshoot and so the spacing to its
    // neighbours.
    if (p.x >= kLeftEdge) continue;
    if (segment->gameObject()->CompareTag("Scenery")) {
      engine::Destroy(segment->gameObject());
      continue;
    }
    p.x += kLoopLength;
    segment->SetLocalPosition(p);
    ChangeSprites(segment);
  }
  if (!visuals) return;
  for (engine::Transform* figure : Children(visuals.Get())) {
    if (running && figure == playerTransform.Get()) continue;
    figure->Translate({dx, 0, 0});
  }
}

void BackgroundController::Dress(Layer& layer, const std::vector<DungeonLevel::SpriteList>& runs,
                                 engine::Transform* child) {
  // A run of three pictures serves indexes 0 to 2; at 3 a new run is drawn.
  if (!layer.run || layer.next >= int32_t(layer.run->spritesThatMustSpawnInOrder.size())) {
    if (runs.empty()) return;
    layer.run = runs[size_t(engine::Random::Range(0, int(runs.size())))];
    layer.next = 0;
  }
  const auto& pictures = layer.run->spritesThatMustSpawnInOrder;
  if (layer.next >= int32_t(pictures.size())) return;
  if (child)
    if (auto* renderer = child->gameObject()->GetComponent<engine::SpriteRenderer>())
      renderer->sprite = pictures[size_t(layer.next)];
  // Counts on even when the child or its renderer is missing, so the layer's order doesn't depend
  // on it.
  ++layer.next;
}

void BackgroundController::ChangeSprites(engine::Transform* segment) {
  DungeonLevel* zone = Zone();
  if (!segment) return;
  if (segment->gameObject()->CompareTag("Scenery")) {
    engine::Destroy(segment->gameObject());
    return;
  }
  if (!zone) return;
  auto child = [segment](size_t i) {
    return i < segment->childCount() ? segment->GetChild(i) : nullptr;
  };
  Dress(top_, zone->stageSprites.ceilings, child(0));
  Dress(middle_, zone->stageSprites.walls, child(1));
  Dress(floor_, zone->stageSprites.floors, child(2));
  // The sky changes with the first segment dressed in a new zone.
  if (lastZone_ != zone->zone) ShowSky(*zone);
}

void BackgroundController::UpdateAllSprites() {
  top_ = middle_ = floor_ = Layer{};
  for (engine::Transform* segment : Children(transform())) ChangeSprites(segment);
}

void BackgroundController::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "speed", speed);
  engine::Field(v, "running", running);
  engine::Field(v, "playerTransform", playerTransform);
  engine::Field(v, "visuals", visuals);
  engine::Field(v, "Sky", Sky);
}

}  // namespace game
