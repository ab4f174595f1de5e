/*
 * Turns a UI subtree into quads in a DrawList. Submit has Collect build a flat, back-to-front list
 * of graphics, then moves their corners to world space and stamps layer, order, depth, clip and
 * hole on each quad. Collect folds in the groups and clips of the ancestors, and Walk carries that
 * state down, stopping at nested canvases that are off or sort themselves. Render mode, camera and
 * scale come from the outermost enabled canvas. For a screen-space root, UpdatePlacement has to
 * run before Submit, since it sets the transform the corners go through.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEffect.h"

namespace engine {

PD_REGISTER_COMPONENT(Canvas) {}

namespace {
// Asks enabled(), not isActiveAndEnabled(), so the active state of the object plays no part in
// finding canvases above.
const Canvas* EnabledCanvasOn(const GameObject* g) {
  for (auto& c : g->RawComponents())
    if (auto* canvas = dynamic_cast<const Canvas*>(c.get());
        canvas && !canvas->IsDestroyed() && canvas->enabled())
      return canvas;
  return nullptr;
}

bool ClipsChildren(const GameObject* g) {
  auto* m = g->GetComponent<Mask>();
  auto* r = g->GetComponent<RectMask2D>();
  return (m && m->enabled()) || (r && r->enabled());
}

Rect Intersect(Rect a, Rect b) {
  // A negative width means no clip, so the other rect is returned unchanged. Otherwise {0, 0, 100,
  // 100} with {150, 0, 50, 50} gives x0 = 150 and x1 = 100, and the width of -50 is raised to 0;
  // left negative, it would read as no clip.
  if (a.width < 0) return b;
  if (b.width < 0) return a;
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // An empty intersection stays a (zero-sized) clip: it must hide everything, not nothing.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The hole of a hole material in draw space: its centre and sizes are in the local units of the
// canvas that draws the graphic. None (width < 0) for other materials.
Rect HoleOf(const Graphic& g, bool& round) {
  const Material* m = g.sharedMaterial().get();
  if (!m || !m->CutsHole()) return {0, 0, -1, -1};
  round = m->shader == Material::Shader::HoleCircle;
  const Vec4 c = m->GetVector(Material::kCenter);
  const float hx =
      std::max(0.0f, round ? m->GetFloat(Material::kSlider) : m->GetFloat(Material::kSliderX));
  const float hy =
      std::max(0.0f, round ? m->GetFloat(Material::kSlider) : m->GetFloat(Material::kSliderY));
  const Canvas* own = g.canvas();
  Transform* space = own ? own->transform() : g.transform();
  // With centre (0, 0), a circle slider of 100 and a canvas at (540, 960) scaled by 2, the corners
  // map to (340, 760) and (740, 1160), giving {340, 760, 400, 400}. The min and fabs calls keep
  // the size from going negative under a mirrored scale, which would mean no hole.
  Vec3 a = space->TransformPoint({c.x - hx, c.y - hy, 0});
  Vec3 b = space->TransformPoint({c.x + hx, c.y + hy, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
}  // namespace

// Passed by value down the tree, so what one object adds reaches its descendants but not its
// siblings.
struct Canvas::WalkState {
  CanvasGroup::State group;
  Rect clip{0, 0, -1, -1};
  int mask = -1;
};

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject()->ParentObject(); g; g = g->ParentObject())
    if (EnabledCanvasOn(g)) return false;
  return true;
}

const Canvas* Canvas::rootCanvas() const {
  // Each enabled canvas found further up replaces the last, so the outermost wins. With none
  // above, the canvas is its own root, even when it is disabled itself.
  const Canvas* root = this;
  for (const GameObject* g = gameObject()->ParentObject(); g; g = g->ParentObject())
    if (const Canvas* c = EnabledCanvasOn(g)) root = c;
  return root;
}

bool Canvas::sortsItself() const { return overrideSorting || isRootCanvas(); }

const Canvas* Canvas::sortingCanvas() const {
  // Starts at this canvas's own object and passes over nested canvases that don't override
  // sorting. The fallback to this covers a disabled canvas with no enabled one above.
  for (const GameObject* g = gameObject(); g; g = g->ParentObject())
    if (const Canvas* c = EnabledCanvasOn(g); c && c->sortsItself()) return c;
  return this;
}

const Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.Get() : Camera::main();
  }
  return nullptr;
}

const Camera* Canvas::DrawingCamera(const Camera* /*frameCamera*/) const {
  return drawsInScreenSpace() ? nullptr : eventCamera();
}

