/*
 * Stores each object's local placement and derives its world placement on demand. A change to
 * local values raises the global version and marks the whole subtree dirty; the next read through
 * WorldMatrix rebuilds the cached matrices it needs, parents first. World-space setters convert
 * their argument into the parent's space and end in the local setters. Re-parenting edits parent
 * pointer and child list together, then marks the subtree and passes on any change of activity.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t gGlobalVersion = 1;

// Bit for bit, so that setting -0 over 0 or a NaN over the same NaN still counts as a change
// (what is read back differs), and an equal value costs no change mark.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(Vec3 a, Vec3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
}  // namespace

PD_REGISTER_COMPONENT(Transform) {}

Transform::Transform() = default;

uint64_t Transform::GlobalVersion() { return gGlobalVersion; }

// Visits the whole subtree even where nodes are already dirty: stopping early would leave
// worldVersion_ of the descendants unchanged by a second move. The global version is left to the
// caller, which raises it once per change.
void Transform::MarkWorldDirty() {
  worldDirty_ = true;
  ++worldVersion_;
  for (Transform* c : children_) c->MarkWorldDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  if (Same(p, localPosition_)) return;
  localPosition_ = p;
  ++gGlobalVersion;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(float degrees) {
  // Normalized before the comparison, so setting 370 over a held 10 counts as no change.
  const float normalized = NormalizeAngle(degrees);
  if (Same(normalized, localRotation_)) return;
  localRotation_ = normalized;
  ++gGlobalVersion;
  MarkWorldDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  if (Same(s, localScale_)) return;
  localScale_ = s;
  ++gGlobalVersion;
  MarkWorldDirty();
}

const Transform::Affine& Transform::WorldMatrix() const {
  if (!worldDirty_) return world_;
  // (a, b) is the image of the local x axis and (c, d) that of the y axis. With 90 degrees and
  // scale (2, 1) they are about (0, 2) and (-1, 0).
  float c = std::cos(localRotation_ * kDeg2Rad), s = std::sin(localRotation_ * kDeg2Rad);
  Affine l;
  l.a = c * localScale_.x;
  l.b = s * localScale_.x;
  l.c = -s * localScale_.y;
  l.d = c * localScale_.y;
  l.tx = localPosition_.x;
  l.ty = localPosition_.y;
  l.tz = localPosition_.z;
  l.sz = localScale_.z;
  if (parent_) {
    // The recursion refreshes dirty ancestors first. A parent at x 10 with scale 2 and no rotation
    // puts a child with local x 3 at 2 * 3 + 10 = 16.
    const Affine& p = parent_->WorldMatrix();
    Affine w;
    w.a = p.a * l.a + p.c * l.b;
    w.b = p.b * l.a + p.d * l.b;
    w.c = p.a * l.c + p.c * l.d;
    w.d = p.b * l.c + p.d * l.d;
    w.tx = p.a * l.tx + p.c * l.ty + p.tx;
    w.ty = p.b * l.tx + p.d * l.ty + p.ty;
    w.tz = p.tz + p.sz * l.tz;
    w.sz = p.sz * l.sz;
    world_ = w;
  } else {
    world_ = l;
  }
  worldDirty_ = false;
  return world_;
}

Vec3 Transform::position() const {
  const Affine& w = WorldMatrix();
  return {w.tx, w.ty, w.tz};
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Adds up the stored angles rather than reading them back from the matrix, where scale and skew
// would distort them. 200 under 200 sums to 400 and reads as 40.
float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return NormalizeAngle(r);
}

void Transform::SetRotation(float degrees) {
  // The difference may be negative; the local setter brings it into range. A target of 10 under a
  // parent at 350 gives -340, stored as 20.
  SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Vec3 Transform::TransformPoint(Vec3 q) const {
  const Affine& w = WorldMatrix();
  return {w.a * q.x + w.c * q.y + w.tx, w.b * q.x + w.d * q.y + w.ty, w.tz + w.sz * q.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 q) const {
  const Affine& w = WorldMatrix();
  float det = w.a * w.d - w.b * w.c;
  // A zero x or y scale in the chain flattens the plane, so no inverse exists; the local origin is
  // returned instead of dividing by zero.
  if (det == 0) return {0, 0, 0};
  float x = q.x - w.tx, y = q.y - w.ty;
  float ix = (w.d * x - w.c * y) / det;
  float iy = (-w.b * x + w.a * y) / det;
  float iz = w.sz != 0 ? (q.z - w.tz) / w.sz : 0;
  return {ix, iy, iz};
}

Vec2 Transform::TransformDirection(Vec2 v) const { return RotateVec(v, rotation()); }
Vec2 Transform::InverseTransformDirection(Vec2 v) const { return RotateVec(v, -rotation()); }

Vec2 Transform::TransformVector(Vec2 v) const {
  const Affine& w = WorldMatrix();
  return {w.a * v.x + w.c * v.y, w.b * v.x + w.d * v.y};
}

void Transform::RotateAround(Vec3 point, float degrees) {
  Vec3 p = position();
  Vec2 d = RotateVec(Vec2{p.x - point.x, p.y - point.y}, degrees);
  SetPosition({point.x + d.x, point.y + d.y, p.z});
  // Adding to the local angle is enough, because the parent's rotation has not changed and the
  // world angle turns by the same amount.
  SetLocalRotation(localRotation_ + degrees);
}

// Only unlinks: local values, versions and the dirty flag are left for the caller to bring up to
// date. The remaining siblings keep their order.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

// A transform counts as a child of itself, which is how SetParent also refuses to make an object
// its own parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent refused: '" + gameObject()->name() +
               "' can't become a child of its own descendant");
    return;
  }
  // The world values must be read before detaching, since they are computed through the old
  // parent.
  Vec3 wp = position();
  float wr = rotation();
  Vec3 ws = lossyScale();
  GameObject* g = gameObject();
  int oldScene = g->scene();
  DetachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  } else {
    g->scene_ = oldScene;  // a new root stays in the scene it was in
  }
  // The fields are written directly, so the whole move costs one version step below. World scale 4
  // under a parent scale of 2 becomes local 2; a zero parent scale gives 0. Without keepWorld the
  // local values stay and the object moves with its new parent.
  if (keepWorld) {
    if (newParent) {
      localPosition_ = newParent->InverseTransformPoint(wp);
      localRotation_ = NormalizeAngle(wr - newParent->rotation());
      Vec3 ps = newParent->lossyScale();
      localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                     ps.z != 0 ? ws.z / ps.z : 0};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when the local values did not change, because the cached matrices were built from
  // the old parent.
  ++gGlobalVersion;
  MarkWorldDirty();
  // Activity follows the new parent.
  bool before = g->activeInHierarchy();
  g->RefreshActive(newParent ? newParent->gameObject()->activeInHierarchy() : true);
  // Notifies only when the state really flipped. During a batch the activation notice is not sent
  // from here, while deactivation is reported regardless.
  if (before != g->activeInHierarchy()) {
    World& w = World::Get();
    if (g->activeInHierarchy()) {
      if (!w.InBatch()) w.NotifyActivated(g);
    } else {
      w.NotifyDeactivated(g);
    }
  }
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // Roots are ordered by creation within their scene.
    int i = 0;
    for (GameObject* g : World::Get().Objects()) {
      if (g == gameObject()) return i;
      if (!g->transform()->parent_ && g->scene() == gameObject()->scene()) ++i;
    }
    // Reached when the object is not in the world's list.
    return 0;
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after removal, so index is the final position: moving A to 1 in A, B, C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The count still includes this transform, so it is one past the last valid index and the clamp
  // brings it back to the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject()->IsDestroyed() || c->gameObject()->name() != head) continue;
    if (slash == std::string::npos) return c;
    // A miss below one child does not end the search: with two children named "a", "a/b" is also
    // tried under the second.
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

void Transform::Describe(FieldVisitor& v) {
  Field(v, "localPosition", localPosition_);
  Field(v, "localRotation", localRotation_);
  Field(v, "localScale", localScale_);
  // Reading fills the fields without the setters, so the angle range, versions and dirty marks are
  // restored here.
  if (v.IsReading()) {
    localRotation_ = NormalizeAngle(localRotation_);
    ++gGlobalVersion;
    MarkWorldDirty();
  }
}

}  // namespace engine
