/*
 * Slides a panel in and out with tweens while fading its canvas groups. OnCreate records the
 * resting place that OnFirstFrame and DoHide both measure from, and both build their motion with
 * Slide. The running sequence is kept in _se and killed before a new one starts, so that two never
 * move the panel at once.
 */
#include "framework/PanelMoveComp.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

PD_REGISTER_COMPONENT(PanelMoveComp) {}

void PanelMoveComp::OnCreate() {
  if (engine::RectTransform* r = _rectTransform.Get()) {
    const engine::Vec2 p = r->anchoredPosition();
    _initPos = {p.x, p.y, 0};
  }
}

engine::Sequence PanelMoveComp::Slide(float toX, float toAlpha, float duration) {
  engine::Sequence s = engine::Sequence::Create();
  // The tween callbacks hold Refs and look them up on each call, so a panel or group destroyed in
  // mid-slide is skipped.
  engine::Ref<engine::RectTransform> panel = _rectTransform;
  s.Append(engine::TweenTo([panel] { return panel ? panel->anchoredPosition().x : 0.0f; },
                           [panel](float x) {
                             if (engine::RectTransform* r = panel.Get())
                               r->SetAnchoredPosition({x, r->anchoredPosition().y});
                           },
                           toX, duration));
  for (const auto& ref : _alphaGroup) {
    engine::CanvasGroup* group = ref.Get();
    if (!group) continue;
    engine::Ref<engine::CanvasGroup> g = ref;
    // Join runs each fade alongside the slide; Append would put it after.
    s.Join(engine::TweenAlpha(
        group, [g] { return g ? g->alpha : 0.0f; },
        [g](float a) {
          if (engine::CanvasGroup* c = g.Get()) c->alpha = a;
        },
        toAlpha, duration));
  }
  s.SetTarget(gameObject());
  return s;
}

void PanelMoveComp::OnFirstFrame() {
  _se.Kill();
  engine::RectTransform* panel = _rectTransform.Get();
  if (!panel) return;
  const float width = panel->size().x;
  // With a resting x of 0 and a width of 800, the panel starts at -800 for EnterL2R and at 800
  // otherwise.
  panel->SetAnchoredPosition({_initPos.x + (EnterL2R ? -width : width), _initPos.y});
  for (const auto& g : _alphaGroup)
    if (engine::CanvasGroup* group = g.Get()) group->alpha = 0;
  _se = Slide(_initPos.x, 1, ShowDuration);
}

engine::Task<void> PanelMoveComp::DoHide() {
  _se.Kill();
  engine::RectTransform* panel = _rectTransform.Get();
  if (!panel) co_return;
  const float width = panel->size().x;
  _se = Slide(_initPos.x + (Hide2Right ? width : -width), 0, HideDuration);
  // The loop watches its own handle, because _se may be given another sequence during the wait.
  engine::Sequence hide = _se;
  // Ends with the sequence's completion, a Kill, or the loss of the panel's object.
  while (hide.IsActive()) co_await engine::NextFrameAsync();
}

void PanelMoveComp::OnDestroy() { _se.Kill(); }

void PanelMoveComp::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "_rectTransform", _rectTransform);
  Field(v, "_alphaGroup", _alphaGroup);
  Field(v, "EnterL2R", EnterL2R);
  Field(v, "Hide2Right", Hide2Right);
  Field(v, "ShowDuration", ShowDuration);
  Field(v, "HideDuration", HideDuration);
}

}  // namespace game
