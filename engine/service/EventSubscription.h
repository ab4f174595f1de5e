// The handle of one handler registered on the event bus.
#pragma once

#include <functional>
#include <utility>

namespace engine {

/// Keeps a bus handler registered. Unsubscribe() or destruction removes it (RAII); from then on
/// the handler is never called again, even by a publish that is under way. Move-only; an empty
/// handle does nothing. Safe to keep after the bus itself is gone.
class [[nodiscard]] EventSubscription {
 public:
  EventSubscription() = default;
  explicit EventSubscription(std::function<void()> remove) : remove_(std::move(remove)) {}
  EventSubscription(EventSubscription&& o) noexcept : remove_(std::exchange(o.remove_, {})) {}
  EventSubscription& operator=(EventSubscription&& o) noexcept;
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  ~EventSubscription() { Unsubscribe(); }

  void Unsubscribe();
  /// True until Unsubscribe (or a move away).
  bool IsActive() const { return static_cast<bool>(remove_); }

 private:
  std::function<void()> remove_;
};

}  // namespace engine
