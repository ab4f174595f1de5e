// The named event bus: handlers registered by event name on a channel, called with a payload.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/service/EventSubscription.h"

namespace engine {

/// The bus name of a payload type: its `static constexpr const char* kEventName` ("GoldEvent" for
/// GoldEvent). Specialise for a type that cannot carry the constant.
template <class P>
struct EventTraits {
  static constexpr const char* kName = P::kEventName;
};

/// Services and windows tell each other about changes here. A publish calls, synchronously and on
/// the main thread, every handler registered for that event name on that channel, in
/// registration order. Channels are separate: a publish on one never reaches another.
///
/// What a publish sees: the handlers registered when it began, less those removed since (a
/// handler added during a publish first hears the next one). A handler may publish, subscribe or
/// unsubscribe freely. A handler that throws is logged and the others still run. A publish from
/// another thread is posted to the main thread and delivered at the start of the next frame.
/// Subscribing and unsubscribing are safe from any thread.
///
/// Typed and named use meet: Publish<GoldEvent> reaches a handler registered by the name
/// "GoldEvent", and a typed handler hears a publish by name when its payload is of its type
/// (another payload type is logged and skipped for that handler).
///
/// Owned by the service core for the life of the app; handles outliving it are harmless.
class EventBus {
 public:
  /// The channel every event of the game uses.
  static constexpr const char* kDefaultChannel = "default";
  using Handler = std::function<void(const std::any&)>;

  EventBus();
  ~EventBus();
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  template <class P>
  EventSubscription Subscribe(const std::string& channel, std::function<void(const P&)> handler) {
    return Subscribe(channel, EventTraits<P>::kName,
                     [h = std::move(handler)](const std::any& payload) {
                       if (const P* p = std::any_cast<P>(&payload)) {
                         h(*p);
                       } else {
                         WarnPayloadMismatch(EventTraits<P>::kName, typeid(P), payload.type());
                       }
                     });
  }
  EventSubscription Subscribe(const std::string& channel, const std::string& event,
                              Handler handler);

  template <class P>
  void Publish(const std::string& channel, const P& payload) {
    Publish(channel, EventTraits<P>::kName, std::any(payload));
  }
  void Publish(const std::string& channel, const std::string& event, std::any payload);

 private:
  struct State;
  static void WarnPayloadMismatch(const char* event, const std::type_info& expected,
                                  const std::type_info& actual);

  std::shared_ptr<State> state_;
};

}  // namespace engine
