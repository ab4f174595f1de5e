// The engine system that keeps the colliders' spatial hash and steps the rigid bodies.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/SpatialHash.h"

namespace engine {

class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;
class Transform;

/// Every Engine makes one (it is registered as a system), and it dies with the Engine. Colliders
/// and bodies join it when constructed and leave when freed. The hash is brought up to date
/// lazily at the start of each query (Sync): nothing is done when no transform and no collider
/// shape changed since the last sync; otherwise only colliders whose transform's world version or
/// shape version moved are re-hashed. Activity, enabling, destruction and layers are not part of
/// the hash; queries check them live on every candidate, so none of them can go stale.
///
/// Box overlaps are remembered by their exact box (OverlappingBox): the game probes the same
/// cells many times over while nothing moves. The record is dropped whenever a sync finds a
/// collider's box changed, and when a collider joins or leaves; the live checks still run on
/// every answer.
///
/// In each fixed step it moves bodies: see Rigidbody2D; a body with a CircleCollider2D collides
/// with the box colliders (MoveCircle).
class PhysicsWorld final : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The world of the running engine, or null when no engine runs.
  static PhysicsWorld* Current();
  /// Unique per world for the life of the process.
  uint64_t id() const { return id_; }

  float cellSize() const { return hash_.cellSize(); }
  /// Changes the hash cell size (world units, default 1) and re-hashes everything at the next
  /// query. Refused with a logged error unless positive and finite.
  bool SetCellSize(float size);

  void FixedStep() override;

  // Membership, called by the components themselves.
  void AddCollider(BoxCollider2D* c);
  void RemoveCollider(BoxCollider2D* c);
  void MarkShapesChanged() { shapesChanged_ = true; }
  void AddBody(Rigidbody2D* b);
  void RemoveBody(Rigidbody2D* b);

  /// Moves a circle body by its velocity for `dt` seconds, colliding with the box colliders as
  /// CircleCollider2D describes, and tells its object's components of the contacts that began.
  void MoveCircle(Rigidbody2D& body, CircleCollider2D& circle, float dt);

  /// One collider as the queries see it: its world box as of the last sync.
  struct Entry {
    BoxCollider2D* collider = nullptr;  // null: a free slot
    const Transform* transform = nullptr;
    uint64_t transformVersion = 0;
    uint64_t shapeVersion = 0;
    bool hashed = false;  // false until the first sync after joining
    bool valid = false;   // a finite box, present in the hash
    OrientedBox box;
    Rect bounds;
    SpatialHash::CellRange cells;
    uint32_t seen = 0;  // query stamp, to visit each entry once per query
  };

  /// Brings the hash up to date with every transform and collider change made so far.
  void Sync();

  /// Calls visit(entry) once for each hashed entry whose cells meet `area` (a superset of the
  /// colliders inside it). Falls back to a plain scan when that is cheaper. Call Sync first.
  template <class F>
  void ForEachCandidate(const Rect& area, F&& visit);
  /// The same for the segment from `from` to `to`: the cells the segment crosses.
  template <class F>
  void ForEachCandidateOnSegment(Vec2 from, Vec2 to, F&& visit);
  /// The slots of the entries whose boxes overlap `box`, ordered by their colliders' creation, as
  /// of the last sync; the live checks are the caller's. Call Sync first. The list stays valid
  /// until the next sync, collider change or query.
  const std::vector<uint32_t>& OverlappingBox(const OrientedBox& box);
  Entry& entry(uint32_t slot) { return entries_[slot]; }
  /// Bounds of every hashed collider as of the last sync (an empty rectangle at the origin when
  /// there are none). Worked out on demand: only casts need it.
  const Rect& worldBounds();
  bool hasColliders() const { return liveColliders_ > 0; }

 private:
  /// Brings one entry up to date; true when its box (or whether it has one) changed.
  bool Rehash(Entry& e);
  void ForgetBoxAnswers();
  uint32_t NextStamp();
  template <class F>
  void VisitId(uint32_t id, uint32_t stamp, F& visit) {
    Entry& e = entries_[id];
    if (e.seen == stamp || !e.valid) return;
    e.seen = stamp;
    visit(e);
  }
  template <class F>
  void ScanAll(F& visit) {
    for (Entry& e : entries_)
      if (e.valid) visit(e);
  }

  uint64_t id_;
  SpatialHash hash_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  size_t liveColliders_ = 0;
  uint64_t syncedGlobalVersion_ = 0;
  bool shapesChanged_ = true;
  Rect worldBounds_;
  bool boundsStale_ = true;
  uint32_t stamp_ = 0;
  struct BoxKey {
    std::array<uint32_t, 8> bits;  // centre, axes and half size, bit for bit
    bool operator==(const BoxKey&) const = default;
  };
  struct BoxKeyHash {
    size_t operator()(const BoxKey& k) const noexcept;
  };
  static BoxKey KeyOf(const OrientedBox& box);
  // The answers in one open-addressed table, made at the first box query: a place is taken
  // while its stamp is the table's, so forgetting them all is one step. Kept at most half full.
  struct BoxAnswer {
    BoxKey key;
    uint32_t stamp = 0;
    std::vector<uint32_t> slots;
  };
  std::vector<BoxAnswer> boxAnswers_;
  uint32_t answerStamp_ = 1;
  size_t answersHeld_ = 0;
  std::vector<Rigidbody2D*> bodies_;  // creation order; null where a body left during a step
  bool stepping_ = false;
};

template <class F>
void PhysicsWorld::ForEachCandidate(const Rect& area, F&& visit) {
  SpatialHash::CellRange r = hash_.RangeOf(area);
  if (r.CellCount() > static_cast<int64_t>(liveColliders_)) {
    ScanAll(visit);
    return;
  }
  uint32_t stamp = NextStamp();
  hash_.ForEachInRange(r, [&](uint32_t id) { VisitId(id, stamp, visit); });
}

template <class F>
void PhysicsWorld::ForEachCandidateOnSegment(Vec2 from, Vec2 to, F&& visit) {
  // Column by column: in each column of cells the segment covers a span of rows; visiting that
  // span (padded by a hair against rounding) can't miss a cell the segment touches.
  float cs = hash_.cellSize();
  if (from.x > to.x) std::swap(from, to);
  int32_t c0 = hash_.CellOf(from.x), c1 = hash_.CellOf(to.x);
  int64_t rows = std::abs(int64_t(hash_.CellOf(to.y)) - hash_.CellOf(from.y)) + 1;
  if ((int64_t(c1) - c0 + 1) + rows > static_cast<int64_t>(liveColliders_) * 2) {
    ScanAll(visit);
    return;
  }
  uint32_t stamp = NextStamp();
  float dx = to.x - from.x, pad = cs * 1e-4f;
  for (int32_t c = c0; c <= c1; ++c) {
    float xa = std::max(from.x, c * cs), xb = std::min(to.x, (c + 1) * cs);
    float ya = from.y, yb = to.y;
    if (dx > 0) {
      ya = from.y + (to.y - from.y) * ((xa - from.x) / dx);
      yb = from.y + (to.y - from.y) * ((xb - from.x) / dx);
    }
    if (ya > yb) std::swap(ya, yb);
    SpatialHash::CellRange col{c, hash_.CellOf(ya - pad), c, hash_.CellOf(yb + pad)};
    for (int32_t y = col.y0; y <= col.y1; ++y)
      if (const std::vector<uint32_t>* ids = hash_.Cell(c, y))
        for (uint32_t id : *ids) VisitId(id, stamp, visit);
  }
  for (uint32_t id : hash_.Large()) VisitId(id, stamp, visit);
}

}  // namespace engine
