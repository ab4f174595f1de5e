#include "engine/physics/PhysicsWorld.h"

#include <bit>
#include <limits>
#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

PhysicsWorld* gCurrent = nullptr;
uint64_t gNextWorldId = 1;

// Physics steps bodies in the fixed step only; other systems may come before or after.
constexpr int kPhysicsSystemOrder = 100;
constexpr float kInf = std::numeric_limits<float>::infinity();
// Places for remembered box answers (a power of two). Past half of them the record starts over,
// so that a scene probed at ever new places (a drag) doesn't fill it.
constexpr size_t kBoxAnswerPlaces = 2048;

bool SameBox(const OrientedBox& a, const OrientedBox& b) {
  return a.center == b.center && a.axisX == b.axisX && a.axisY == b.axisY &&
         a.halfSize == b.halfSize;
}

// Whether two rectangles come within `pad` of each other: a cheap test before the exact one,
// padded against the rounding of bounds worked out from boxes.
bool Near(const Rect& a, const Rect& b, float pad) {
  return a.x <= b.x + b.width + pad && b.x <= a.x + a.width + pad && a.y <= b.y + b.height + pad &&
         b.y <= a.y + a.height + pad;
}

// A circle body moves at most this share of its radius per sub-step, so that it can't skip a
// box thinner than its radius; and at most this many sub-steps a fixed step.
constexpr float kSubStepShare = 0.25f;
constexpr int kMaxSubSteps = 32;
// Boxes one circle is pushed out of per sub-step, deepest first.
constexpr int kMaxPushes = 4;
// Below this speed into a box, in radii per second, a contact doesn't bounce: the body comes to
// rest. Relative to the radius, so that a board laid out in pixels behaves as one in units.
constexpr float kRestingRadiiPerSecond = 2;
// A box this near (in radii) still counts as touched, so a resting body stays in contact.
constexpr float kContactSkinRadii = 1e-3f;

struct CircleContact {
  BoxCollider2D* collider = nullptr;
  Vec2 point, normal;
  float depth = -1;
};

// Where the circle meets the box: false when they are apart by more than the skin. The normal
// points from the box to the circle; a centre inside the box leaves through the nearest face.
bool Touch(const OrientedBox& box, Vec2 c, float r, CircleContact& k) {
  Vec2 q = box.ClosestPoint(c);
  Vec2 d = c - q;
  float dist = d.Length();
  if (dist > r * (1 + kContactSkinRadii)) return false;
  if (dist > 1e-6f) {
    k.normal = d / dist;
    k.depth = r - dist;
    k.point = q;
    return true;
  }
  Vec2 local = c - box.center;
  float lx = local.Dot(box.axisX), ly = local.Dot(box.axisY);
  float px = box.halfSize.x - std::abs(lx), py = box.halfSize.y - std::abs(ly);
  if (px < py) {
    k.normal = box.axisX * (lx < 0 ? -1.0f : 1.0f);
    k.depth = px + r;
  } else {
    k.normal = box.axisY * (ly < 0 ? -1.0f : 1.0f);
    k.depth = py + r;
  }
  k.point = c + k.normal * (k.depth - r);
  return true;
}

[[maybe_unused]] const bool kRegistered = [] {
  Engine::RegisterSystem(kPhysicsSystemOrder, [] { return std::make_unique<PhysicsWorld>(); });
  return true;
}();

}  // namespace

PhysicsWorld::PhysicsWorld() : id_(gNextWorldId++) {
  gCurrent = this;
  if (Engine::Exists()) {
    std::string error;
    if (!LayerMask::LoadFile(Engine::Get().options().contentDir + "/physicsLayers.json", true,
                             &error))
      Log::Error(error);
  }
}

PhysicsWorld::~PhysicsWorld() {
  if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return gCurrent; }

bool PhysicsWorld::SetCellSize(float size) {
  if (!(size > 0) || !std::isfinite(size)) {
    Log::Error(fmt::format("Physics cell size must be a positive number, not {}; keeping {}", size,
                           cellSize()));
    return false;
  }
  hash_.Reset(size);
  ForgetBoxAnswers();
  for (Entry& e : entries_) {
    e.hashed = false;
    e.valid = false;
  }
  shapesChanged_ = true;
  return true;
}

void PhysicsWorld::AddCollider(BoxCollider2D* c) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  entries_[slot] = Entry{};
  entries_[slot].collider = c;
  c->worldSlot_ = slot;
  c->worldId_ = id_;
  ++liveColliders_;
  shapesChanged_ = true;
  ForgetBoxAnswers();
}

void PhysicsWorld::RemoveCollider(BoxCollider2D* c) {
  uint32_t slot = c->worldSlot_;
  if (slot >= entries_.size() || entries_[slot].collider != c) return;
  Entry& e = entries_[slot];
  if (e.valid) hash_.Remove(slot, e.cells);
  e = Entry{};
  freeSlots_.push_back(slot);
  --liveColliders_;
  ForgetBoxAnswers();
  c->worldId_ = 0;
}

