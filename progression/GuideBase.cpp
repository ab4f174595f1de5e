/*
 * Converts a target's area into the overlay canvas's space and drives the material values that
 * shape the hole. The base Guide fetches the material and canvas, stores the corners and writes
 * the centre; the rectangle and the circle then take their size from those corners, so the base
 * call has to come first. The timed overloads place the hole at full size, overwrite that with the
 * scaled size, and leave OnFrame to blend back to the full one.
 */
#include "progression/GuideBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "progression/VectorUtils.h"

namespace game {

PD_REGISTER_COMPONENT(RectGuide) {
  engine::TypeRegistry::Base(typeid(RectGuide), typeid(GuideBase));
}
PD_REGISTER_COMPONENT(CircleGuide) {
  engine::TypeRegistry::Base(typeid(CircleGuide), typeid(GuideBase));
}

namespace {
// Start + clamp(t, 0, 1) * (end - start).
float Lerp(float start, float end, float t) {
  // The clamp matters on the last frame, when the timer may pass 1: t = 1.2 gives the result for 1
  // and doesn't overshoot.
  return start + std::clamp(t, 0.0f, 1.0f) * (end - start);
}
}  // namespace

void GuideBase::OnFirstFrame() {
  TakeImage();
  // The overlay then cuts no hole; it still darkens the screen and catches taps.
  if (!_material) engine::Log::Error("GuideBase: 为获取到材质 (the overlay image has no material)");
}

void GuideBase::TakeImage() {
  auto* image = gameObject()->GetComponent<engine::Graphic>();
  // Read again at each Guide, because GuideBehaviour puts the chosen shape's material on the image
  // just before calling it.
  _material = image ? image->material() : nullptr;
  // Looked up until one is found, then kept. The search starts at the parent, so a canvas on this
  // object itself isn't considered.
  if (!_guidePanelCanvas) {
    engine::GameObject* above = gameObject()->ParentObject();
    if (auto* canvas = above ? above->GetComponentInParent<engine::Canvas>() : nullptr)
      _guidePanelCanvas = engine::Ref<engine::Canvas>(canvas);
  }
}

void GuideBase::Guide(engine::Canvas* canvas, engine::RectTransform* target) {
  _canvas = engine::Ref<engine::Canvas>(canvas);
  _target = engine::Ref<engine::RectTransform>(target);
  // Guide may be called before the first frame, so it can't count on OnFirstFrame having fetched
  // these.
  TakeImage();
  // Without a target the corners, the centre and the material's centre keep their earlier values.
  if (!target) return;
  engine::Vec3 world[4];
  target->GetWorldCorners(world);
  for (int i = 0; i < 4; ++i) {
    const engine::Vec3 screen = VectorUtils::ConvertToScreenPoint(canvas, world[i]);
    targetCorners[size_t(i)] =
        VectorUtils::ScreenToCanvasPosition(_guidePanelCanvas.Get(), {screen.x, screen.y});
  }
  const engine::Vec3 bl = targetCorners[0];
  // A bottom-left corner of (10, 20) with a size of 100 by 40 gives the centre (60, 40).
  center = {bl.x + targetWidth() * 0.5f, bl.y + targetHeight() * 0.5f, 0};
  if (_material) _material->SetVector(engine::Material::kCenter, {center.x, center.y, 0, 0});
}

void GuideBase::Guide(engine::Canvas*, engine::RectTransform*, float, float) {}

bool GuideBase::InsideTarget(engine::Vec2 screenPoint) const {
  const engine::Vec3 p = VectorUtils::ScreenToCanvasPosition(_guidePanelCanvas.Get(), screenPoint);
  // The absolute sizes keep the test working for a mirrored target, whose width or height comes
  // out negative. Points on the edge count as inside.
  return std::fabs(p.x - center.x) <= std::fabs(targetWidth()) * 0.5f &&
         std::fabs(p.y - center.y) <= std::fabs(targetHeight()) * 0.5f;
}

// ---- RectGuide
// -----------------------------------------------------------------------------------

void RectGuide::Write(float w, float h) {
  if (!_material) return;
  _material->SetFloat(engine::Material::kSliderX, w);
  _material->SetFloat(engine::Material::kSliderY, h);
}

void RectGuide::Guide(engine::Canvas* canvas, engine::RectTransform* target) {
  GuideBase::Guide(canvas, target);
  // The material takes half sizes measured from the centre: a target 100 by 40 gives 50 and 20.
  width = targetWidth() * 0.5f;
  height = targetHeight() * 0.5f;
  Write(width, height);
}

void RectGuide::Guide(engine::Canvas* canvas, engine::RectTransform* target, float scale,
                      float seconds) {
  // Must run first, as it sets the `width` and `height` scaled below. A half width of 50 with
  // scale 3 starts at 150, and the second Write replaces the full size at once, without waiting
  // for OnFrame.
  Guide(canvas, target);
  scaleW = width * scale;
  scaleH = height * scale;
  Write(scaleW, scaleH);
  time = seconds;
  timer = 0;
  isScaling = true;
}

void RectGuide::OnFrame() {
  if (!isScaling) return;
  // The timer is the fraction done, not seconds: a 0.1 s frame of a 0.5 s run adds 0.2, which
  // brings 150 down to 130 on the way to 50. A time of 0 or less finishes in one frame and avoids
  // the division.
  timer += time > 0 ? engine::Time::deltaTime() / time : 1.0f;
  Write(Lerp(scaleW, width, timer), Lerp(scaleH, height, timer));
  // Tested after the write, so the last frame still puts the final size into the material.
  if (timer >= 1) {
    timer = 0;
    isScaling = false;
  }
}

void RectGuide::Describe(engine::FieldVisitor& v) {
  GuideBase::Describe(v);
  engine::Field(v, "width", width);
  engine::Field(v, "height", height);
}

// ---- CircleGuide
// ---------------------------------------------------------------------------------

void CircleGuide::Guide(engine::Canvas* canvas, engine::RectTransform* target) {
  GuideBase::Guide(canvas, target);
  const float w = targetWidth(), h = targetHeight();
  // Half the diagonal, so the corners lie on the circle: a target 60 by 80 gives sqrt(900 + 1600)
  // = 50.
  r = std::sqrt((w * 0.5f) * (w * 0.5f) + (h * 0.5f) * (h * 0.5f));
  if (_material) _material->SetFloat(engine::Material::kSlider, r);
}

void CircleGuide::Guide(engine::Canvas* canvas, engine::RectTransform* target, float scale,
                        float seconds) {
  Guide(canvas, target);
  // `r` stays the final radius and only `scaleR` is enlarged, so OnFrame has both ends of the
  // blend.
  scaleR = r * scale;
  if (_material) _material->SetFloat(engine::Material::kSlider, scaleR);
  time = seconds;
  timer = 0;
  isScaling = true;
}

void CircleGuide::OnFrame() {
  if (!isScaling) return;
  // Counts a fraction as RectGuide does; with r = 50 and a scale of 2, the radius is 75 at a timer
  // of 0.5.
  timer += time > 0 ? engine::Time::deltaTime() / time : 1.0f;
  if (_material) _material->SetFloat(engine::Material::kSlider, Lerp(scaleR, r, timer));
  if (timer >= 1) {
    timer = 0;
    isScaling = false;
  }
}

void CircleGuide::Describe(engine::FieldVisitor& v) {
  GuideBase::Describe(v);
  engine::Field(v, "r", r);
}

}  // namespace game
