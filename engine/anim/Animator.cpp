/*
 * Plays an AnimatorController on a game object: each layer has a current state with its own clock,
 * which fires events, drives curves and moves on through transitions. Advance runs one frame,
 * layer by layer: first a transition that is already due, then the clock with its events, then the
 * curves at the new time, then a possible end action. Layer states, parameter values and curve
 * bindings are parallel to the controller's lists and are rebuilt together by ResetToDefault.
 * Events, curves and end actions can call back into this object, so generation_ grows with each
 * state entry or reset, and the stepping code compares it to learn that what it was playing has
 * changed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/FieldSetter.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

PD_REGISTER_COMPONENT(Animator) {}

namespace {
using C = AnimatorController;
// A clock this close to a key time has reached it: fifty frames of 0.02 s fall a hair short of 1 s.
constexpr double kEpsilon = 1e-5;
// A frame never runs more state changes than this (a ring of zero-length states would spin
// forever).
constexpr int kMaxStepsPerFrame = 1000;
}  // namespace

// ---- state -------------------------------------------------------------------------------------

void Animator::EnsureState() const {
  // State is built on demand, so a parameter can be set or a query made before the first Advance.
  // A changed layer count also forces a rebuild, because layers_ is indexed by the controller's
  // layer numbers.
  if (builtFor_ != controller_.get() ||
      (controller_ && layers_.size() != controller_->layers.size()))
    ResetToDefault();
}

// Puts the layers in their default states, the parameters at their default values (a pending
// trigger is lost) and leaves the bindings unresolved, so that targets are looked up again.
void Animator::ResetToDefault() const {
  builtFor_ = controller_.get();
  ++generation_;
  layers_.clear();
  params_.clear();
  bindings_.clear();
  if (!controller_) return;
  for (const C::Layer& l : controller_->layers) {
    LayerState s;
    // A layer without states gets -1, which Advance and the queries test before they index the
    // state list.
    s.state = l.states.empty() ? -1 : l.defaultState;
    layers_.push_back(s);
    auto& perState = bindings_.emplace_back();
    // One empty binding per curve, reached as layer, state, curve.
    for (const C::State& st : l.states) perState.emplace_back(st.curves.size());
  }
  for (const C::Parameter& p : controller_->parameters)
    params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  // Assigning the controller already in use changes nothing: the current state, its clock and the
  // parameters go on.
  if (controller == controller_) return;
  controller_ = std::move(controller);
  ResetToDefault();
}

void Animator::Rebind() { ResetToDefault(); }

// Starts a state at `time` seconds on its own clock. Entering the state that already plays
// restarts it and still counts as a change for generation_.
void Animator::Enter(size_t layer, int state, double time) {
  LayerState& ls = layers_[layer];
  ls.state = state;
  ls.time = time;
  ls.runs = 0;
  // Fresh means that nothing at the start time has fired yet, so the first step includes events
  // and exits lying exactly there.
  ls.fresh = true;
  ls.ended = false;
  ++generation_;
}

// With a negative layer, the first layer that has a state of this name plays it and the others are
// left alone. Nothing is posed here; the curves are applied by the next Advance.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (!controller_) {
    WarnOnce("no-controller", "Animator on '" + gameObject()->name() +
                                  "' has no controller to play '" + state + "'");
    return;
  }
  EnsureState();
  for (size_t l = 0; l < controller_->layers.size(); ++l) {
    if (layer >= 0 && size_t(layer) != l) continue;
    int s = controller_->layers[l].FindState(state);
    if (s < 0) continue;
    const C::State& st = controller_->layers[l].states[size_t(s)];
    double nt = std::max(0.0f, normalizedTime);
    int runs = 0;
    double time;
    // A looping state splits the value into whole runs and a rest: 2.25 on a 2 s state gives 2
    // runs and a clock of 0.5 s. Without looping the same value is held at the end, 2 s.
    if (st.loop && st.length > 0) {
      runs = int(std::floor(nt));
      time = (nt - runs) * st.length;
    } else {
      time = std::min(nt, 1.0) * st.length;
    }
    Enter(l, s, time);
    // Has to follow Enter, which sets the run count to zero.
    layers_[l].runs = runs;
    return;
  }
  WarnOnce("state:" + state, "Animator on '" + gameObject()->name() + "' has no state '" + state +
                                 "'" + (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
}

// ---- parameters
// ----------------------------------------------------------------------------------

const Animator::ParamValue* Animator::Param(const std::string& name, C::ParameterType type,
                                            const char* what) const {
  // Shared lookup of the setters and getters. A missing controller, an unknown name or a wrong
  // type gives null and one warning; setters then do nothing and getters return false or 0.
  if (!controller_) {
    WarnOnce("no-controller", "Animator on '" + gameObject()->name() + "' has no controller (" +
                                  what + " '" + name + "')");
    return nullptr;
  }
  EnsureState();
  int i = controller_->FindParameter(name);
  if (i < 0) {
    WarnOnce("param:" + name,
             "Animator on '" + gameObject()->name() + "' has no parameter '" + name + "'");
    return nullptr;
  }
  if (controller_->parameters[size_t(i)].type != type) {
    WarnOnce("type:" + name, std::string("Animator parameter '") + name + "' on '" +
                                 gameObject()->name() + "' is not of the type " + what +
                                 " expects");
    return nullptr;
  }
  // params_ is filled in the order of the controller's parameters, so the index found there fits
  // here. The pointer is good only until the next reset.
  return &params_[size_t(i)];
}

Animator::ParamValue* Animator::Param(const std::string& name, C::ParameterType type,
                                      const char* what) {
  // The const overload does the lookup and the warnings; casting const away is sound because this
  // object is not const here.
  return const_cast<ParamValue*>(static_cast<const Animator*>(this)->Param(name, type, what));
}

void Animator::SetBool(const std::string& name, bool value) {
  if (ParamValue* p = Param(name, C::ParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
  const ParamValue* p = Param(name, C::ParameterType::Bool, "GetBool");
  return p && p->b;
}
// The trigger stays set until a taken transition consumes it, ResetTrigger clears it or the
// animator is reset.
void Animator::SetTrigger(const std::string& name) {
  if (ParamValue* p = Param(name, C::ParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (ParamValue* p = Param(name, C::ParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (ParamValue* p = Param(name, C::ParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
  const ParamValue* p = Param(name, C::ParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (ParamValue* p = Param(name, C::ParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
  const ParamValue* p = Param(name, C::ParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}

// ---- queries -----------------------------------------------------------------------------------

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  // Without a controller, a valid layer or a state, the caller gets a default-constructed info.
  if (!controller_) return info;
  EnsureState();
  if (layer < 0 || size_t(layer) >= layers_.size()) return info;
  const LayerState& ls = layers_[size_t(layer)];
  if (ls.state < 0) return info;
  const C::State& st = controller_->layers[size_t(layer)].states[size_t(ls.state)];
  info.name = st.name;
  info.length = st.length;
  info.loop = st.loop;
  // Whole runs plus the fraction of the current one: halfway through the third run reads 2.5.
  if (st.length > 0)
    info.normalizedTime = float(ls.runs + std::min(1.0, ls.time / st.length));
  else
    info.normalizedTime = ls.ended || !ls.fresh ? 1.0f : 0.0f;
  return info;
}

float Animator::GetClipLength(const std::string& name) const {
  return controller_ ? controller_->ClipLength(name) : -1.0f;
}

int Animator::layerCount() const { return controller_ ? int(controller_->layers.size()) : 0; }

// ---- stepping ----------------------------------------------------------------------------------

bool Animator::Alive() const { return !IsDestroyed() && isActiveAndEnabled(); }

// All conditions must hold, so a transition without any passes. Parameter indices are used
// unchecked and must fit the controller's list.
bool Animator::ConditionsHold(const C::Transition& t) const {
  for (const C::Condition& c : t.conditions) {
    const ParamValue& p = params_[size_t(c.parameter)];
    bool isFloat = controller_->parameters[size_t(c.parameter)].type == C::ParameterType::Float;
    double value = isFloat ? double(p.f) : double(p.i);
    bool ok = false;
    switch (c.mode) {
      case C::ConditionMode::If:
      case C::ConditionMode::Trigger:
        ok = p.b;
        break;
      case C::ConditionMode::IfNot:
        ok = !p.b;
        break;
      case C::ConditionMode::Greater:
        ok = value > c.threshold;
        break;
      case C::ConditionMode::Less:
        ok = value < c.threshold;
        break;
      case C::ConditionMode::Equals:
        // The threshold is a float, so it is rounded before integers are compared: 2.9999 matches
        // 3.
        ok = p.i == int(std::lround(c.threshold));
        break;
      case C::ConditionMode::NotEquals:
        ok = p.i != int(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Runs just for a transition that is being taken; a trigger tested by one that fails another
// condition stays set. A condition of mode If reads the same flag without clearing it.
void Animator::ConsumeTriggers(const C::Transition& t) {
  for (const C::Condition& c : t.conditions)
    if (c.mode == C::ConditionMode::Trigger) params_[size_t(c.parameter)].b = false;
}

// Takes at most one transition; the controller's list order decides between several that are
// ready. The layer must have a state.
bool Animator::TakeTransition(size_t layer) {
  LayerState& ls = layers_[layer];
  const C::Layer& l = controller_->layers[layer];
  for (const C::Transition& t : l.transitions) {
    if (t.from == -1 && t.to == ls.state)
      continue;  // an any-state transition never restarts its own target
    if (t.from != -1 && t.from != ls.state) continue;
    if (t.hasExitTime) {
      const C::State& st = l.states[size_t(ls.state)];
      // Catches an exit whose time has passed while its conditions failed: with exitTime 0.5 on a
      // 2 s state it is due from 1 s onward. An ended state can leave only through here, since
      // AdvanceLayer returns at once for it.
      bool due = ls.ended || (!ls.fresh && ls.time >= t.exitTime * st.length - kEpsilon);
      if (!due) continue;
    }
    if (!ConditionsHold(t)) continue;
    ConsumeTriggers(t);
    Enter(layer, t.to, 0);
    return true;
  }
  return false;
}

void Animator::Advance(float dt) {
  if (!controller_ || !Alive()) return;
  // An event may assign another controller; the one playing must outlive this frame's pass.
  const std::shared_ptr<AnimatorController> playing = controller_;
  EnsureState();
  // A negative speed counts as 0, so the animator pauses and never plays backwards.
  const double step = double(dt) * std::max(0.0f, speed);
  for (size_t l = 0; l < layers_.size(); ++l) {
    if (layers_[l].state < 0) continue;
    // Comes before the clock moves, so parameters set since the last frame act in this one, and
    // the new state receives the frame's whole step.
    TakeTransition(l);
    uint64_t gen = generation_;
    // An ended state stays ended in later frames; remembering that keeps its end action from
    // running again every frame.
    bool endedBefore = layers_[l].ended;
    if (!AdvanceLayer(l, step)) {
      if (!Alive() || controller_ != playing) return;
      continue;  // an event changed what plays; the new state moves from the next frame
    }
    // Applied once, after all state changes of the step, so the pose belongs to the state and time
    // the layer came to rest at.
    ApplyCurves(l);
    if (!Alive()) return;
    LayerState& ls = layers_[l];
    if (ls.ended && !endedBefore && generation_ == gen) {
      const C::State& st = controller_->layers[l].states[size_t(ls.state)];
      RunEndAction(st.end);
      if (!Alive()) return;
    }
  }
}

// Spends `seconds` in stretches, each reaching the nearest of the step's target, the state's end
// and its next exit. A looping 1 s state at 0.9 given 0.25 s runs to 1.0, wraps to 0 and goes on
// to 0.15. Returns false when an event switched the object off or changed what plays; the caller
// must then not apply this layer's curves.
bool Animator::AdvanceLayer(size_t layer, double seconds) {
  LayerState& ls = layers_[layer];
  const C::Layer& l = controller_->layers[layer];
  double remaining = seconds;
  for (int guard = 0; guard < kMaxStepsPerFrame; ++guard) {
    if (ls.state < 0 || ls.ended) return true;
    const C::State& st = l.states[size_t(ls.state)];
    const double rate = st.speed;
    const double length = st.length;
    // The target is on the state's clock, while `remaining` is in the animator's seconds: at state
    // speed 2, 0.1 s left moves the clock by 0.2.
    const double target = ls.time + remaining * rate;
    // The first exit transition of this state that the clock reaches in this step, if any.
    const C::Transition* exit = nullptr;
    double exitAt = std::numeric_limits<double>::infinity();
    for (const C::Transition& t : l.transitions) {
      if (!t.hasExitTime || t.from != ls.state) continue;
      double at = t.exitTime * length;
      // An exit at the clock's own time counts only in a fresh state; one already passed is left
      // to TakeTransition in the next frame.
      bool ahead = ls.fresh ? at >= ls.time - kEpsilon : at > ls.time + kEpsilon;
      // The earliest exit wins, and of equal times the first in the list. Conditions are read
      // before this stretch's events fire, so a parameter set by such an event is seen only at a
      // later check.
      if (ahead && at <= target + kEpsilon && at < exitAt && ConditionsHold(t)) {
        exit = &t;
        exitAt = at;
      }
    }
    double stopAt = std::min({target, length, exitAt});
    // On false, an event may have rebuilt layers_, leaving `ls` dangling, so it must not be
    // touched again.
    if (!FireEvents(layer, ls.time, stopAt, ls.fresh)) return false;
    double used = stopAt - ls.time;
    // An exit can be accepted up to kEpsilon behind the clock; the max keeps the clock from
    // stepping back for it.
    ls.time = std::max(ls.time, stopAt);
    ls.fresh = false;
    // Converts the clock time used back to the animator's seconds. A state speed of 0 never uses
    // up the step, so the rest is dropped to end the loop.
    remaining = rate > 0 ? std::max(0.0, remaining - used / rate) : 0.0;
    // Tested before the end of the state, so an exit at exitTime 1 leaves a looping state instead
    // of starting another run. The unspent time carries over into the new state.
    if (exit && stopAt >= exitAt - kEpsilon) {
      ConsumeTriggers(*exit);
      Enter(layer, exit->to, 0);
      continue;
    }
    if (stopAt >= length - kEpsilon) {
      if (st.loop) {
        // A looping state of no length would use no time and wrap until the guard ran out; it gets
        // one pass per frame instead.
        if (length <= 0) return true;
        ls.time = 0;
        ++ls.runs;
        ls.fresh = true;
        continue;  // the next run's events at 0 belong to this same instant
      }
      // Set to the exact length, because the end is accepted up to kEpsilon early and the last
      // pose should be sampled at the end.
      ls.time = length;
      ls.ended = true;
      return true;
    }
    // Subtraction can leave a tiny rest instead of zero, which is not worth another pass.
    if (remaining <= 1e-12) return true;
  }
  return true;
}

// Fires the events after `from` up to and including `to`, so one on the border of two steps fires
// once. With the clock stopped at 0.999995, an event at 1 fires a hair early, and the next step
// skips it because 1 is not beyond 0.999995 + 0.00001. `inclusive` adds those at `from` itself for
// a fresh state.
bool Animator::FireEvents(size_t layer, double from, double to, bool inclusive) {
  const LayerState& ls = layers_[layer];
  const C::State& st = controller_->layers[layer].states[size_t(ls.state)];
  const uint64_t gen = generation_;
  for (const C::Event& e : st.events) {
    bool reached = inclusive ? e.time >= from - kEpsilon : e.time > from + kEpsilon;
    if (!reached) continue;
    // Relies on the events being sorted by time; one out of order behind a later one would be
    // missed.
    if (e.time > to + kEpsilon) break;
    CallMethod(e, st);
    // The method may have played another state or switched the object off; the old state's
    // remaining events must not fire then.
    if (!Alive() || generation_ != gen) return false;
  }
  return true;
}

void Animator::CallMethod(const C::Event& e, const C::State& state) {
  GameObject* g = gameObject();
  // The call may add or destroy components: call the ones there now, by handle.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : g->RawComponents())
    if (!c->IsDestroyed()) receivers.emplace_back(c.get());
  bool received = false;
  // The call stands left of the || so that each component gets the event, even after one has
  // accepted it.
  for (const Ref<Component>& r : receivers)
    if (Component* c = r.Get()) received = TypeRegistry::Call(*c, e.method, e.argument) || received;
  if (!received)
    WarnOnce("event:" + e.method, "Animation event '" + e.method + "' of state '" + state.name +
                                      "' on '" + g->name() + "' has no receiver");
}

void Animator::RunEndAction(C::EndAction action) {
  switch (action) {
    case C::EndAction::None:
      break;
    case C::EndAction::Deactivate:
      gameObject()->SetActive(false);
      break;
    case C::EndAction::Destroy:
      engine::Destroy(gameObject());
      break;
  }
}

// ---- curves ------------------------------------------------------------------------------------

namespace {

C::Value Sample(const C::Curve& c, double time) {
  const auto& keys = c.keys;
  // Key times count as reached a hair early, like event times; blends use the clock as it is.
  const double reach = time + kEpsilon;
  if (reach <= keys.front().time) return keys.front().value;
  if (reach >= keys.back().time) return keys.back().value;
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= reach) ++i;
  const C::Key& a = keys[i];
  // Exists because times at or past the last key have already returned.
  const C::Key& b = keys[i + 1];
  using K = C::Value::Kind;
  // Other kinds of value, and vectors of unequal size, cannot be blended and hold the earlier key
  // until the next is reached.
  bool blends = !c.step && (a.value.kind == K::Number || a.value.kind == K::Vector) &&
                a.value.vector.size() == b.value.vector.size() && b.time > a.time;
  if (!blends) return a.value;
  // Key a may be chosen a hair before its time, which would make the fraction slightly negative
  // without the clamp.
  float f = float(std::clamp((time - a.time) / (b.time - a.time), 0.0, 1.0));
  C::Value v = a.value;
  v.number = a.value.number + (b.value.number - a.value.number) * f;
  for (size_t k = 0; k < v.vector.size(); ++k)
    v.vector[k] = a.value.vector[k] + (b.value.vector[k] - a.value.vector[k]) * f;
  return v;
}

// Components the key leaves out keep their present value, so a key of two numbers does not move z.
Vec3 AsVec3(const C::Value& v, Vec3 keep) {
  Vec3 out = keep;
  if (v.vector.size() > 0) out.x = v.vector[0];
  if (v.vector.size() > 1) out.y = v.vector[1];
  if (v.vector.size() > 2) out.z = v.vector[2];
  return out;
}

}  // namespace

void Animator::Resolve(const C::Curve& c, Binding& b) {
  // Set before the lookups, so a missing child or component is not searched for each frame; only a
  // reset makes the curve look again.
  b.resolved = true;
  Transform* t = c.path.empty() ? transform() : transform()->Find(c.path);
  if (!t) {
    WarnOnce("path:" + c.path,
             "Animation curve on '" + gameObject()->name() + "' finds no child '" + c.path + "'");
    return;
  }
  b.object = t->gameObject();
  size_t dot = c.property.find('.');
  // A property without a dot concerns the object itself and needs no component.
  if (dot == std::string::npos) return;
  std::string type = c.property.substr(0, dot);
  // The text before the first dot names the component type, the rest its field; the first live
  // component of that type is bound.
  b.field = c.property.substr(dot + 1);
  for (const auto& comp : t->gameObject()->RawComponents())
    if (!comp->IsDestroyed() && comp->TypeName() == type) {
      b.component = comp.get();
      return;
    }
  WarnOnce("component:" + c.path + ":" + type, "Animation curve on '" + gameObject()->name() +
                                                   "' finds no " + type + " on '" +
                                                   t->gameObject()->name() + "'");
}

void Animator::ApplyCurve(const C::Curve& c, Binding& b, double time) {
  GameObject* o = b.object.Get();
  // A target that was not found or has since been destroyed is skipped quietly.
  if (!o) return;
  C::Value v = Sample(c, time);
  using K = C::Value::Kind;
  auto refuse = [&](const std::string& why) {
    // One warning per binding, or a bad curve would log every frame.
    if (!b.warned) Log::Warn("Animation curve " + c.property + " on '" + o->name() + "': " + why);
    b.warned = true;
  };
  Transform* t = o->transform();
  if (c.property == "localPosition" || c.property == "localScale") {
    if (v.kind != K::Vector) return refuse("expects 2 or 3 numbers");
    if (c.property == "localPosition")
      t->SetLocalPosition(AsVec3(v, t->localPosition()));
    else
      t->SetLocalScale(AsVec3(v, t->localScale()));
  } else if (c.property == "localRotation") {
    if (v.kind != K::Number) return refuse("expects a number of degrees");
    t->SetLocalRotation(v.number);
  } else if (c.property == "active") {
    if (v.kind != K::Bool) return refuse("expects true or false");
    // May switch off the animator's own object, whose reset clears the bindings, so `b` must not
    // be used after this call.
    if (o->activeSelf() != v.flag) o->SetActive(v.flag);
  } else if (Component* comp = b.component.Get()) {
    if (b.field == "enabled") {
      if (v.kind != K::Bool) return refuse("expects true or false");
      comp->SetEnabled(v.flag);
      return;
    }
    std::string error;
    if (!SetFieldByName(*comp, b.field, v, error)) refuse(error);
  }
}

void Animator::ApplyCurves(size_t layer) {
  const LayerState& ls = layers_[layer];
  if (ls.state < 0) return;
  const C::State& st = controller_->layers[layer].states[size_t(ls.state)];
  auto& bindings = bindings_[layer][size_t(ls.state)];
  // `bindings` points into bindings_, which a reset empties; the check after each curve leaves the
  // loop before that reference is used again.
  const uint64_t gen = generation_;
  for (size_t i = 0; i < st.curves.size(); ++i) {
    if (!bindings[i].resolved) Resolve(st.curves[i], bindings[i]);
    ApplyCurve(st.curves[i], bindings[i], ls.time);
    // Switching this object off (an "active" key) or a reset stops the rest.
    if (!Alive() || generation_ != gen) return;
  }
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Animator::OnEnable() {
  // Registers once and stays registered while disabled, when Advance returns early. If no system
  // is found, the next enabling tries again.
  if (!registered_)
    if (AnimatorSystem* s = AnimatorSystem::Find()) {
      s->Register(this);
      registered_ = true;
    }
}

// An animator switched off and on again starts from its default states and parameters. The reset
// also changes generation_, which stops a pass still running.
void Animator::OnDisable() { ResetToDefault(); }

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  // Keys outlive resets and controller changes, and some are shared: Play and the parameter calls
  // together warn only once about a missing controller.
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warn(message);
}

void Animator::Describe(FieldVisitor& v) {
  Component::Describe(v);
  // An animator's set-up comes from its template; saves store only that it is there.
  Field(v, "controller", controller_, kNoSave);
  Field(v, "speed", speed, kNoSave);
  Field(v, "updateMode", updateMode, kNoSave);
}

}  // namespace engine