bool PhysicsWorld::Rehash(Entry& e) {
  uint32_t slot = static_cast<uint32_t>(&e - entries_.data());
  OrientedBox box = e.collider->WorldBox();
  bool valid = box.IsFinite();
  const bool changed = !e.hashed || valid != e.valid || (valid && !SameBox(box, e.box));
  SpatialHash::CellRange cells = valid ? hash_.RangeOf(box.Bounds()) : SpatialHash::CellRange{};
  if (e.valid && (!valid || cells != e.cells)) hash_.Remove(slot, e.cells);
  if (valid && (!e.valid || cells != e.cells)) hash_.Insert(slot, cells);
  e.box = box;
  e.bounds = valid ? box.Bounds() : Rect{};
  e.cells = cells;
  e.valid = valid;
  e.hashed = true;
  e.transformVersion = e.transform->worldVersion();
  e.shapeVersion = e.collider->shapeVersion();
  return changed;
}

void PhysicsWorld::Sync() {
  uint64_t global = Transform::GlobalVersion();
  if (global == syncedGlobalVersion_ && !shapesChanged_) return;
  syncedGlobalVersion_ = global;
  // A collider's own version is only worth reading when some shape changed.
  bool shapes = shapesChanged_;
  shapesChanged_ = false;
  bool moved = false;
  boundsStale_ = true;
  for (Entry& e : entries_) {
    if (!e.collider) continue;
    if (!e.transform) {
      e.transform = e.collider->transform();
      // Constructed but not yet attached to an object; the next change will bring it in.
      if (!e.transform) {
        shapesChanged_ = true;
        continue;
      }
    }
    if (!e.hashed || e.transform->worldVersion() != e.transformVersion ||
        (shapes && e.collider->shapeVersion() != e.shapeVersion))
      moved = Rehash(e) || moved;
  }
  if (moved) ForgetBoxAnswers();
}

PhysicsWorld::BoxKey PhysicsWorld::KeyOf(const OrientedBox& b) {
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  return {{bits(b.center.x), bits(b.center.y), bits(b.axisX.x), bits(b.axisX.y), bits(b.axisY.x),
           bits(b.axisY.y), bits(b.halfSize.x), bits(b.halfSize.y)}};
}

size_t PhysicsWorld::BoxKeyHash::operator()(const BoxKey& k) const noexcept {
  uint64_t h = 0x9e3779b97f4a7c15ULL;
  for (uint32_t v : k.bits) {
    h ^= v;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 32;
  }
  return static_cast<size_t>(h);
}

void PhysicsWorld::ForgetBoxAnswers() {
  answersHeld_ = 0;
  if (++answerStamp_ == 0) {
    for (BoxAnswer& a : boxAnswers_) a.stamp = 0;
    answerStamp_ = 1;
  }
}

const std::vector<uint32_t>& PhysicsWorld::OverlappingBox(const OrientedBox& box) {
  if (boxAnswers_.empty()) boxAnswers_.resize(kBoxAnswerPlaces);
  if (answersHeld_ >= kBoxAnswerPlaces / 2) ForgetBoxAnswers();
  const BoxKey key = KeyOf(box);
  size_t place = BoxKeyHash{}(key) & (kBoxAnswerPlaces - 1);
  while (boxAnswers_[place].stamp == answerStamp_) {
    if (boxAnswers_[place].key == key) return boxAnswers_[place].slots;
    place = (place + 1) & (kBoxAnswerPlaces - 1);
  }
  BoxAnswer& answer = boxAnswers_[place];
  answer.key = key;
  answer.stamp = answerStamp_;
  ++answersHeld_;
  std::vector<uint32_t>& found = answer.slots;
  found.clear();
  const Rect bounds = box.Bounds();
  const float pad =
      1e-4f + 1e-5f * (std::abs(bounds.x) + std::abs(bounds.y) + bounds.width + bounds.height);
  ForEachCandidate(bounds, [&](Entry& e) {
    if (Near(e.bounds, bounds, pad) && e.box.Overlaps(box))
      found.push_back(static_cast<uint32_t>(&e - entries_.data()));
  });
  std::sort(found.begin(), found.end(), [this](uint32_t a, uint32_t b) {
    return entries_[a].collider->CreationIndex() < entries_[b].collider->CreationIndex();
  });
  return found;
}

const Rect& PhysicsWorld::worldBounds() {
  if (!boundsStale_) return worldBounds_;
  boundsStale_ = false;
  float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
  for (const Entry& e : entries_) {
    if (!e.valid) continue;
    x0 = std::min(x0, e.bounds.x);
    y0 = std::min(y0, e.bounds.y);
    x1 = std::max(x1, e.bounds.x + e.bounds.width);
    y1 = std::max(y1, e.bounds.y + e.bounds.height);
  }
  worldBounds_ = x0 <= x1 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
  return worldBounds_;
}

