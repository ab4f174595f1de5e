/*
 * Chooses the hole's shape and material for a target, and decides which taps the overlay takes.
 * Guide puts the material on the image first, then calls the shape, which reads it back from
 * there. The shape is remembered so that later raycast tests can ask it about the target's
 * rectangle. OnCreate fills in the image and any shape the scene left unset, so it has to run
 * before Guide can count on them.
 */
#include "progression/GuideBehaviour.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/GuideBase.h"

namespace game {

PD_REGISTER_COMPONENT(GuideBehaviour) {}

void GuideBehaviour::OnCreate() {
  if (auto* image = gameObject()->GetComponent<engine::Image>())
    mask = engine::Ref<engine::Image>(image);
  if (!rectMat || !circleMat)
    engine::Log::Error("GuideBehaviour: 材质未赋值 (rectMat or circleMat is not set)");
  // A shape set by the scene is kept; the search on this object only fills a gap.
  if (!circleGuide)
    if (auto* c = gameObject()->GetComponent<CircleGuide>())
      circleGuide = engine::Ref<CircleGuide>(c);
  if (!rectGuide)
    if (auto* r = gameObject()->GetComponent<RectGuide>()) rectGuide = engine::Ref<RectGuide>(r);
}

// Changes the image as well as choosing: the material must be in place before the caller runs the
// shape's Guide. The result is null when that shape is missing or the type is neither of the two,
// and both callers then stop.
GuideBase* GuideBehaviour::Choose(GuideType guideType) {
  engine::Image* image = mask.Get();
  switch (guideType) {
    case GuideType::Circle:
      if (image) image->SetMaterial(circleMat);
      return circleGuide.Get();
    case GuideType::Rect:
      if (image) image->SetMaterial(rectMat);
      return rectGuide.Get();
  }
  return nullptr;
}

void GuideBehaviour::Guide(engine::Canvas* canvas, engine::RectTransform* target,
                           GuideType guideType) {
  _target = engine::Ref<engine::RectTransform>(target);
  GuideBase* shape = Choose(guideType);
  if (!shape) return;
  _currentGuide = shape;
  shape->Guide(canvas, target);
  // Has to follow the shape's Guide, which works out the centre in the overlay canvas's space.
  if (engine::RectTransform* hand = handTrans.Get())
    hand->SetAnchoredPosition({shape->center.x, shape->center.y});
}

void GuideBehaviour::Guide(engine::Canvas* canvas, engine::RectTransform* target,
                           GuideType guideType, float scale, float time) {
  _target = engine::Ref<engine::RectTransform>(target);
  GuideBase* shape = Choose(guideType);
  if (!shape) return;
  _currentGuide = shape;
  shape->Guide(canvas, target, scale, time);
}

bool GuideBehaviour::IsRaycastLocationValid(engine::Vec2 screenPoint, const engine::Camera*) {
  // With nothing to point at, the overlay takes taps everywhere.
  if (!_target || !_currentGuide) return true;
  // False inside the target lets the tap through to what lies beneath. The rectangle is the one
  // stored by the last Guide, so a target that has moved since needs another call.
  return !_currentGuide->InsideTarget(screenPoint);
}

void GuideBehaviour::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "circleGuide", circleGuide);
  engine::Field(v, "rectGuide", rectGuide);
  engine::Field(v, "rectMat", rectMat);
  engine::Field(v, "circleMat", circleMat);
  engine::Field(v, "mask", mask);
  engine::Field(v, "handTrans", handTrans);
}

}  // namespace game
