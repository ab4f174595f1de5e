#include "engine/service/EventSubscription.h"

namespace engine {

EventSubscription& EventSubscription::operator=(EventSubscription&& o) noexcept {
  if (this != &o) {
    Unsubscribe();
    remove_ = std::exchange(o.remove_, {});
  }
  return *this;
}

void EventSubscription::Unsubscribe() {
  // Cleared before the call: removing may destroy the object that holds this handle.
  if (auto remove = std::exchange(remove_, {})) remove();
}

}  // namespace engine
