/*
 * Drives notification dots from the counts of their nodes. ButtonRedPoint registers with the dot
 * service, and each count it hears passes through OnNumModifyAction to RefreshRedPointShow, which
 * sets both the dot's visibility and its pulse. RedPointComp reacts to the same call but only
 * switches its object.
 */
#include "progression/ButtonRedPoint.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

PD_REGISTER_COMPONENT(ButtonRedPoint) {}
PD_REGISTER_COMPONENT(RedPointComp) {}

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 2;
}  // namespace

namespace {
// Gives null when there is no main service core, so callers have to check the result.
IRedPoint* DotService() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<IRedPoint>() : nullptr;
}
}  // namespace

void ButtonRedPoint::OnCreate() {
  _redPoint = DotService();
  // RedPointID is the key here and again at removal, so it must not change while this component is
  // registered.
  if (_redPoint) _redPoint->RegisterRedPoint(RedPointID, this);
}

void ButtonRedPoint::OnDestroy() {
  // The pulse loops without end, so it has to be stopped here rather than left to finish.
  _tweener.Kill();
  // Looked up again: at quitting the service core may already be gone, and its dots with it.
  if (_redPoint && DotService() == _redPoint) _redPoint->RemoveRedPoint(RedPointID, this);
  _redPoint = nullptr;
}

void ButtonRedPoint::OnNumModifyAction(RedPointNode& node) { RefreshRedPointShow(node.PointNum()); }

void ButtonRedPoint::RefreshRedPointShow(int pointCount) {
  engine::Image* dot = _RedPoint.Get();
  if (!dot) return;
  dot->gameObject()->SetActive(pointCount > 0);
  engine::Transform* t = dot->transform();
  if (pointCount > 0) {
    // A pulse already running goes on; the dot is only reset when one was left stopped.
    if (_tweener.IsActive() && _tweener.IsPlaying()) return;
    // Clears a tween that is paused, too. Setting the scale back to 1 makes the new pulse start
    // from the normal size, not from where the old one stopped.
    _tweener.Kill();
    t->SetLocalScale({1, 1, 1});
    _tweener = engine::TweenScale(t, engine::Vec3{kPulseScale, kPulseScale, 1}, kPulseSeconds)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Yoyo);
  } else {
    // The hidden dot keeps the scale the pulse left it with; the next count above 0 finds no
    // active tween and resets it.
    _tweener.Kill();
  }
}

void ButtonRedPoint::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "RedPointID", RedPointID);
  engine::Field(v, "_Button", _Button);
  engine::Field(v, "_RedPoint", _RedPoint);
}

void RedPointComp::OnNumModifyAction(RedPointNode& node) {
  if (engine::GameObject* dot = redPoint.Get()) dot->SetActive(node.PointNum() > 0);
}

void RedPointComp::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "redPoint", redPoint);
}

}  // namespace game