bool Canvas::drawsInScreenSpace() const {
  const Canvas* root = rootCanvas();
  return root->renderMode == RenderMode::ScreenSpaceOverlay ||
         (root->renderMode == RenderMode::ScreenSpaceCamera && !root->eventCamera());
}

int Canvas::sortingLayerIndex() const {
  // Overlay quads sort among themselves by order alone.
  if (drawsInScreenSpace()) return 0;
  return SortingLayers::IndexOf(sortingCanvas()->sortingLayerName);
}

float Canvas::drawDepth() const {
  const Canvas* root = rootCanvas();
  if (root->drawsInScreenSpace()) return 0;
  if (root->renderMode == RenderMode::ScreenSpaceCamera) return root->planeDistance;
  // A plain difference in z: a canvas at z 5 and a camera at z -10 give 15. Without a camera the
  // canvas's own z is used.
  const Camera* cam = eventCamera();
  float z = root->transform()->position().z;
  return cam ? z - cam->transform()->position().z : z;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::WorldSpace) return 1;
  const auto* scaler = root->gameObject()->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->ScaleFactorFor({float(Screen::width()), float(Screen::height())});
}

void Canvas::UpdatePlacement() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float s = scaleFactor();
  Vec2 screen{float(Screen::width()), float(Screen::height())};
  Vec3 center{screen.x * 0.5f, screen.y * 0.5f, 0};
  float unit = 1;  // world units per reference pixel
  if (const Camera* cam = eventCamera()) {
    // Only x and y of the converted point are kept; z is replaced on the next line.
    center = cam->ScreenToWorldPoint(center.xy());
    center.z = cam->transform()->position().z + planeDistance;
    unit = cam->UnitsPerScreenPixel();
  }
  rt->SetPivot({0.5f, 0.5f});
  // On a 1080 x 1920 screen with a factor of 2, the rect becomes 540 x 960 and the scale 2 * unit,
  // so the canvas still spans the screen.
  rt->SetSizeDelta(screen / s);
  Transform* t = transform();
  Vec3 scale{unit * s, unit * s, 1};
  if (t->lossyScale() != scale) {
    Transform* p = t->parent();
    // The wanted scale is in world terms, so the parent's is divided out: 2 under a parent of 4
    // needs a local 0.5. A parent scale of 0 yields 0 instead of a division by zero.
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    t->SetLocalScale({ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0, 1});
  }
  if (t->rotation() != 0) t->SetRotation(0);
  if (t->position() != center) t->SetPosition(center);
}

