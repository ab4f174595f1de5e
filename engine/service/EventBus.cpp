/*
 * Delivers events on the main thread to handlers stored by channel and event name. Publish runs
 * the handlers at once when called there and posts the delivery otherwise. Subscriptions and
 * posted events refer to the shared State only weakly, so they do not keep it alive after the bus
 * is gone. The mutex guards the table and is released before a handler runs, so a handler may
 * itself subscribe, unsubscribe or publish.
 */
#include "engine/service/EventBus.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/service/TypeName.h"

namespace engine {

namespace {

struct Entry {
  explicit Entry(EventBus::Handler h) : handler(std::move(h)) {}
  EventBus::Handler handler;
  std::atomic<bool> alive{true};
};

using Address = std::pair<std::string, std::string>;  // channel, event

}  // namespace

struct EventBus::State {
  std::mutex mutex;
  std::map<Address, std::vector<std::shared_ptr<Entry>>> handlers;

  // Copies the list under the lock, so a handler added during a delivery first hears the next
  // event.
  std::vector<std::shared_ptr<Entry>> Snapshot(const Address& at) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = handlers.find(at);
    return it == handlers.end() ? std::vector<std::shared_ptr<Entry>>{} : it->second;
  }

  void Remove(const Address& at, const std::shared_ptr<Entry>& entry) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = handlers.find(at);
    if (it == handlers.end()) return;
    std::erase(it->second, entry);
    // Dropping empty lists keeps the map from growing with addresses nobody listens to any more.
    if (it->second.empty()) handlers.erase(it);
  }

  // The snapshot keeps every entry alive, so a handler may drop its own subscription (or the
  // object that holds it) while it runs.
  void Deliver(const Address& at, const std::any& payload) {
    for (const std::shared_ptr<Entry>& e : Snapshot(at)) {
      // An earlier handler in this round may have ended this subscription; the entry is still in
      // the snapshot, and only the flag tells.
      if (!e->alive.load(std::memory_order_acquire)) continue;
      // The try sits inside the loop so that one failing handler does not keep the event from the
      // rest.
      try {
        e->handler(payload);
      } catch (const std::exception& ex) {
        Log::Error("EventBus: a handler of " + at.second + " on channel " + at.first +
                   " failed: " + ex.what());
      } catch (...) {
        Log::Error("EventBus: a handler of " + at.second + " on channel " + at.first +
                   " failed with an exception that is not a std::exception");
      }
    }
  }
};

EventBus::EventBus() : state_(std::make_shared<State>()) {}

EventBus::~EventBus() = default;

EventSubscription EventBus::Subscribe(const std::string& channel, const std::string& event,
                                      Handler handler) {
  if (!handler) {
    Log::Error("EventBus: an empty handler for " + event + " on channel " + channel +
               " is ignored");
    return {};
  }
  Address at{channel, event};
  auto entry = std::make_shared<Entry>(std::move(handler));
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->handlers[at].push_back(entry);
  }
  std::weak_ptr<State> weak = state_;
  return EventSubscription([weak, at = std::move(at), entry] {
    // The flag is cleared before the removal and without needing the bus, so a delivery already
    // working from a snapshot skips this handler if it has not reached it yet.
    entry->alive.store(false, std::memory_order_release);
    if (auto s = weak.lock()) s->Remove(at, entry);
  });
}

void EventBus::Publish(const std::string& channel, const std::string& event, std::any payload) {
  Address at{channel, event};
  if (!MainThread::IsMainThread()) {
    std::weak_ptr<State> weak = state_;
    // The handlers are looked up when the posted call runs, so one that subscribes in between
    // still gets the event.
    MainThread::Post([weak, at = std::move(at), payload = std::move(payload)] {
      if (auto s = weak.lock()) s->Deliver(at, payload);
    });
    return;
  }
  // Held for the whole publish: a handler may destroy the bus itself.
  std::shared_ptr<State> keep = state_;
  keep->Deliver(at, payload);
}

void EventBus::WarnPayloadMismatch(const char* event, const std::type_info& expected,
                                   const std::type_info& actual) {
  Log::Warn(std::string("EventBus: ") + event + " carried a " + DemangledName(actual) +
            " where a handler expects a " + DemangledName(expected) + "; that handler is skipped");
}

}  // namespace engine
