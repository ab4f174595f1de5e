/*
 * Drives a fill image and its text. SetProg writes both at once, while DOValue moves only the
 * fill, so the text keeps its last figures. Either reference may be empty, and the other part
 * still works.
 */
#include "framework/XProg.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ITextDisplay.h"
#include "engine/ui/Image.h"
#include "framework/CompEx.h"
#include "framework/FormatFloat.h"

namespace game {

PD_REGISTER_COMPONENT(XProg) {}

float XProg::Prog() const {
  const engine::Image* fill = ImgFill.Get();
  return fill ? fill->fillAmount : 0;
}

void XProg::SetProg(float cur, float max) {
  // A max of 0 gives an empty bar instead of a division by zero. The ratio is not clamped here;
  // 1235 of 5000 gives 0.247.
  if (engine::Image* fill = ImgFill.Get()) fill->fillAmount = max != 0 ? cur / max : 0;
  engine::GameObject* text = TxtProg.Get();
  if (!text) return;
  // The label's concrete type is not known, so the components are searched for the first one that
  // can display text.
  for (engine::Component* c : text->GetComponents<engine::Component>())
    if (auto* label = dynamic_cast<engine::ITextDisplay*>(c)) {
      label->SetDisplayedText(FormatFloat::Grouped(cur, 0) + "/" + FormatFloat::Grouped(max, 0));
      return;
    }
}

void XProg::HideTxtProg() { CompEx::SetEffectEnable(TxtProg.Get(), false); }

// The target is a fill fraction, not a value on the cur/max scale: for 1,250 of 5,000 pass 0.25.
// Without an image the returned tween is empty.
engine::Tween XProg::DOValue(float target, float dur) {
  engine::Image* fill = ImgFill.Get();
  if (!fill) return {};
  // The callbacks hold a reference to the image and not to this bar, and check it at each step
  // because the image may go away during the tween.
  engine::Ref<engine::Image> ref = ImgFill;
  engine::Tween t = engine::TweenTo([ref] { return ref.Get() ? ref.Get()->fillAmount : 0.0f; },
                                    [ref](float v) {
                                      if (engine::Image* i = ref.Get()) i->fillAmount = v;
                                    },
                                    target, dur);
  t.SetTarget(fill);
  return t;
}

void XProg::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "ImgFill", ImgFill);
  Field(v, "TxtProg", TxtProg);
}

}  // namespace game
