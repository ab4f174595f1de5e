/*
 * Runs state changes through one queue and one coroutine. Start and ChangeState queue a name and
 * launch ApplyQueued unless a change is under way; ApplyQueued then works until the queue is
 * empty, while Update does nothing. The shared State keeps the queue and the states alive for a
 * coroutine suspended past the machine's life, and its owner pointer tells that coroutine to stop.
 */
#include "engine/service/ProcedureMachine.h"

#include <deque>
#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Call inside a catch handler.
void LogHookFailure(const std::string& hook, const std::string& stateName) {
  // The rethrow sorts the exception by type in one place; with no exception being handled it would
  // end the program.
  std::string why = "an exception that is not a std::exception";
  try {
    throw;
  } catch (const std::exception& e) {
    why = e.what();
  } catch (...) {
  }
  Log::Error("ProcedureMachine: " + hook + " of " + stateName + " failed: " + why);
}

}  // namespace

struct ProcedureMachine::State {
  struct Named {
    std::string name;
    std::unique_ptr<ProcedureState> state;
  };

  ProcedureMachine* owner = nullptr;  // null once the machine is destroyed
  std::vector<Named> states;          // in the order added
  std::deque<std::string> queue;
  ProcedureState* current = nullptr;
  std::string currentName;
  std::string previousName;
  bool started = false;
  // Set before ApplyQueued is launched and cleared when it has drained the queue, so two of them
  // never run at once.
  bool changing = false;

  ProcedureState* Find(const std::string& name) const {
    for (const Named& n : states)
      if (n.name == name) return n.state.get();
    return nullptr;
  }
};

ProcedureMachine::ProcedureMachine() : state_(std::make_shared<State>()) { state_->owner = this; }

ProcedureMachine::~ProcedureMachine() { state_->owner = nullptr; }

ProcedureState* ProcedureMachine::Add(const std::string& name,
                                      std::unique_ptr<ProcedureState> state) {
  const char* refusal = name.empty()         ? "it has no name"
                        : !state             ? "there is no state"
                        : state_->started    ? "the machine has started"
                        : state_->Find(name) ? "the name is taken"
                                             : nullptr;
  if (refusal) {
    Log::Error("ProcedureMachine: the state \"" + name + "\" is refused: " + refusal);
    return nullptr;
  }
  // Stays valid as the vector grows: only the owning pointers move, not the states.
  ProcedureState* raw = state.get();
  state_->states.push_back({name, std::move(state)});
  return raw;
}

void ProcedureMachine::Start(const std::string& first) {
  if (state_->started) {
    Log::Error("ProcedureMachine: Start was called again; use ChangeState");
    return;
  }
  if (!state_->Find(first)) {
    Log::Error("ProcedureMachine: cannot start in the unknown state \"" + first + "\"");
    return;
  }
  // Set before the hooks, so an OnInit may call ChangeState but cannot Add to the vector being
  // walked here.
  state_->started = true;
  // Counts as a change, so a ChangeState from an OnInit waits for the first state to be entered.
  state_->changing = true;
  for (State::Named& n : state_->states) {
    try {
      n.state->OnInit(*this);
    } catch (...) {
      LogHookFailure("OnInit", n.name);
    }
  }
  // Goes ahead of what the OnInit hooks asked for: Start("Boot") with an OnInit that requested
  // "Game" gives Boot, Game, and ends in Game with Boot as the previous name.
  state_->queue.push_front(first);
  ApplyQueued(state_).Forget();
}

void ProcedureMachine::ChangeState(const std::string& name) {
  if (!state_->started) {
    Log::Error("ProcedureMachine: ChangeState(\"" + name + "\") before Start is ignored");
    return;
  }
  if (!state_->Find(name)) {
    Log::Error("ProcedureMachine: there is no state \"" + name + "\"; the change is ignored");
    return;
  }
  state_->queue.push_back(name);
  if (state_->changing) return;
  state_->changing = true;
  ApplyQueued(state_).Forget();
}

// Holds the state, not the machine: OnEnter may outlive the machine, and then nothing follows.
Task<void> ProcedureMachine::ApplyQueued(std::shared_ptr<State> s) {
  while (!s->queue.empty()) {
    if (!s->owner) co_return;
    std::string name = std::move(s->queue.front());
    s->queue.pop_front();
    // Never null: names are checked before they are queued, and states are not removed.
    ProcedureState* next = s->Find(name);
    if (s->current) {
      try {
        s->current->OnExit(*s->owner);
      } catch (...) {
        LogHookFailure("OnExit", s->currentName);
      }
    }
    // OnExit may have destroyed the machine, and OnEnter needs it.
    if (!s->owner) co_return;
    // Skipped on the first entry, which leaves no state behind.
    if (s->current) s->previousName = s->currentName;
    s->current = next;
    s->currentName = name;
    Task<void> enter;
    // An OnEnter can throw before it returns a task; then there is nothing to await. Either way
    // the state stays current and the queue goes on.
    bool called = false;
    try {
      enter = next->OnEnter(*s->owner);
      called = true;
    } catch (...) {
      LogHookFailure("OnEnter", name);
    }
    if (called) {
      try {
        co_await std::move(enter);
      } catch (...) {
        LogHookFailure("OnEnter", name);
      }
    }
  }
  s->changing = false;
}

void ProcedureMachine::Update(float dt) {
  if (!state_->started || state_->changing || !state_->current) return;
  try {
    state_->current->OnUpdate(*this, dt);
  } catch (...) {
    LogHookFailure("OnUpdate", state_->currentName);
  }
}

const std::string& ProcedureMachine::CurrentName() const { return state_->currentName; }

const std::string& ProcedureMachine::PreviousName() const { return state_->previousName; }

ProcedureState* ProcedureMachine::Current() const { return state_->current; }

ProcedureState* ProcedureMachine::Find(const std::string& name) const { return state_->Find(name); }

bool ProcedureMachine::IsStarted() const { return state_->started; }

bool ProcedureMachine::IsChanging() const { return state_->changing; }

}  // namespace engine
