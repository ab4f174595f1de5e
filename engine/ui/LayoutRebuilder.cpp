/*
 * Runs layout over rect trees using two flags, one for a requested pass and one for a running
 * pass. Marking sets the request, and RebuildIfPending consumes it and rebuilds the root rects.
 * Each rebuild collects inputs and then applies control, first horizontally and then vertically,
 * so heights can depend on widths already settled.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Starts true, so the first RebuildIfPending runs without a mark.
bool gPending = true;
bool gInPass = false;

template <class T>
std::vector<T*> Enabled(const GameObject* g) {
  std::vector<T*> out;
  for (auto& c : g->RawComponents())
    if (!c->IsDestroyed() && c->isActiveAndEnabled())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class F>
void ForActiveChildren(const GameObject* g, F&& f) {
  Transform* t = g->transform();
  for (size_t i = 0; i < t->childCount(); ++i) {
    GameObject* c = t->GetChild(i)->gameObject();
    if (!c->IsDestroyed() && c->activeInHierarchy()) f(c);
  }
}

// Children come before their parent, so a group can add up sizes its children have already
// computed.
void CalculateInputs(const GameObject* g, bool vertical) {
  ForActiveChildren(g, [&](GameObject* c) { CalculateInputs(c, vertical); });
  for (ILayoutElement* e : Enabled<ILayoutElement>(g)) {
    if (vertical)
      e->CalculateLayoutInputVertical();
    else
      e->CalculateLayoutInputHorizontal();
  }
}

// The parent comes before its children, so a nested group works with the size its parent has just
// given it.
void Control(const GameObject* g, bool vertical) {
  std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(g);
  // Fitters settle this rect's own size before groups place its children inside it.
  for (int pass = 0; pass < 2; ++pass)
    for (ILayoutController* c : controllers) {
      // Pass 0 takes the controllers that drive their own rect, pass 1 the others.
      if (c->drivesSelf() != (pass == 0)) continue;
      if (vertical)
        c->SetLayoutVertical();
      else
        c->SetLayoutHorizontal();
    }
  ForActiveChildren(g, [&](GameObject* c) { Control(c, vertical); });
}

}  // namespace

// The argument is unused: one mark leads to a pass over all active roots.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {
  if (!gInPass) gPending = true;
}

bool LayoutRebuilder::pending() { return gPending; }

void LayoutRebuilder::Rebuild(RectTransform* root) {
  const GameObject* g = root->gameObject();
  if (!g->activeInHierarchy()) return;
  CalculateInputs(g, false);
  Control(g, false);
  CalculateInputs(g, true);
  Control(g, true);
}

// A call nested in a running pass must leave gInPass set, so only the outermost call clears it.
// gPending is untouched, so an earlier request still gets its full pass.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  bool outer = !gInPass;
  gInPass = true;
  Rebuild(rect);
  if (outer) gInPass = false;
}

void LayoutRebuilder::RebuildIfPending() {
  if (!gPending) return;
  gPending = false;
  gInPass = true;
  std::vector<RectTransform*> rects = World::FindObjectsOfType<RectTransform>();
  for (RectTransform* r : rects) r->EnsureApplied();
  // Rects with a parent rect are skipped here because the recursion from their root handles them.
  for (RectTransform* r : rects)
    if (!r->parentRect()) Rebuild(r);
  gInPass = false;
}

}  // namespace engine
