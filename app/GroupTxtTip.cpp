/*
 * Plays a text-only toast by scaling its background and fading its text's colour. Unlike a label
 * hidden by alpha, this one switches its whole object on in ShowAnim and off again when the
 * sequence is killed or StopAnim is called.
 */
#include "app/GroupTxtTip.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(GroupTxtTip) {}

void GroupTxtTip::SetData(const std::string& txtInfo) {
  if (engine::Label* text = _txtTip.Get()) text->text = txtInfo;
}

void GroupTxtTip::ShowAnim() {
  engine::Image* bg = Bg.Get();
  engine::Label* text = _txtTip.Get();
  if (bg) bg->transform()->SetLocalScale({0, 0, 1});
  if (text) {
    // Only the alpha is cleared; the template's red, green and blue are kept.
    engine::Color c = text->color;
    c.a = 0;
    text->color = c;
  }
  gameObject()->SetActive(true);
  const engine::Ref<engine::GameObject> self(gameObject());
  _sequence = engine::Sequence::Create();
  if (bg)
    _sequence.Append(
        engine::TweenScale(bg->transform(), 1, kPopSeconds).SetEase(engine::Ease::OutBack));
  if (text) {
    engine::Tween fade = engine::TweenFade(
        text, [text] { return text->color; }, [text](engine::Color c) { text->color = c; }, 1,
        kPopSeconds);
    // Join runs the fade beside the pop, so with a background the whole takes 0.15 + 1 + 0.15 =
    // 1.3 seconds. Without one there is no step to join, so the fade is appended as the first.
    if (bg)
      _sequence.Join(fade);
    else
      _sequence.Append(fade);
  }
  _sequence.AppendInterval(kHoldSeconds);
  if (bg) _sequence.Append(engine::TweenScale(bg->transform(), 0, kPopSeconds));
  _sequence.SetTarget(this);
  // Holds the object by Ref, as it may be destroyed before the sequence ends.
  _sequence.OnKill([self] {
    if (engine::GameObject* label = self.Get()) label->SetActive(false);
  });
}

void GroupTxtTip::StopAnim() {
  _sequence.Kill(false);
  gameObject()->SetActive(false);
}

void GroupTxtTip::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "Bg", Bg);
  engine::Field(v, "_txtTip", _txtTip);
}

}  // namespace game
