// The component that plays an animator controller on its object: states, events, curves, end
// actions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

/// Whether an animator runs on scaled game time or on real time (unaffected by the time scale).
PD_ENUM(AnimatorUpdateMode, int, Normal = 0, UnscaledTime = 1);

/// Where a layer stands.
struct AnimatorStateInfo {
  std::string name;  // empty when the animator plays nothing
  float length = 0;
  /// Runs completed plus the fraction of the current run; a non-looping state stops at 1.
  float normalizedTime = 0;
  bool loop = false;
  bool IsName(const std::string& n) const { return !name.empty() && name == n; }
};

/// Plays its controller on every layer at once, moved on by the AnimatorSystem in the Animate
/// phase. Each layer is in one state; its clock runs at the animator's speed times the state's.
/// On the way, events at their times call methods by name (TypeRegistry::Call) on every component
/// of this object that has them, exactly once per run of the state and in time order however long
/// the frame; a looping state fires them again on every run. When a non-looping state ends with no
/// exit transition to take, its end action may deactivate or destroy the object (code may poll
/// activeSelf for that). Curves are applied after the clocks move.
///
/// Disabling the animator (or deactivating its object) puts every layer back at its default state
/// and every parameter at its default; Play and parameter changes made while disabled then hold.
/// A new controller, or Rebind (after the children it keys have changed), does the same reset.
class Animator : public Component {
 public:
  float speed = 1;  // held at 0 or above when used
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  /// Assigns a controller (null stops the animator); assigning the current one again changes
  /// nothing.
  void SetController(std::shared_ptr<AnimatorController> controller);

  /// Jumps to `state` at `normalizedTime` (a fraction of its length; events at that very time
  /// still fire). `layer` -1 looks in every layer, first match wins. An unknown state leaves
  /// everything as it was, with a warning.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  /// Sets a trigger; it stays set until a transition uses it or ResetTrigger clears it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  AnimatorStateInfo CurrentStateInfo(int layer = 0) const;
  /// Length in seconds of the clip (state) of that name in the controller; -1 when there is none.
  float GetClipLength(const std::string& name) const;
  int layerCount() const;

  /// Looks up the objects the curves key afresh (after children were added, removed or renamed)
  /// and starts the default states again.
  void Rebind();

  /// Moves every layer on by `dt` seconds (before speeds); the AnimatorSystem calls it.
  void Advance(float dt);

  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int state = -1;
    double time = 0;    // seconds into the current run
    int runs = 0;       // completed runs of a looping state
    bool fresh = true;  // events at exactly `time` have not fired yet
    bool ended = false;
  };
  struct Binding {
    bool resolved = false;
    Ref<GameObject> object;
    Ref<Component> component;  // for "Type.field"
    std::string field;
    bool warned = false;
  };
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void EnsureState() const;
  void ResetToDefault() const;
  void Enter(size_t layer, int state, double time);
  /// Takes the first transition whose conditions (and exit time) hold at the start of a frame.
  bool TakeTransition(size_t layer);
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void ConsumeTriggers(const AnimatorController::Transition& t);
  /// False when an event changed what plays (or stopped the animator): the caller stops.
  bool AdvanceLayer(size_t layer, double seconds);
  bool FireEvents(size_t layer, double from, double to, bool inclusive);
  void CallMethod(const AnimatorController::Event& e, const AnimatorController::State& state);
  void ApplyCurves(size_t layer);
  void ApplyCurve(const AnimatorController::Curve& c, Binding& b, double time);
  void Resolve(const AnimatorController::Curve& c, Binding& b);
  void RunEndAction(AnimatorController::EndAction action);
  ParamValue* Param(const std::string& name, AnimatorController::ParameterType type,
                    const char* what);
  const ParamValue* Param(const std::string& name, AnimatorController::ParameterType type,
                          const char* what) const;
  bool Alive() const;
  void WarnOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<AnimatorController> controller_;
  // Runtime state, rebuilt lazily for the controller it was made for.
  mutable const AnimatorController* builtFor_ = nullptr;
  mutable std::vector<LayerState> layers_;
  mutable std::vector<ParamValue> params_;
  mutable std::vector<std::vector<std::vector<Binding>>> bindings_;  // [layer][state][curve]
  mutable uint64_t generation_ = 0;  // bumped whenever what plays changes
  mutable std::vector<std::string> warned_;
  bool registered_ = false;
  friend class AnimatorSystem;
};

}  // namespace engine
