/*
 * Fills its image and text references from named children at creation and forwards click listeners
 * to the button on its own object. The listener methods share one cached lookup of that button.
 */
#include "framework/XLabel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(XLabel) {}

void XLabel::OnCreate() {
  // A missing child leaves the field untouched, while a found one overwrites it with the result of
  // the component lookup.
  if (engine::Transform* icon = transform()->Find("icon"))
    Icon = icon->gameObject()->GetComponent<engine::Image>();
  if (engine::Transform* title = transform()->Find("title"))
    Title = title->gameObject()->GetComponent<engine::Label>();
}

void XLabel::Active(bool fxFxReady) { gameObject()->SetActive(fxFxReady); }

engine::Button* XLabel::FindButton() {
  // A failed lookup is not remembered, so a button added to the object later is found by the next
  // call.
  if (!_button) _button = gameObject()->GetComponent<engine::Button>();
  return _button.Get();
}

engine::ListenerId XLabel::AddListener(std::function<void()> onClick) {
  engine::Button* b = FindButton();
  return b ? b->onClick.AddListener(std::move(onClick)) : 0;
}

void XLabel::RemoveListener(engine::ListenerId onClick) {
  if (engine::Button* b = FindButton()) b->onClick.RemoveListener(onClick);
}

void XLabel::RemoveAllListeners() {
  // Clears the engine button's own click event, so listeners added to it directly go too, not just
  // those added through this label.
  if (engine::Button* b = FindButton()) b->onClick.RemoveAllListeners();
}

void XLabel::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "Icon", Icon);
  Field(v, "Title", Title);
}

}  // namespace game
