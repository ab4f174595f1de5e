/*
 * Turns queued platform events into the state behind Input and into calls on handler components.
 * Each call of Input clears the one-frame flags, applies key events, runs every pointer event
 * through HandlePointer, then refreshes hover, long press and stay for the pointers still known. A
 * PointerState for each pointer id carries the targets chosen at press time through to release.
 * Targets are read with Get() and tested for null, because the handlers called in between may
 * destroy objects.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerStay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {
namespace {

// The lambda runs during static initialisation, which is what registers the system; the value
// itself has no use.
[[maybe_unused]] const bool kRegistered = [] {
  Engine::RegisterSystem(-100, [] { return std::make_unique<InputSystem>(); });
  return true;
}();

// The nearest object, from `hit` up through its parents, that has an active component of type H.
template <class H>
GameObject* HandlerTarget(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->ParentObject()) {
    // An inactive object is passed over, not a stop: the search goes on with its parent.
    if (g->IsDestroyed() || !g->activeInHierarchy()) continue;
    for (auto& c : g->RawComponents())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
  }
  return nullptr;
}

// Calls `fn` on every active component of type H on the object (a handler may be on several).
template <class H, class F>
void Send(GameObject* target, F&& fn) {
  if (!target) return;
  Ref<GameObject> alive = target;
  // Collected before any call, as a handler may add or remove components and disturb the list
  // being walked.
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->RawComponents())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.push_back(c.get());
  for (auto& r : handlers) {
    if (!alive) return;  // a handler destroyed the object
    // Checked again because an earlier handler may have disabled or destroyed this one. The cast
    // can't fail: only components of type H were collected.
    if (Component* c = r.Get())
      if (c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  }
}

int SortKeyLayer(GameObject* g) {
  // An object without a sprite sorts as layer 0, order 0.
  if (auto* sr = g->GetComponent<SpriteRenderer>()) return sr->sortingLayerID();
  return 0;
}
int SortKeyOrder(GameObject* g) {
  if (auto* sr = g->GetComponent<SpriteRenderer>()) return sr->sortingOrder;
  return 0;
}

// The object drawn on top takes the pointer: the keys of the draw order (sorting layer, order,
// then the nearer to the camera), and among equals the later made.
GameObject* WorldHit(Vec2 screenPoint) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Vec3 w = cam->ScreenToWorldPoint(screenPoint);
  GameObject* best = nullptr;
  for (BoxCollider2D* c : Physics2D::OverlapPointAll({w.x, w.y})) {
    GameObject* g = c->gameObject();
    if (!best) {
      best = g;
      continue;
    }
    // Each key counts only when those before it are equal: in the same layer, order 5 beats order
    // 3 whatever the depth. A smaller z is nearer.
    int la = SortKeyLayer(g), lb = SortKeyLayer(best);
    int oa = SortKeyOrder(g), ob = SortKeyOrder(best);
    float za = g->transform()->position().z, zb = best->transform()->position().z;
    if (la != lb   ? la > lb
        : oa != ob ? oa > ob
        : za != zb ? za < zb
                   : g->CreationIndex() > best->CreationIndex())
      best = g;
  }
  return best;
}

}  // namespace

// Cleared at both ends of the system's life, so a held key or button doesn't carry over into the
// next one.
InputSystem::InputSystem() { InputState::Get() = InputState{}; }
InputSystem::~InputSystem() { InputState::Get() = InputState{}; }

void InputSystem::SetScript(std::unique_ptr<ScriptedInput> script) { script_ = std::move(script); }

GameObject* InputSystem::HitAt(Vec2 screenPoint, bool* isUI) {
  auto ui = UIRaycaster::RaycastAll(screenPoint);
  if (isUI) *isUI = !ui.empty();
  // Any UI hit hides the world behind it, and the first one in the list is taken.
  if (!ui.empty()) return ui.front().gameObject.Get();
  return WorldHit(screenPoint);
}

// A snapshot: changes to the pointer's state after this don't show in the event data, so it has to
// be made once the targets it should carry are set.
PointerEventData InputSystem::MakeData(const PointerState& s, int pointerId, Vec2 delta) {
  PointerEventData d;
  d.position = s.position;
  d.delta = delta;
  d.pressPosition = s.pressPosition;
  d.pointerId = pointerId;
  d.pointerPress = s.press;
  d.pointerDrag = s.drag;
  return d;
}

void InputSystem::Input() {
  InputState& st = InputState::Get();
  // Only the one-frame state is cleared; keysHeld and pointerHeld last until a matching release.
  st.keysDown.clear();
  st.keysUp.clear();
  st.pointerDown = st.pointerUp = st.secondaryDown = false;
  // Runs before the event queues are taken, so events it puts there are handled in this frame.
  if (script_) script_->Feed();

  for (const KeyEvent& k : PlatformEvents::TakeKeyEvents()) {
    if (k.down) {
      // insert tells whether the key was new, so a repeated down event for a held key doesn't
      // count as a second press. A key pressed and released within one frame is in both keysDown
      // and keysUp but no longer held.
      if (st.keysHeld.insert(k.key).second) st.keysDown.insert(k.key);
    } else if (st.keysHeld.erase(k.key)) {
      st.keysUp.insert(k.key);
    }
  }
  // Pointers with an event this frame had their hover updated by HandlePointer and needn't be
  // hit-tested again.
  std::set<int> moved;
  for (const PointerEvent& e : PlatformEvents::TakePointerEvents()) {
    HandlePointer(e);
    moved.insert(e.pointerId);
  }
  // Objects may move under a resting pointer: refresh hover, then send the per-frame stay.
  for (auto& [id, s] : pointers_) {
    if (!moved.count(id)) UpdateHover(s, id, {});
    CheckLongPress(s, id);
    if (GameObject* g = s.enterTarget.Get()) {
      PointerEventData d = MakeData(s, id, {});
      // The search starts from the object that took the enter call, not from the raw hit, so a
      // stay handler further down isn't found.
      if (GameObject* t = HandlerTarget<IPointerStayHandler>(g))
        Send<IPointerStayHandler>(t, [&](IPointerStayHandler& h) { h.OnPointerStay(d); });
    }
  }
}

void InputSystem::UpdateHover(PointerState& s, int pointerId, Vec2 delta) {
  GameObject* hit = HitAt(s.position);
  s.hover = hit;
  GameObject* enter = hit ? HandlerTarget<IPointerEnterHandler>(hit) : nullptr;
  GameObject* exitCandidate = s.enterTarget.Get();
  // Compares handler objects, not raw hits: moving between two children of one handler sends
  // neither exit nor enter.
  if (enter == exitCandidate) return;
  PointerEventData d = MakeData(s, pointerId, delta);
  // Exit goes out before enter, so the old target is left before the new one is entered.
  if (exitCandidate)
    Send<IPointerExitHandler>(exitCandidate, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  s.enterTarget = enter;
  if (enter)
    Send<IPointerEnterHandler>(enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void InputSystem::CheckLongPress(PointerState& s, int pointerId) {
  // longPress is null when nothing under the press handles it, or once the pointer has travelled
  // too far.
  if (!s.pressed || s.dragging || s.longPressed || !s.longPress) return;
  if (Time::unscaledTime() - s.pressTime < kLongPressSeconds) return;
  // Marks the press as used: no second long press, and no drag or click from it either.
  s.longPressed = true;
  PointerEventData d = MakeData(s, pointerId, {});
  Send<ILongPressHandler>(s.longPress.Get(), [&](ILongPressHandler& h) { h.OnLongPress(d); });
}

void InputSystem::HandlePointer(const PointerEvent& e) {
  InputState& st = InputState::Get();
  // The right button sets only this flag; it has no PointerState and reaches no handlers.
  if (e.pointerId == PointerEvent::kRightMouse) {
    if (e.type == PointerEvent::Type::Down) st.secondaryDown = true;
    return;
  }
  PointerState& s = pointers_[e.pointerId];
  Vec2 delta = e.position - s.position;
  // Stored after delta is taken from the old position and before UpdateHover, which hit-tests at
  // the new one.
  s.position = e.position;
  // The game reads one pointer: the mouse, or the first finger.
  bool primary = e.pointerId == -1 || e.pointerId == 0;
  if (primary) st.pointerPosition = e.position;
  if (!primary && e.type == PointerEvent::Type::Down) st.secondaryDown = true;

  switch (e.type) {
    case PointerEvent::Type::Down: {
      if (primary) {
        st.pointerDown = true;
        st.pointerHeld = true;
      }
      // Comes first so that the targets below are chosen from what is under the pointer now.
      UpdateHover(s, e.pointerId, delta);
      s.pressed = true;
      s.dragging = false;
      s.longPressed = false;
      s.pressTime = Time::unscaledTime();
      s.pressPosition = e.position;
      GameObject* hit = s.hover.Get();
      GameObject* down = hit ? HandlerTarget<IPointerDownHandler>(hit) : nullptr;
      GameObject* click = hit ? HandlerTarget<IPointerClickHandler>(hit) : nullptr;
      s.clickTarget = click;
      // Without a down handler the click target counts as pressed, so it can still get OnPointerUp
      // on release.
      s.press = down ? down : click;
      s.drag = hit ? HandlerTarget<IDragHandler>(hit) : nullptr;
      s.longPress = hit ? HandlerTarget<ILongPressHandler>(hit) : nullptr;
      PointerEventData d = MakeData(s, e.pointerId, delta);
      if (down)
        Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
      break;
    }
    case PointerEvent::Type::Move: {
      UpdateHover(s, e.pointerId, delta);
      if (!s.pressed || s.longPressed) break;
      // A press that travels is no long press, whether or not something takes its drag.
      if ((s.position - s.pressPosition).Length() >= kDragThreshold) s.longPress = nullptr;
      GameObject* drag = s.drag.Get();
      if (!drag) break;
      if (!s.dragging) {
        // Measured straight from the press position, not summed over moves, so jitter around the
        // starting point never starts a drag. Once started, the drag lasts until release, even if
        // the pointer comes back.
        Vec2 travel = s.position - s.pressPosition;
        if (travel.Length() < kDragThreshold) break;
        s.dragging = true;
        PointerEventData d = MakeData(s, e.pointerId, delta);
        if (GameObject* b = HandlerTarget<IBeginDragHandler>(drag))
          Send<IBeginDragHandler>(b, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      }
      // Read again, since OnBeginDrag may have destroyed the target. The event that begins a drag
      // also delivers the first OnDrag.
      if (GameObject* g = s.drag.Get()) {
        PointerEventData d = MakeData(s, e.pointerId, delta);
        Send<IDragHandler>(g, [&](IDragHandler& h) { h.OnDrag(d); });
      }
      break;
    }
    case PointerEvent::Type::Up: {
      if (primary) {
        st.pointerUp = true;
        st.pointerHeld = false;
      }
      UpdateHover(s, e.pointerId, delta);
      // Made while press and drag are still set, and shared by the up, click and end-drag calls,
      // in that order.
      PointerEventData d = MakeData(s, e.pointerId, delta);
      if (GameObject* p = s.press.Get())
        Send<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      GameObject* hit = s.hover.Get();
      // Compared with the handler found at press time, so pressing one child of a button and
      // releasing over another still clicks the button.
      GameObject* clickNow = hit ? HandlerTarget<IPointerClickHandler>(hit) : nullptr;
      // A drag that moved off the object is not a click; a drag that ends on it still is not.
      if (clickNow && clickNow == s.clickTarget.Get() && !s.dragging && !s.longPressed)
        Send<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
      if (s.dragging)
        if (GameObject* g = s.drag.Get())
          if (GameObject* t = HandlerTarget<IEndDragHandler>(g))
            Send<IEndDragHandler>(t, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
      // Cleared only now, as the click and end-drag tests above need these flags.
      s.pressed = s.dragging = s.longPressed = false;
      s.press = s.clickTarget = s.drag = s.longPress = nullptr;
      // A finger that lifts is gone; the mouse keeps hovering.
      if (e.pointerId >= 0) {
        if (GameObject* g = s.enterTarget.Get())
          Send<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        // s refers into this map and is invalid from here on, so the exit call has to come first.
        pointers_.erase(e.pointerId);
      }
      break;
    }
  }
}

}  // namespace engine
