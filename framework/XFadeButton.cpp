/*
 * Turns press and release into colour tweens between two fixed colours. Each event goes through
 * Fade, which restarts the one tween, and Paint is the only writer of the renderers and of the
 * colour the tween reads back.
 */
#include "framework/XFadeButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/IAudio.h"

namespace game {

PD_REGISTER_COMPONENT(XFadeButton) {}

void XFadeButton::Paint(engine::Color c) {
  _current = c;
  // References that no longer lead to a renderer are skipped.
  for (auto& r : Renderers)
    if (engine::SpriteRenderer* renderer = r.Get()) renderer->color = c;
}

void XFadeButton::Fade(engine::Color from, engine::Color to, float duration, engine::Ease ease) {
  // The old tween must stop first, or both would keep writing the same renderers.
  _fade.Kill();
  // Sets the colour that the tween reads as its start. A fade therefore starts at its full "from"
  // colour: with the defaults, a release halfway through the press jumps from alpha 0.833 to
  // 0.666, then rises to 1.
  Paint(from);
  _fade = engine::TweenTo([this] { return _current; }, [this](engine::Color c) { Paint(c); }, to,
                          duration);
  _fade.SetEase(ease).SetTarget(gameObject());
}

void XFadeButton::OnPointerDown(engine::PointerEventData&) {
  Fade(AlphaUp, AlphaDown, DurationDown, EaseDown);
}

void XFadeButton::OnPointerUp(engine::PointerEventData&) {
  Fade(AlphaDown, AlphaUp, DurationUp, EaseUp);
}

void XFadeButton::OnButtonClick() {
  XWrapButton::OnButtonClick();
  if (IAudio* a = audio()) a->SimplePlaySound(AudioName, 0, "mp3");
}

void XFadeButton::OnDestroy() {
  // The tween's callbacks hold this pointer, so it may not outlive the component.
  _fade.Kill();
  XWrapButton::OnDestroy();
}

void XFadeButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "Renderers", Renderers);
  Field(v, "AudioName", AudioName);
  Field(v, "AlphaDown", AlphaDown);
  Field(v, "DurationDown", DurationDown);
  Field(v, "EaseDown", EaseDown);
  Field(v, "AlphaUp", AlphaUp);
  Field(v, "DurationUp", DurationUp);
  Field(v, "EaseUp", EaseUp);
}

}  // namespace game
