/*
 * Checks how events travel from a publisher to the handlers of a channel, by payload type or by
 * name. Most tests subscribe handlers that write to a local journal, publish, and compare the
 * journal, so both delivery and order are fixed. The handles returned by Subscribe keep the
 * handlers registered, which is why they are held in locals even where nothing reads them.
 * Warnings and handler errors are read back by capturing the log around the publish. The last two
 * tests publish from a worker thread and step an engine to see when, where and whether the event
 * arrives.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/service/EventBus.h"

using engine::EventBus;
using engine::EventSubscription;
using engine::Log;
using Journal = std::vector<std::string>;

namespace {

struct GoldEvent {
  // Ties the type to its event name, so a typed subscription and one made with the string
  // "GoldEvent" hear the same publishes.
  static constexpr const char* kEventName = "GoldEvent";
  int Factor = 0;
  int Type = 0;
};
struct EventTick {
  static constexpr const char* kEventName = "EventTick";
  int Count = 0;
};

// A payload type that cannot carry the constant names itself through the traits.
struct ForeignPayload {
  int value = 0;
};

}  // namespace

// A specialization has to stand in a namespace that encloses the template, which the unnamed
// namespace does not; that is why it is closed here and opened again below. It also has to come
// before the first use of the traits for this type.
template <>
struct engine::EventTraits<ForeignPayload> {
  static constexpr const char* kName = "FXADLoading";
};

namespace {

constexpr const char* kDefault = EventBus::kDefaultChannel;

// Typed and named handlers are called in the order they subscribed, whether the publish names the
// event or leaves it to the payload type. EventTick has no subscriber, so its publish leaves no
// entry.
TEST(EventBus, TheEventNameIsThePayloadTypesName) {
  EventBus bus;
  Journal j;
  EventSubscription typed = bus.Subscribe<GoldEvent>(
      kDefault, [&](const GoldEvent& e) { j.push_back("typed " + std::to_string(e.Factor)); });
  EventSubscription named = bus.Subscribe(kDefault, "GoldEvent", [&](const std::any& payload) {
    j.push_back("named " + std::to_string(std::any_cast<GoldEvent>(payload).Factor));
  });
  EventSubscription foreign = bus.Subscribe(kDefault, "FXADLoading", [&](const std::any& payload) {
    j.push_back("foreign " + std::to_string(std::any_cast<ForeignPayload>(payload).value));
  });
  bus.Publish(kDefault, GoldEvent{5, 1});
  bus.Publish(kDefault, "GoldEvent", GoldEvent{-3, 0});
  bus.Publish(kDefault, EventTick{7});
  bus.Publish(kDefault, ForeignPayload{2});
  EXPECT_EQ(j, (Journal{"typed 5", "named 5", "typed -3", "named -3", "foreign 2"}));
}

// A named handler takes the std::any as it is, so a string payload still reaches it. The typed
// handler needs a GoldEvent, so it is passed over, with one log line that names the event.
TEST(EventBus, APayloadOfTheWrongTypeSkipsTypedHandlersWithAWarning) {
  EventBus bus;
  Journal j;
  EventSubscription typed =
      bus.Subscribe<GoldEvent>(kDefault, [&](const GoldEvent&) { j.push_back("typed"); });
  EventSubscription named =
      bus.Subscribe(kDefault, "GoldEvent", [&](const std::any&) { j.push_back("named"); });
  Log::StartCapture();
  bus.Publish(kDefault, "GoldEvent", std::string("not gold"));
  std::vector<std::string> lines = Log::StopCapture();
  EXPECT_EQ(j, (Journal{"named"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("GoldEvent"), std::string::npos) << lines[0];
}

TEST(EventBus, ChannelsAreSeparate) {
  EventBus bus;
  Journal j;
  EventSubscription onDefault = bus.Subscribe<GoldEvent>(
      kDefault, [&](const GoldEvent& e) { j.push_back("default " + std::to_string(e.Factor)); });
  EventSubscription onUi = bus.Subscribe<GoldEvent>(
      "ui", [&](const GoldEvent& e) { j.push_back("ui " + std::to_string(e.Factor)); });
  bus.Publish(kDefault, GoldEvent{1});
  bus.Publish("ui", GoldEvent{2});
  // Publishing on a channel without subscribers is allowed and does nothing.
  bus.Publish("nobody", GoldEvent{3});
  EXPECT_EQ(j, (Journal{"default 1", "ui 2"}));
}

TEST(EventBus, HandlersChangedDuringAPublishTakeEffectSafely) {
  EventBus bus;
  Journal j;
  // An optional lets the first handler end this subscription by destroying its handle. All three
  // handles are declared ahead of the first handler because the lambdas capture them by reference.
  std::optional<EventSubscription> second;
  EventSubscription late;
  EventSubscription self;
  EventSubscription first = bus.Subscribe<EventTick>(kDefault, [&](const EventTick& e) {
    j.push_back("first " + std::to_string(e.Count));
    if (e.Count != 1) return;
    second.reset();  // removed during this publish: not called for it
    late = bus.Subscribe<EventTick>(
        kDefault, [&](const EventTick& t) { j.push_back("late " + std::to_string(t.Count)); });
    bus.Publish(kDefault, GoldEvent{9});  // nested publishes are delivered at once
  });
  second = bus.Subscribe<EventTick>(
      kDefault, [&](const EventTick& e) { j.push_back("second " + std::to_string(e.Count)); });
  self = bus.Subscribe<EventTick>(kDefault, [&](const EventTick& e) {
    j.push_back("self " + std::to_string(e.Count));
    self.Unsubscribe();  // drops the handler that is running
  });
  EventSubscription gold =
      bus.Subscribe<GoldEvent>(kDefault, [&](const GoldEvent&) { j.push_back("gold"); });

  // With Count 1, the first handler removes second, adds late and publishes gold, which is
  // delivered before that handler returns. Then self runs and drops itself, while late has to wait
  // for the next publish. With Count 2, the first handler returns early and late is the one other
  // handler left.
  bus.Publish(kDefault, EventTick{1});
  bus.Publish(kDefault, EventTick{2});
  EXPECT_EQ(j, (Journal{"first 1", "gold", "self 1", "first 2", "late 2"}));
  EXPECT_FALSE(self.IsActive());
}

// The throwing handler sits between two others, so the entry from c shows that delivery goes on
// after the exception. The log line has to carry both the exception's text and the event name.
TEST(EventBus, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  EventBus bus;
  Journal j;
  EventSubscription a =
      bus.Subscribe<GoldEvent>(kDefault, [&](const GoldEvent&) { j.push_back("a"); });
  EventSubscription b = bus.Subscribe<GoldEvent>(
      kDefault, [&](const GoldEvent&) -> void { throw std::runtime_error("window gone"); });
  EventSubscription c =
      bus.Subscribe<GoldEvent>(kDefault, [&](const GoldEvent&) { j.push_back("c"); });
  Log::StartCapture();
  bus.Publish(kDefault, GoldEvent{});
  std::vector<std::string> lines = Log::StopCapture();
  EXPECT_EQ(j, (Journal{"a", "c"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("window gone"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("GoldEvent"), std::string::npos) << lines[0];
}

TEST(EventBus, SubscriptionsEndWithTheirHandleAndMayOutliveTheBus) {
  auto bus = std::make_unique<EventBus>();
  int calls = 0;
  auto handler = [&](const GoldEvent&) { ++calls; };
  EventSubscription moved;
  {
    EventSubscription scoped = bus->Subscribe<GoldEvent>(kDefault, handler);
    // The same callable is subscribed twice, which makes two independent subscriptions: one
    // publish raises calls by two.
    moved = bus->Subscribe<GoldEvent>(kDefault, handler);
    // Moves the handle away and back. The subscription must neither end nor be doubled by this, so
    // the publish below still counts exactly 2.
    EventSubscription other = std::move(moved);
    moved = std::move(other);
    bus->Publish(kDefault, GoldEvent{});
    EXPECT_EQ(calls, 2);
  }
  // The scoped handle ended with its block, so this publish adds one call: 2 + 1 = 3.
  bus->Publish(kDefault, GoldEvent{});
  EXPECT_EQ(calls, 3) << "only the moved handle is left";
  EXPECT_TRUE(moved.IsActive());
  bus.reset();
  moved.Unsubscribe();  // harmless once the bus is gone
  EXPECT_FALSE(moved.IsActive());
}

TEST(EventBus, APublishFromAnotherThreadIsDeliveredOnTheMainThreadNextFrame) {
  // Stepping this engine is what delivers the publish that the worker leaves waiting.
  engine::Engine e;
  EventBus bus;
  std::vector<std::thread::id> threads;
  std::vector<int> factors;
  EventSubscription s = bus.Subscribe<GoldEvent>(kDefault, [&](const GoldEvent& g) {
    threads.push_back(std::this_thread::get_id());
    factors.push_back(g.Factor);
  });
  std::thread worker([&bus] { bus.Publish(kDefault, GoldEvent{4, 2}); });
  // The join makes sure the publish has happened, and lets the main thread read the vectors
  // without a data race.
  worker.join();
  EXPECT_TRUE(factors.empty()) << "never delivered on the worker";
  e.Step(1);
  EXPECT_EQ(factors, (std::vector<int>{4}));
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST(EventBus, APostedPublishIsDroppedWhenTheBusIsGone) {
  engine::Engine e;
  auto bus = std::make_unique<EventBus>();
  int calls = 0;
  EventSubscription s = bus->Subscribe<GoldEvent>(kDefault, [&](const GoldEvent&) { ++calls; });
  std::thread worker([&bus] { bus->Publish(kDefault, GoldEvent{}); });
  worker.join();
  // The publish is already waiting when the bus goes, so the step below meets a delivery whose bus
  // no longer exists and must drop it.
  bus.reset();
  e.Step(1);
  EXPECT_EQ(calls, 0);
}

}  // namespace
