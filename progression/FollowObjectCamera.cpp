/*
 * Shifts its object so that a target stays within a box, then limits the result to the extent of a
 * tile map if one is set. The first frame records the box's offset from the object, which
 * RunCamera then relies on. The new position is built in a local copy and written once, with the
 * map limit applied last, so near the map's border it overrules the box. RotatePointAroundPivot is
 * a separate helper that this path doesn't use.
 */
#include "progression/FollowObjectCamera.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Grid.h"
#include "engine/render/Tilemap.h"

namespace game {

PD_REGISTER_COMPONENT(FollowObjectCamera) {}

namespace {

// Distance along one axis from [lo, hi] to v: 0 inside.
float Outside(float v, float lo, float hi) { return v < lo ? v - lo : (v > hi ? v - hi : 0); }

// Axis 0 is x, 1 is y and any other value z. A turn of 90 degrees about z takes (1, 0, 0) to (0,
// 1, 0).
engine::Vec3 Rotate(engine::Vec3 p, float degrees, int axis) {
  const float r = degrees * float(M_PI) / 180.0f, c = std::cos(r), s = std::sin(r);
  switch (axis) {
    case 0:
      return {p.x, c * p.y - s * p.z, s * p.y + c * p.z};
    case 1:
      return {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
    default:
      return {c * p.x - s * p.y, s * p.x + c * p.y, p.z};
  }
}

}  // namespace

engine::Vec3 FollowObjectCamera::RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot,
                                                        engine::Vec3 angles) {
  // Only the offset from the pivot is turned, so the pivot itself stays put: (2, 0, 0) about (1,
  // 0, 0) by 90 degrees of z gives (1, 1, 0). Turns about different axes don't commute, so the
  // order of the three calls matters.
  engine::Vec3 d = point - pivot;
  d = Rotate(d, angles.z, 2);
  d = Rotate(d, angles.x, 0);
  d = Rotate(d, angles.y, 1);
  return pivot + d;
}

void FollowObjectCamera::OnFirstFrame() {
  if (engine::GameObject* target = followObject.Get())
    boxPosition = target->transform()->position() - transform()->position();
}

void FollowObjectCamera::OnFrame() { RunCamera(); }

void FollowObjectCamera::RunCamera() {
  engine::GameObject* target = followObject.Get();
  if (!target) return;
  engine::Vec3 pos = transform()->position();
  const engine::Vec3 t = target->transform()->position();
  const engine::Vec3 centre = pos + boxPosition, half = flexibleSize * 0.5f;
  // Each axis is corrected on its own. With the box from -0.5 to 0.5 and the target at 2, the
  // object moves 1.5 and the box then ends at 2, right on the target.
  pos.x += Outside(t.x, centre.x - half.x, centre.x + half.x);
  pos.y += Outside(t.y, centre.y - half.y, centre.y + half.y);
  pos.z += Outside(t.z, centre.z - half.z, centre.z + half.z);

  engine::Tilemap* map = myMap.Get();
  engine::Camera* camera = gameCamera.Get();
  if (map && camera && !map->tiles().empty()) {
    const engine::Grid* grid = map->layoutGrid();
    const engine::Vec2 cell = grid ? grid->cellSize : engine::Vec2{1, 1};
    // Started inside out so that the first tile sets all four; the check for an empty map above
    // keeps these extremes from reaching the sums below.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const auto& tile : map->tiles()) {
      minX = std::min(minX, tile.x);
      minY = std::min(minY, tile.y);
      maxX = std::max(maxX, tile.x + 1);  // the bounds end after the last painted cell
      maxY = std::max(maxY, tile.y + 1);
    }
    const engine::Vec3 origin = map->transform()->position();
    const engine::Rect view = camera->WorldRect();
    // Only the size of the view is used, because its centre is what is being worked out here.
    const float halfW = view.width * 0.5f, halfH = view.height * 0.5f;
    auto fit = [](float v, float lo, float hi, float halfView) {
      // On a map from 0 to 20 with a half view of 5, v is held to 5..15; on one from 0 to 6 it
      // becomes 3. The size test also keeps std::clamp from getting a lower bound above its upper
      // one, which is undefined.
      return hi - lo > 2 * halfView ? std::clamp(v, lo + halfView, hi - halfView)
                                    : (lo + hi) * 0.5f;
    };
    pos.x = fit(pos.x, origin.x + cell.x * float(minX), origin.x + cell.x * float(maxX), halfW);
    pos.y = fit(pos.y, origin.y + cell.y * float(minY), origin.y + cell.y * float(maxY), halfH);
    // Fixed only when the map limit applies; otherwise z follows the box like the other axes.
    pos.z = -10;
  }
  transform()->SetPosition(pos);
}

void FollowObjectCamera::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "gameCamera", gameCamera);
  Field(v, "flexibleSize", flexibleSize);
  Field(v, "followObject", followObject);
  Field(v, "myMap", myMap);
  Field(v, "followInEditMode", followInEditMode);
  Field(v, "boxPosition", boxPosition);
}

}  // namespace game
