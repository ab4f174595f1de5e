/*
 * Steps an image through a list of sprites with a routine that starts on enable and stops on
 * disable; the last index is taken once, at creation.
 */
#include "progression/ImageAnimation.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(ImageAnimation) {}

void ImageAnimation::OnCreate() {
  _self = gameObject()->GetComponent<engine::Image>();
  _max = int(arr.size()) - 1;
}

void ImageAnimation::OnEnable() {
  // With one sprite _max is 0 and with none -1, so no routine starts; three sprites give _max 2
  // and the order 0, 1, 2, 0.
  if (_max <= 0) return;
  _playing = true;
  _coroutine = StartRoutine(Play());
}

void ImageAnimation::OnDisable() {
  if (_playing) StopRoutine(_coroutine);
  _playing = false;
}

engine::Routine ImageAnimation::Play() {
  int index = 0;
  while (Loop) {
    if (engine::Image* image = _self.Get()) image->sprite = arr[size_t(index)];
    co_await engine::WaitSeconds{Interval};
    index = index >= _max ? 0 : index + 1;
  }
  _playing = false;
}

void ImageAnimation::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "arr", arr);
  engine::Field(v, "Loop", Loop);
  engine::Field(v, "Interval", Interval);
}

}  // namespace game
