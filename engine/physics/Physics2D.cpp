/*
 * Answers point, box, ray and box-cast queries against the box colliders of the current physics
 * world. Each public query checks its numbers, then pairs a producer, which syncs the world and
 * passes on matching colliders, with a collector that picks the first or sorts them all. Producers
 * take a broad set of candidates from the world, test the exact geometry, and read activity and
 * layer live. Overlaps are ordered by creation and casts by distance, then creation, so results
 * don't depend on the order in which candidates are visited.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using Entry = PhysicsWorld::Entry;

// Every producer gets its world here, so no query reads boxes before Sync has run. The argument
// checks come earlier: a query with a non-finite number returns empty even when no engine runs.
PhysicsWorld& SyncedWorld() {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) throw std::logic_error("Physics2D query without a running Engine");
  w->Sync();
  return *w;
}

// The live part of the filter: everything that isn't geometry is read now, never cached.
bool Selected(const Entry& e, int mask) {
  const BoxCollider2D* c = e.collider;
  // Layer 3 passes when bit 3 of the mask is set, as in mask 8.
  return c->isActiveAndEnabled() && LayerMask(mask).Contains(c->gameObject()->layer());
}

bool AllFinite(const char* query, std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) {
      Log::Error(std::string("Physics2D.") + query +
                 ": a position, size, angle or direction is not a finite number; nothing found");
      return false;
    }
  return true;
}

// NaN is refused; a negative distance is a cast that doesn't travel.
bool CastDistance(const char* query, float& distance) {
  // Infinity is let through as an unlimited cast, which is why the distance is not among the
  // values given to AllFinite.
  if (std::isnan(distance)) {
    Log::Error(std::string("Physics2D.") + query + ": the distance is not a number; nothing found");
    return false;
  }
  if (distance < 0) distance = 0;
  return true;
}

// Compares creation indices rather than addresses, which could differ from run to run.
bool Earlier(const BoxCollider2D* a, const BoxCollider2D* b) {
  return a->CreationIndex() < b->CreationIndex();
}

struct Hit {
  BoxCollider2D* collider;
  Vec2 point, normal;
  float distance;
};

// Boxes hit at the same distance, such as several overlapping the start at 0, fall back to
// creation order, so the winner of a tie is fixed.
bool Nearer(const Hit& a, const Hit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return Earlier(a.collider, b.collider);
}

RaycastHit2D ToResult(const Hit& h, float maxDistance) {
  RaycastHit2D r;
  r.collider = h.collider;
  r.point = h.point;
  r.normal = h.normal;
  r.distance = h.distance;
  // A hit at 5 on a cast of 20 gives 0.25. Infinite casts have no meaningful share and a cast of
  // length 0 would divide 0 by 0, so both report 0.
  r.fraction = std::isfinite(maxDistance) && maxDistance > 0 ? h.distance / maxDistance : 0;
  return r;
}

Rect Grown(const Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Narrows travel t in [lo, hi] of origin + dir * t to the part inside a rectangle.
bool ClipToRect(Vec2 origin, Vec2 dir, const Rect& r, float& lo, float& hi) {
  const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
  const float mn[2] = {r.x, r.y}, mx[2] = {r.x + r.width, r.y + r.height};
  for (int i = 0; i < 2; ++i) {
    // No travel along this axis: the origin is between the two sides for the whole cast or never.
    // Dividing here could give 0 / 0 on a side.
    if (d[i] == 0) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    // Travel to each side, swapped when moving backwards: from x = 0 with direction -1, sides at
    // -5 and -2 give 5 and 2, so the span is 2 to 5.
    float ta = (mn[i] - o[i]) / d[i], tb = (mx[i] - o[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    lo = std::max(lo, ta);
    hi = std::min(hi, tb);
  }
  // Equal ends count, since a touch at a single point is still a hit.
  return lo <= hi;
}

// The stretch of travel worth looking at: up to `distance`, and only while the moving shape
// (`reach` around the origin) can still meet the bounds of all colliders. Infinite casts end
// there too.
bool TravelWithinWorld(PhysicsWorld& w, Vec2 origin, Vec2 dir, float distance, Vec2 reach,
                       float& lo, float& hi) {
  if (!w.hasColliders()) return false;
  const Rect& b = w.worldBounds();
  // Grows with the size and position of the world, because float rounding does, so that a box on
  // the very edge isn't clipped away. Bounds of 100 by 100 at the origin give 0.001 + 0.002 =
  // 0.003.
  float pad = 1e-3f + 1e-5f * (std::abs(b.x) + std::abs(b.y) + b.width + b.height);
  Rect area{b.x - reach.x, b.y - reach.y, b.width + 2 * reach.x, b.height + 2 * reach.y};
  lo = 0;
  hi = distance;
  return ClipToRect(origin, dir, Grown(area, pad), lo, hi);
}

template <class Sink>
void PointHits(Vec2 point, int mask, Sink&& sink) {
  PhysicsWorld& w = SyncedWorld();
  // A rectangle of no size asks for the boxes near the point; Contains then decides exactly.
  w.ForEachCandidate(Rect{point.x, point.y, 0, 0}, [&](Entry& e) {
    if (e.box.Contains(point) && Selected(e, mask)) sink(e.collider);
  });
}

// In creation order already: the world answers boxes sorted.
template <class Sink>
void BoxHits(const OrientedBox& box, int mask, Sink&& sink) {
  PhysicsWorld& w = SyncedWorld();
  for (uint32_t slot : w.OverlappingBox(box)) {
    const Entry& e = w.entry(slot);
    // The world has already done the overlap test, so only the live filter is left. A sink
    // returning false ends the search.
    if (Selected(e, mask) && !sink(e.collider)) return;
  }
}

// Passes on each selected box the ray enters, in no promised order; the collectors do the
// ordering.
template <class Sink>
void RayHits(Vec2 origin, Vec2 dir, float distance, int mask, Sink&& sink) {
  PhysicsWorld& w = SyncedWorld();
  // Without a direction nothing clips the travel, and an infinite distance times 0 would make the
  // segment's end NaN.
  if (dir == Vec2{}) distance = 0;
  float lo, hi;
  if (!TravelWithinWorld(w, origin, dir, distance, {}, lo, hi)) return;
  // Only the clipped stretch is searched, but the exact test below starts from the true origin, so
  // distances need no correction.
  w.ForEachCandidateOnSegment(origin + dir * lo, origin + dir * hi, [&](Entry& e) {
    float t;
    Vec2 n;
    if (!e.box.Raycast(origin, dir, distance, t, n) || !Selected(e, mask)) return;
    sink(Hit{e.collider, t == 0 ? origin : origin + dir * t, n, t});
  });
}

template <class Sink>
void SweepHits(const OrientedBox& box, Vec2 dir, float distance, int mask, Sink&& sink) {
  PhysicsWorld& w = SyncedWorld();
  if (dir == Vec2{}) distance = 0;
  Rect start = box.Bounds();
  // Half the extents of the turned box's bounds, which stay the same along the way because the box
  // doesn't rotate as it moves.
  Vec2 reach{start.width * 0.5f, start.height * 0.5f};
  float lo, hi;
  if (!TravelWithinWorld(w, box.center, dir, distance, reach, lo, hi)) return;
  Rect a{start.x + dir.x * lo, start.y + dir.y * lo, start.width, start.height};
  Rect b{start.x + dir.x * hi, start.y + dir.y * hi, start.width, start.height};
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  // One rectangle around the first and last bounds: a 1 by 1 box going from x = 0 to x = 4 gives a
  // width of 5. On a diagonal it also takes in boxes off the path, which Sweep rejects.
  Rect swept{x0, y0, std::max(a.x, b.x) + start.width - x0, std::max(a.y, b.y) + start.height - y0};
  w.ForEachCandidate(swept, [&](Entry& e) {
    OrientedBox::SweepHit h;
    if (!box.Sweep(e.box, dir, distance, h) || !Selected(e, mask)) return;
    sink(Hit{e.collider, h.point, h.normal, h.distance});
  });
}

// Runs the query with a sink that gathers every collider, then sorts, as candidates may come in
// any order.
template <class Query>
std::vector<BoxCollider2D*> CollectInCreationOrder(Query&& query) {
  std::vector<BoxCollider2D*> out;
  query([&](BoxCollider2D* c) { out.push_back(c); });
  std::sort(out.begin(), out.end(), Earlier);
  return out;
}

// Keeps the earliest collider seen so far, so it has to visit every match but needs no list.
template <class Query>
BoxCollider2D* FirstInCreationOrder(Query&& query) {
  BoxCollider2D* best = nullptr;
  query([&](BoxCollider2D* c) {
    if (!best || Earlier(c, best)) best = c;
  });
  return best;
}

template <class Query>
std::vector<RaycastHit2D> CollectNearestFirst(float distance, Query&& query) {
  std::vector<Hit> hits;
  query([&](const Hit& h) { hits.push_back(h); });
  std::sort(hits.begin(), hits.end(), Nearer);
  std::vector<RaycastHit2D> out;
  // Hits stay in the small internal form until sorted, and become results with a fraction of the
  // full distance afterwards.
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(ToResult(h, distance));
  return out;
}

template <class Query>
RaycastHit2D Nearest(float distance, Query&& query) {
  // A null collider means nothing has been hit yet, and still does after the query, when an empty
  // result is returned.
  Hit best{};
  query([&](const Hit& h) {
    if (!best.collider || Nearer(h, best)) best = h;
  });
  return best.collider ? ToResult(best, distance) : RaycastHit2D{};
}

}  // namespace

BoxCollider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  if (!AllFinite("OverlapPoint", {point.x, point.y})) return nullptr;
  // The collector supplies the sink and this lambda binds the query's arguments, so the same
  // producer serves the single and the "All" form.
  return FirstInCreationOrder([&](auto&& sink) { PointHits(point, layerMask, sink); });
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  if (!AllFinite("OverlapPointAll", {point.x, point.y})) return {};
  return CollectInCreationOrder([&](auto&& sink) { PointHits(point, layerMask, sink); });
}

BoxCollider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, int layerMask) {
  if (!AllFinite("OverlapBox", {center.x, center.y, size.x, size.y, angle})) return nullptr;
  OrientedBox box = OrientedBox::FromAngle(center, size, angle);
  BoxCollider2D* first = nullptr;
  BoxHits(box, layerMask, [&](BoxCollider2D* c) {
    first = c;
    // Boxes arrive in creation order, so the first one selected is the answer and the search can
    // stop.
    return false;
  });
  return first;
}

std::vector<BoxCollider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                     int layerMask) {
  if (!AllFinite("OverlapBoxAll", {center.x, center.y, size.x, size.y, angle})) return {};
  OrientedBox box = OrientedBox::FromAngle(center, size, angle);
  std::vector<BoxCollider2D*> out;
  BoxHits(box, layerMask, [&](BoxCollider2D* c) {
    out.push_back(c);
    return true;
  });
  return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  if (!AllFinite("Raycast", {origin.x, origin.y, direction.x, direction.y}) ||
      !CastDistance("Raycast", distance))
    return {};
  // The geometry tests need a unit direction, and it makes distances world units: direction (3, 4)
  // with distance 10 becomes (0.6, 0.8) and travels 10, not 50.
  Vec2 dir = direction.Normalized();
  return Nearest(distance, [&](auto&& sink) { RayHits(origin, dir, distance, layerMask, sink); });
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) {
  if (!AllFinite("RaycastAll", {origin.x, origin.y, direction.x, direction.y}) ||
      !CastDistance("RaycastAll", distance))
    return {};
  Vec2 dir = direction.Normalized();
  // CastDistance has already raised a negative distance to 0, so the search and the fractions use
  // the same length.
  return CollectNearestFirst(distance,
                             [&](auto&& sink) { RayHits(origin, dir, distance, layerMask, sink); });
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                int layerMask) {
  if (!AllFinite("BoxCast",
                 {origin.x, origin.y, size.x, size.y, angle, direction.x, direction.y}) ||
      !CastDistance("BoxCast", distance))
    return {};
  // The angle turns the box once, before the cast; the direction is in world space and isn't
  // turned with it.
  OrientedBox box = OrientedBox::FromAngle(origin, size, angle);
  Vec2 dir = direction.Normalized();
  return Nearest(distance, [&](auto&& sink) { SweepHits(box, dir, distance, layerMask, sink); });
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance, int layerMask) {
  if (!AllFinite("BoxCastAll",
                 {origin.x, origin.y, size.x, size.y, angle, direction.x, direction.y}) ||
      !CastDistance("BoxCastAll", distance))
    return {};
  OrientedBox box = OrientedBox::FromAngle(origin, size, angle);
  Vec2 dir = direction.Normalized();
  // Boxes overlapping the start come first, with distance and fraction 0, in creation order among
  // themselves.
  return CollectNearestFirst(distance,
                             [&](auto&& sink) { SweepHits(box, dir, distance, layerMask, sink); });
}

}  // namespace engine
