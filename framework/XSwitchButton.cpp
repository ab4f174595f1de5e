/*
 * Passes clicks of the button on its object on to its own event, and switches between two sprites.
 * Each look also sets whether touches are taken, through the one helper that keeps image and
 * button in step.
 */
#include "framework/XSwitchButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(XSwitchButton) {}

void XSwitchButton::OnCreate() {
  _btn = gameObject()->GetComponent<engine::Button>();
  if (_btn) _listener = _btn->onClick.AddListener([this] { OnClick.Invoke(); });
}

void XSwitchButton::OnDestroy() {
  // The listener holds this pointer, so it must be removed while the button lives on; a button
  // destroyed earlier is left alone.
  if (_btn && !_btn->IsDestroyed()) _btn->onClick.RemoveListener(_listener);
  _btn = nullptr;
}

void XSwitchButton::SetDown() {
  if (engine::Image* image = Graphic.Get()) image->sprite = DownSpr;
  // The down look takes no clicks, so the owner has to call SetUp or SwitchTouch to make the
  // button usable again.
  SwitchTouch(false);
}

void XSwitchButton::SetUp() {
  if (engine::Image* image = Graphic.Get()) image->sprite = UpSpr;
  SwitchTouch(true);
}

void XSwitchButton::SwitchTouch(bool touch) {
  if (engine::Image* image = Graphic.Get()) image->raycastTarget = touch;
  if (_btn) _btn->interactable = touch;
}

void XSwitchButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "Graphic", Graphic);
  Field(v, "UpSpr", UpSpr);
  Field(v, "DownSpr", DownSpr);
}

}  // namespace game
