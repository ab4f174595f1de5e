/*
 * Shows a number as label objects and rolls to a new one by moving their common parent. ChangeTo
 * appends labels to `_labels` and starts Scroll, which shifts the parent frame by frame and hands
 * over to EndScroll; InstantChangeTo makes one label and goes to EndScroll directly. The order of
 * `_labels` matters throughout: the last entry is the scroll's target and the one that survives.
 */
#include "progression/Counter.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ITextDisplay.h"
#include "engine/ui/RectTransform.h"

namespace game {

PD_REGISTER_COMPONENT(Counter) {}

void Counter::OnFirstFrame() {
  rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  // Takes the canvas's world scale, so that `speed` counts in canvas units whatever size the
  // canvas has.
  if (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>())
    scale = canvas->transform()->lossyScale().y;
  InstantChangeTo(value);
}

float Counter::Height() const {
  const engine::RectTransform* r = rectTransform.Get();
  return r ? r->size().y : 0;
}

engine::GameObject* Counter::MakeLabel(int number, engine::Vec3 position) {
  engine::Transform* parent = numbersParent.Get();
  if (!numberTextPrefab || !parent) return nullptr;
  engine::GameObject* label =
      engine::Instantiate(*numberTextPrefab, position, std::nullopt, parent);
  if (!label) return nullptr;
  // ITextDisplay is an interface, so all components are fetched and cast; the first that shows
  // text gets the number.
  for (engine::Component* c : label->GetComponentsInChildren<engine::Component>())
    if (auto* text = dynamic_cast<engine::ITextDisplay*>(c)) {
      text->SetDisplayedText(std::to_string(number));
      break;
    }
  _labels.emplace_back(label);
  return label;
}

void Counter::InstantChangeTo(int n) {
  value = n;
  if (engine::Transform* parent = numbersParent.Get()) MakeLabel(n, parent->position());
  EndScroll();
}

void Counter::ChangeTo(int n) {
  if (n == value) return;
  if (isRunning) {
    StopRoutine(scroll);
    isRunning = false;
  }
  engine::Vec3 from = transform()->position();
  // Builds on from the newest label, so a change during a roll extends the column instead of
  // restarting at the counter.
  if (!_labels.empty() && _labels.back()) from = _labels.back()->transform()->position();
  const engine::Vec2 up2 = transform()->TransformDirection(engine::Vec2{0, 1});
  const engine::Vec3 up{up2.x, up2.y, 0};
  const int step = n > value ? 1 : -1;
  // `k` carries the direction's sign. From 5 to 8 the labels 6, 7, 8 stand at +1, +2, +3 spacings;
  // from 5 to 3, the labels 4, 3 stand at -1, -2. At height 100 and the default 0.7 a spacing is
  // 70.
  for (int v = value + step, k = step;; v += step, k += step) {
    MakeLabel(v, from + up * (spacingDifference * Height() * float(k)));
    if (v == n) break;
  }
  value = n;
  // Set before the routine starts, since Scroll clears it at its end.
  isRunning = true;
  scroll = StartRoutine(Scroll());
}

engine::Routine Counter::Scroll() {
  engine::Ref<engine::GameObject> newest =
      _labels.empty() ? engine::Ref<engine::GameObject>{} : _labels.back();
  while (newest && numbersParent) {
    const float counterY = transform()->position().y;
    const float labelY = newest->transform()->position().y;
    const float dir = labelY < counterY ? 1.0f : -1.0f;
    engine::Transform* parent = numbersParent.Get();
    engine::Vec3 p = parent->position();
    p.y += dir * engine::Time::deltaTime() * speed * scale;
    parent->SetPosition(p);
    const float nowY = newest->transform()->position().y;
    // Compares the position after the move with the direction before it, so a long frame that
    // jumps past the counter still counts as arrival. EndScroll then removes the overshoot.
    if (dir > 0 ? nowY >= counterY : nowY <= counterY) break;
    co_await engine::NextFrame{};
  }
  EndScroll();
  isRunning = false;
}

void Counter::EndScroll() {
  engine::GameObject* newest = nullptr;
  // Labels destroyed elsewhere are dropped from the back until a living one is found; if there is
  // none, the list ends up empty.
  while (!_labels.empty() && !newest) {
    newest = _labels.back().Get();
    if (!newest) _labels.pop_back();
  }
  for (auto& label : _labels)
    if (label && label.Get() != newest) engine::Destroy(label.Get());
  _labels.clear();
  if (!newest) return;
  _labels.emplace_back(newest);
  const engine::Vec3 here = transform()->position();
  // The parent moves first, because moving it carries the label along; the label is then set
  // exactly on the counter.
  if (engine::Transform* parent = numbersParent.Get()) parent->SetPosition(here);
  newest->transform()->SetPosition(here);
}

void Counter::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "rectTransform", rectTransform);
  Field(v, "numberTextPrefab", numberTextPrefab);
  Field(v, "numbersParent", numbersParent);
  Field(v, "speed", speed);
  Field(v, "scale", scale);
  Field(v, "spacingDifference", spacingDifference);
  Field(v, "value", value);
}

}  // namespace game