uint32_t PhysicsWorld::NextStamp() {
  if (++stamp_ == 0) {
    // After four billion queries the stamps wrap; clear them so no entry looks already seen.
    for (Entry& e : entries_) e.seen = 0;
    stamp_ = 1;
  }
  return stamp_;
}

void PhysicsWorld::AddBody(Rigidbody2D* b) { bodies_.push_back(b); }

void PhysicsWorld::RemoveBody(Rigidbody2D* b) {
  auto it = std::find(bodies_.begin(), bodies_.end(), b);
  if (it == bodies_.end()) return;
  if (stepping_)
    *it = nullptr;
  else
    bodies_.erase(it);
}

void PhysicsWorld::FixedStep() {
  float dt = Time::fixedDeltaTime();
  stepping_ = true;
  // Bodies added by a move (none today) wait for the next step.
  size_t n = bodies_.size();
  for (size_t i = 0; i < n; ++i)
    if (Rigidbody2D* b = bodies_[i]) b->Step(dt);
  stepping_ = false;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
}

void PhysicsWorld::MoveCircle(Rigidbody2D& body, CircleCollider2D& circle, float dt) {
  Sync();
  Transform* t = body.transform();
  const Vec3 start = t->position();
  Vec2 c{start.x, start.y};
  Vec2 v = body.velocity_;
  const float r = circle.WorldRadius();
  const LayerMask mask(circle.collisionMask);
  const GameObject* self = body.gameObject();
  int steps = 1;
  if (r > 0) {
    float travel = v.Length() * dt / (r * kSubStepShare);
    steps = std::isfinite(travel) ? std::clamp(static_cast<int>(std::ceil(travel)), 1, kMaxSubSteps)
                                  : kMaxSubSteps;
  }
  const float h = dt / static_cast<float>(steps);
  std::vector<uint64_t> touched;
  std::vector<CircleContact> began;
  for (int s = 0; s < steps; ++s) {
    c += v * h;
    if (r <= 0) continue;
    for (int push = 0; push < kMaxPushes; ++push) {
      CircleContact deepest;
      const float reach = r * (1 + kContactSkinRadii);
      Rect area{c.x - reach, c.y - reach, 2 * reach, 2 * reach};
      ForEachCandidate(area, [&](Entry& e) {
        BoxCollider2D* box = e.collider;
        if (box->isTrigger() || box->gameObject() == self || !box->isActiveAndEnabled() ||
            !mask.Contains(box->gameObject()->layer()))
          return;
        CircleContact k;
        if (!Touch(e.box, c, r, k)) return;
        k.collider = box;
        uint64_t id = box->CreationIndex();
        if (std::find(touched.begin(), touched.end(), id) == touched.end()) {
          touched.push_back(id);
          began.push_back(k);
        }
        // Deepest first; equal depths by creation, so the order of the hash never matters.
        if (k.depth > deepest.depth || (k.depth == deepest.depth && deepest.collider &&
                                        id < deepest.collider->CreationIndex()))
          deepest = k;
      });
      if (!deepest.collider || deepest.depth <= 0) break;
      c += deepest.normal * deepest.depth;
      float vn = v.Dot(deepest.normal);
      if (vn >= 0) continue;
      Vec2 tangent = v - deepest.normal * vn;
      float bounce = -vn < kRestingRadiiPerSecond * r ? 0.0f : -vn * circle.bounciness;
      float slide = tangent.Length();
      float slowed = std::max(0.0f, slide - circle.friction * -vn);
      v = deepest.normal * bounce + (slide > 0 ? tangent * (slowed / slide) : Vec2{});
    }
  }
  t->SetPosition({c.x, c.y, start.z});
  body.velocity_ = v;
  std::sort(touched.begin(), touched.end());
  std::vector<uint64_t> before = std::move(circle.touching_);
  circle.touching_ = touched;
  // Contacts that began this step, in creation order of their boxes.
  std::sort(began.begin(), began.end(), [](const CircleContact& a, const CircleContact& b) {
    return a.collider->CreationIndex() < b.collider->CreationIndex();
  });
  // Destruction is deferred to the end of the frame, so the pointers stay good while handlers
  // run; a box destroyed by an earlier handler is no longer reported.
  std::vector<Component*> comps = body.gameObject()->GetComponents<Component>();
  for (const CircleContact& k : began) {
    if (std::binary_search(before.begin(), before.end(), k.collider->CreationIndex())) continue;
    if (!Ref<BoxCollider2D>(k.collider)) continue;
    for (Component* comp : comps)
      if (auto* handler = dynamic_cast<ICollisionEnter2DHandler*>(comp); handler && Ref(comp))
        handler->OnCollisionEnter2D({k.collider, k.point, k.normal});
  }
}

}  // namespace engine
