/*
 * Computes a UI rectangle from its anchors, pivot and sizeDelta, and keeps anchored_ and the
 * Transform's local xy as two views of one position. Sizes are worked out on demand by walking up
 * the parent rects, while positions are cached, with link_ and written_ telling which side is
 * current. Readers call Sync to pick up direct Transform moves; setters end in WriteLocalPosition.
 * Geometry setters go through ChangeGeometry, which syncs the subtree before the change and
 * rewrites it afterwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

PD_REGISTER_COMPONENT(RectTransform) {}

namespace {
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
  GameObject* g = GameObject::Create(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  // A fresh rect adopts the Transform's local position, which need not lie at its anchors, so the
  // zero is set explicitly.
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

RectTransform* RectTransform::Create(const std::string& name, RectTransform* parent) {
  return Create(name, parent ? parent->transform() : nullptr);
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// Recurses up to the first parent without a RectTransform, which counts as size 0. With a parent
// 800 wide, anchors at 0.25 and 0.75 and a sizeDelta of -20, the width is 800 * 0.5 - 20 = 380.
float RectTransform::AxisSize(int axis) const {
  const RectTransform* p = parentRect();
  float parentSize = p ? p->AxisSize(axis) : 0.0f;
  return parentSize * (Get(anchorMax_, axis) - Get(anchorMin_, axis)) + Get(sizeDelta_, axis);
}

Vec2 RectTransform::size() const { return {AxisSize(0), AxisSize(1)}; }

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point in the parent's local space that anchored_ is measured from. For a parent 800 wide
// with pivot 0.5, its rect starts at -400; anchors 0.25 and 0.75 with this pivot at 0 give a =
// 0.25, so x = -400 + 200 = -200.
Vec2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Sync() const {
  if (link_ == Link::Loaded) return;  // the loaded value is the truth until it is written out
  Vec3 lp = transform()->localPosition();
  // An exact match with written_ means nobody moved the Transform since the last write or read.
  // Only x and y count; z belongs to the Transform alone.
  if (link_ == Link::Live && lp.x == written_.x && lp.y == written_.y) return;
  link_ = Link::Live;
  written_ = {lp.x, lp.y};
  // Uses the current anchor reference, so this must run before anchors, pivots or parent sizes
  // change; afterwards the old local position would be read against the new reference.
  anchored_ = written_ - AnchorReference();
}

void RectTransform::WriteLocalPosition() {
  Vec2 want = AnchorReference() + anchored_;
  Vec3 lp = transform()->localPosition();
  // The record is updated before the Transform, so a Sync that runs once the position is set finds
  // nothing to re-read.
  link_ = Link::Live;
  written_ = want;
  if (lp.x != want.x || lp.y != want.y) transform()->SetLocalPosition({want.x, want.y, lp.z});
}

void RectTransform::SyncSubtree() const {
  Sync();
  // A child without a RectTransform ends the walk. Rects below it have no parentRect, so their
  // reference does not depend on this one.
  for (Transform* c : transform()->children())
    if (auto* r = c->gameObject()->GetComponent<RectTransform>()) r->SyncSubtree();
}

void RectTransform::ApplySubtree() {
  WriteLocalPosition();
  for (Transform* c : transform()->children())
    if (auto* r = c->gameObject()->GetComponent<RectTransform>()) r->ApplySubtree();
}

template <class F>
void RectTransform::ChangeGeometry(F&& change) {
  // Captures pending direct moves of this rect and those below while their references are still
  // the old ones; ApplySubtree then places them by the same anchored positions against the new
  // geometry.
  SyncSubtree();
  change();
  ApplySubtree();
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::EnsureApplied() {
  if (link_ == Link::Loaded)
    WriteLocalPosition();
  else
    Sync();
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  Sync();
  // A loaded rect is written even when the value is equal, since its Transform has not received
  // the position yet.
  if (link_ == Link::Live && anchored_ == v) return;
  anchored_ = v;
  WriteLocalPosition();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  ChangeGeometry([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  ChangeGeometry([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  ChangeGeometry([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  ChangeGeometry([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  ChangeGeometry([&] { sizeDelta_ = v; });
}

// Works on sizeDelta, not size, so the anchors' own extent drops out. With anchored x 10,
// sizeDelta 100 and pivot 0.5, offsetMin is -40 and offsetMax 60.
Vec2 RectTransform::offsetMin() const {
  Vec2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // The opposite corner is read before anything changes, as it depends on both values set below.
  // Continuing from offsets -40 and 60, setting the minimum to -20 gives size 80 and anchored x
  // -20 + 40 = 20, leaving the maximum at 60.
  Vec2 max = offsetMax();
  Vec2 size = max - v;
  SetSizeDelta(size);
  SetAnchoredPosition({v.x + size.x * pivot_.x, v.y + size.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  Vec2 size = v - min;
  SetSizeDelta(size);
  SetAnchoredPosition({min.x + size.x * pivot_.x, min.y + size.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  const RectTransform* p = parentRect();
  float parentSize = p ? p->AxisSize(a) : 0.0f;
  Vec2 d = sizeDelta_;
  // Inverts AxisSize: for a parent 800 wide with anchors 0 and 1, a size of 700 needs a sizeDelta
  // of -100.
  Set(d, a, size - parentSize * (Get(anchorMax_, a) - Get(anchorMin_, a)));
  SetSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vec3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.x, r.y, 0};
  corners[1] = {r.x, r.y + r.height, 0};
  corners[2] = {r.x + r.width, r.y + r.height, 0};
  corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  GetLocalCorners(corners);
  for (int i = 0; i < 4; ++i) corners[i] = transform()->TransformPoint(corners[i]);
}

bool RectTransform::ContainsWorldPoint(Vec3 world) const {
  Vec3 local = transform()->InverseTransformPoint(world);
  return rect().Contains(local.xy());
}

Vec2 RectTransform::WorldToScreenPoint(const Camera* camera, Vec3 world) {
  return camera ? camera->WorldToScreenPoint(world) : world.xy();
}

Vec3 RectTransform::ScreenToWorldPoint(const Camera* camera, Vec2 screen) {
  return camera ? camera->ScreenToWorldPoint(screen) : Vec3(screen);
}

// On false, `local` is left untouched.
bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, const Camera* camera,
                                            Vec2& local) const {
  Vec3 s = transform()->lossyScale();
  // A rect squashed to nothing has no local space to map into.
  if (s.x == 0 || s.y == 0) return false;
  local = transform()->InverseTransformPoint(ScreenToWorldPoint(camera, screenPoint)).xy();
  return true;
}

void RectTransform::OnCreate() { EnsureApplied(); }

void RectTransform::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(this); }

void RectTransform::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(this); }

void RectTransform::Describe(FieldVisitor& v) {
  Component::Describe(v);
  // Ensures that a direct Transform move is included in the visited anchored position.
  if (!v.IsReading()) Sync();
  Field(v, "anchorMin", anchorMin_);
  Field(v, "anchorMax", anchorMax_);
  Field(v, "pivot", pivot_);
  Field(v, "anchoredPosition", anchored_);
  Field(v, "sizeDelta", sizeDelta_);
  if (v.IsReading()) {
    // Written out on first use or by the next layout pass, once the parent's rect is known too.
    link_ = Link::Loaded;
    LayoutRebuilder::MarkLayoutForRebuild(this);
  }
}

}  // namespace engine
