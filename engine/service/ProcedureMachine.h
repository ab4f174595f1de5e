// The procedure state machine: named states, one current, changed by name.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Task.h"
#include "engine/service/ProcedureState.h"

namespace engine {

/// Moves the app between its procedures. States are added by name, then Start enters the first
/// one. A change runs the current state's OnExit, makes the named state current (the old name
/// becomes PreviousName) and awaits its OnEnter; the change is over when that task ends. A
/// change requested meanwhile (from a hook, from OnEnter's own continuation or from outside) is
/// queued and applied after it, in request order. A hook that throws, or an OnEnter that fails,
/// is logged and the machine goes on.
///
/// Owned by the app's procedure owner object for the life of the app. Destroying the machine
/// during a change abandons the change: no hook runs after that. Main thread only.
class ProcedureMachine {
 public:
  ProcedureMachine();
  ~ProcedureMachine();
  ProcedureMachine(const ProcedureMachine&) = delete;
  ProcedureMachine& operator=(const ProcedureMachine&) = delete;

  /// Adds a state; refused (logged, null returned) for an empty or taken name, a null state, or
  /// after Start.
  ProcedureState* Add(const std::string& name, std::unique_ptr<ProcedureState> state);
  template <class S, class... Args>
  S* Add(const std::string& name, Args&&... args) {
    return static_cast<S*>(Add(name, std::make_unique<S>(std::forward<Args>(args)...)));
  }

  /// Runs every state's OnInit in the order they were added, then enters `first`. Only once;
  /// an unknown first state is logged and nothing starts.
  void Start(const std::string& first);
  /// Changes to the named state (leaving and entering again when it is the current one).
  /// Logged and ignored for an unknown name or before Start.
  void ChangeState(const std::string& name);
  /// Runs the current state's OnUpdate, unless a change is under way.
  void Update(float dt);

  /// The current state's name; empty before Start. During a change it is already the new name.
  const std::string& CurrentName() const;
  /// The name of the state left by the last change; empty until the first change after Start.
  const std::string& PreviousName() const;
  ProcedureState* Current() const;
  ProcedureState* Find(const std::string& name) const;
  bool IsStarted() const;
  bool IsChanging() const;

 private:
  struct State;
  static Task<void> ApplyQueued(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

}  // namespace engine