Rect Canvas::DrawSpaceBounds(const RectTransform* rect) const {
  Vec3 c[4];
  rect->GetWorldCorners(c);
  // Takes the box around all four corners, since a rotated rect has no fixed lowest corner. A 100
  // x 100 rect turned by 45 degrees gives a box about 141 wide.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Canvas::Walk(const GameObject* g, WalkState state, DrawOrder& out) const {
  if (g->IsDestroyed() || !g->activeInHierarchy()) return;
  // The canvas that started the walk is exempt, otherwise one that overrides sorting would stop at
  // itself and draw nothing.
  if (g != gameObject()) {
    // A nested canvas that is off hides its subtree; one that sorts itself draws it.
    for (auto& c : g->RawComponents())
      if (auto* nested = dynamic_cast<const Canvas*>(c.get()); nested && !nested->IsDestroyed())
        if (!nested->enabled() || nested->overrideSorting) return;
  }
  state.group = CanvasGroup::Combine(state.group, g);
  const Mask* mask = g->GetComponent<Mask>();
  bool hideOwn = mask && mask->enabled() && !mask->showMaskGraphic;
  for (auto& c : g->RawComponents()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (!graphic || graphic->IsDestroyed() || !graphic->enabled()) continue;
    // Added before this object's own clip is applied below, so a mask's graphic is limited by
    // outer clips but not by itself. A hidden mask graphic stays in the list and is skipped by
    // Submit.
    out.items.push_back(
        {graphic, state.clip, state.group.alpha, !hideOwn, state.group.blocksRaycasts, state.mask});
  }
  if (ClipsChildren(g))
    if (const auto* rt = g->GetComponent<RectTransform>()) {
      state.clip = Intersect(state.clip, DrawSpaceBounds(rt));
      // state.mask still names the enclosing mask here and moves to the new entry afterwards. The
      // first mask gets index 0 with parent -1, and one directly inside it index 1 with parent 0.
      out.masks.push_back({rt, state.mask});
      state.mask = int(out.masks.size()) - 1;
    }
  Transform* t = g->transform();
  for (size_t i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i)->gameObject(), state, out);
}

void Canvas::Collect(DrawOrder& out) const {
  out.items.clear();
  out.masks.clear();
  if (!sortsItself() || !isActiveAndEnabled()) return;
  // Groups and masks above a nested canvas still apply to it.
  WalkState state;
  std::vector<const GameObject*> above;
  for (const GameObject* g = gameObject()->ParentObject(); g; g = g->ParentObject())
    above.push_back(g);
  // Goes from the root down: a group that ignores its parents must discard only what lies above
  // it, and a mask's parent must already be in the list.
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    state.group = CanvasGroup::Combine(state.group, *it);
    if (ClipsChildren(*it))
      if (const auto* rt = (*it)->GetComponent<RectTransform>()) {
        state.clip = Intersect(state.clip, DrawSpaceBounds(rt));
        out.masks.push_back({rt, state.mask});
        state.mask = int(out.masks.size()) - 1;
      }
  }
  Walk(gameObject(), state, out);
}

void Canvas::Submit(DrawList& list) {
  if (!sortsItself()) return;
  DrawOrder order;
  Collect(order);
  DrawSpace space = drawsInScreenSpace() ? DrawSpace::Screen : DrawSpace::World;
  int layer = sortingLayerIndex();
  float depth = drawDepth();
  // A camera canvas is the screen's interface placed in front of the camera: no world light.
  const bool lit = rootCanvas()->renderMode != RenderMode::ScreenSpaceCamera;
  std::vector<DrawQuad> quads;
  for (const Item& item : order.items) {
    if (!item.visible || item.alpha <= 0) continue;
    quads.clear();
    item.graphic->Populate(quads);
    const bool greyscale = UIEffect::GreysOut(item.graphic->gameObject());
    Transform* t = item.graphic->transform();
    bool holeRound = false;
    const Rect hole = HoleOf(*item.graphic, holeRound);
    for (DrawQuad& q : quads) {
      for (Vec2& corner : q.corners) corner = t->TransformPoint(corner).xy();
      // Multiplied, not replaced: a quad alpha of 0.8 in a group at 0.5 is drawn at 0.4.
      q.color.a *= item.alpha;
      q.space = space;
      q.sortingLayer = layer;
      q.sortingOrder = sortingOrder;
      q.depth = depth;
      q.lit = lit;
      q.clip = item.clip;
      q.hole = hole;
      q.holeRound = holeRound;
      q.greyscale = q.greyscale || greyscale;
      list.Add(q);
    }
  }
}

// Without this the canvas would keep its old placement until the layout system's next call.
void Canvas::OnEnable() { UpdatePlacement(); }

void Canvas::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "renderMode", renderMode);
  Field(v, "worldCamera", worldCamera);
  Field(v, "planeDistance", planeDistance);
  Field(v, "overrideSorting", overrideSorting);
  Field(v, "sortingOrder", sortingOrder);
  Field(v, "sortingLayerName", sortingLayerName);
}

}  // namespace engine
