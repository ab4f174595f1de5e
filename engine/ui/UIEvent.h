// The change and click events of UI controls: listeners added in code plus calls bound in content.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

/// Id of a listener added in code, for removing it again. Never 0.
using ListenerId = uint64_t;

/// An event owned by a control (Button::onClick, Slider::onValueChanged). Invoke calls the
/// persistent calls first (content's bindings, which take their own stored argument), then the
/// code listeners in the order they were added. Listeners may add or remove listeners while it
/// runs: the change applies from the next Invoke.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  /// False when no listener has this id.
  bool RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        listeners_.erase(it);
        return true;
      }
    return false;
  }
  /// Removes the listeners added in code; the persistent calls stay.
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    for (const PersistentCall& call : persistentCalls) call.Invoke();
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) e.fn(args...);
  }

  std::vector<PersistentCall> persistentCalls;

  void Describe(FieldVisitor& v) { Field(v, "persistentCalls", persistentCalls); }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
