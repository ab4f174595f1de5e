// Small reactive helpers on the scheduler: subjects, a per-frame stream and intervals.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// A live subscription. Dispose() or destruction unsubscribes (RAII), after which the callback is
/// never called again, even if it is being notified in the same pass. Move-only; an empty one
/// does nothing.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
  Subscription(Subscription&& o) noexcept : dispose_(std::exchange(o.dispose_, {})) {}
  Subscription& operator=(Subscription&& o) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  void Dispose();

 private:
  std::function<void()> dispose_;
};

/// A source of values that anyone may subscribe to; what subscribing means is up to the source.
template <class T>
class Observable {
 public:
  using Observer = std::function<void(const T&)>;
  explicit Observable(std::function<Subscription(Observer)> subscribe)
      : subscribe_(std::move(subscribe)) {}
  Subscription Subscribe(Observer onNext) const { return subscribe_(std::move(onNext)); }

 private:
  std::function<Subscription(Observer)> subscribe_;
};

/// Values pushed by code (OnNext) to every current subscriber, in subscription order. A
/// subscriber added during a notification first hears the next value; one disposed during it is
/// not called any more. After OnCompleted the subject is finished: later values are ignored and
/// a late subscriber is told it completed at once. An exception from a subscriber propagates to
/// the OnNext caller. Main-thread only.
template <class T>
class Subject {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  Subscription Subscribe(std::function<void(const T&)> onNext,
                         std::function<void()> onCompleted = {}) {
    if (state_->completed) {
      if (onCompleted) onCompleted();
      return {};
    }
    auto o = std::make_shared<Observer>(Observer{std::move(onNext), std::move(onCompleted)});
    state_->observers.push_back(o);
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, o] {
      o->alive = false;
      if (auto s = weak.lock()) std::erase(s->observers, o);
    });
  }

  void OnNext(const T& value) {
    if (state_->completed) return;
    auto snapshot = state_->observers;
    for (auto& o : snapshot)
      if (o->alive && o->next) o->next(value);
  }

  void OnCompleted() {
    if (state_->completed) return;
    state_->completed = true;
    auto snapshot = std::move(state_->observers);
    state_->observers.clear();
    for (auto& o : snapshot) {
      if (!o->alive) continue;
      o->alive = false;
      if (o->completed) o->completed();
    }
  }

 private:
  struct Observer {
    std::function<void(const T&)> next;
    std::function<void()> completed;
    bool alive = true;
  };
  struct State {
    std::vector<std::shared_ptr<Observer>> observers;
    bool completed = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Calls each subscriber once per frame, in Scheduler::RunFrame after the routine waits, with
/// Time::frameCount(); the first call comes in the frame after subscribing.
Observable<uint64_t> EveryFrame();
/// Ticks every `seconds` of scaled game time after subscribing, with the tick's number (0, 1,
/// 2, ...), checked in Scheduler::RunFrame; a frame that spans several periods delivers each of
/// their ticks. A period that is not positive ticks once per frame.
Observable<int64_t> Interval(float seconds);

namespace detail {
// Engine-internal: Scheduler::RunFrame runs the streams, Scheduler::Shutdown drops them (their
// subscriptions then dispose to nothing). A subscriber that throws is logged and unsubscribed.
void RunStreams();
void ClearStreams();
}  // namespace detail

}  // namespace engine
