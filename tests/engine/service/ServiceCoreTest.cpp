/*
 * Checks the start-up and shutdown sequence of a service core. Run sorts the registered providers
 * by their order value, awaits all inits together, registers them in turn, then starts them one
 * after another. Fake providers write every step to a journal stamped with the frame number, so
 * tests can tell parallel steps from sequential ones. Other tests make an init or a start fail, or
 * close the core while a start is still waiting on a gate. The last part runs a provider that
 * binds a real service, to show that binding comes before start and quitting comes before release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/service/ServiceCore.h"

using engine::Engine;
using engine::Log;
using engine::ServiceCore;
using engine::ServiceError;
using engine::ServiceProvider;
using engine::StepResult;
using engine::Task;
using engine::TaskCompletionSource;
using engine::Time;
using Journal = std::vector<std::string>;

namespace {

// Appends the current frame, as in "init A@0". Counting begins at 0 with the engine of each test,
// which makes the expected stamps exact.
std::string At(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }

// Records its steps; init and start each take one frame, and start may fail.
class FakeProvider : public ServiceProvider {
 public:
  // An empty StepResult means success, so a provider fails its start only if the test passes a
  // ServiceError here.
  FakeProvider(Journal& j, std::string name, int order, StepResult startResult = std::nullopt)
      : j_(j), name_(std::move(name)), order_(order), startResult_(std::move(startResult)) {}
  std::string ServiceName() const override { return name_; }
  int Order() const override { return order_; }
  Task<StepResult> Init(ServiceCore&) override {
    j_.push_back(At("init " + name_));
    // Gives other providers a chance to begin their init in the same frame; an init that ended at
    // once could not show whether they are awaited together.
    co_await engine::NextFrameAsync();
    j_.push_back(At("init done " + name_));
    co_return std::nullopt;
  }
  void Register(ServiceCore&) override { j_.push_back(At("register " + name_)); }
  Task<StepResult> Start(ServiceCore&) override {
    j_.push_back(At("start " + name_));
    co_await engine::NextFrameAsync();
    j_.push_back(At("start done " + name_));
    co_return startResult_;
  }
  // Written without a frame stamp, so the shutdown tests can compare plain names however many
  // frames they stepped.
  void Quit() override { j_.push_back("quit " + name_); }

 private:
  Journal& j_;
  std::string name_;
  int order_;
  StepResult startResult_;
};

// The core is declared last and so destroyed first, while the journal and the error list that its
// providers and callbacks write to still exist.
struct CoreFixture : ::testing::Test {
  Engine e;
  Journal j;
  std::vector<std::string> errors;
  int completed = 0;
  std::unique_ptr<ServiceCore> core = std::make_unique<ServiceCore>();

  CoreFixture() {
    core->SetStartErrorCallback([this](const std::string& name, const ServiceError& error) {
      // Flattens the error to one string, for example "C: C Error On Start (406)", so a comparison
      // covers provider, message and code.
      errors.push_back(name + ": " + error.message + " (" + std::to_string(error.code) + ")");
    });
    core->SetCompletedCallback([this] {
      ++completed;
      j.push_back(At("completed"));
    });
  }
  void Add(std::string name, int order, StepResult startResult = std::nullopt) {
    core->RegisterProvider(
        std::make_unique<FakeProvider>(j, std::move(name), order, std::move(startResult)));
  }
};

// Kit is registered second but has order 60, so it goes first; A, C and D share order 100 and keep
// the order in which they were registered. Inits take frame 0 to 1, then four starts of one frame
// each end at frame 5.
TEST_F(CoreFixture, StartsInOrderAfterAllInitsAndAllRegistersAndSurvivesAFailedStart) {
  Add("A", 100);
  Add("Kit", 60);
  Add("C", 100, ServiceError{"C Error On Start", 406});
  Add("D", 100);
  // The inits begin inside this call, before any step, hence their frame 0.
  Task<void> run = core->Run();
  e.Step(6);

  ASSERT_TRUE(run.IsCompleted());
  run.Result();
  // Every init begins before any ends (awaited together); every register precedes every start;
  // each start waits for the one before; the failed start does not stop D.
  EXPECT_EQ(j, (Journal{"init Kit@0",      "init A@0",         "init C@0",      "init D@0",
                        "init done Kit@1", "init done A@1",    "init done C@1", "init done D@1",
                        "register Kit@1",  "register A@1",     "register C@1",  "register D@1",
                        "start Kit@1",     "start done Kit@2", "start A@2",     "start done A@3",
                        "start C@3",       "start done C@4",   "start D@4",     "start done D@5",
                        "completed@5"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"C: C Error On Start (406)"}));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(core->IsStarted());
}

TEST_F(CoreFixture, DisposeQuitsStartedProvidersInReverseStartOrderOnce) {
  Add("A", 100);
  Add("Kit", 60);
  Add("C", 100);
  Task<void> run = core->Run();
  // The inits end at frame 1 and three starts of one frame each end at frame 4, so five steps are
  // enough.
  e.Step(5);
  ASSERT_TRUE(run.IsCompleted());
  j.clear();
  // The providers are asked to quit three times over: two Dispose calls and the destructor. One
  // set of entries shows that the later ones find nothing left to quit.
  core->Dispose();
  core->Dispose();
  core.reset();
  EXPECT_EQ(j, (Journal{"quit C", "quit A", "quit Kit"}));
}

// A's init has begun together with the failing one and is allowed to finish at frame 1. The error
// then ends the run: there is no register, no start and no completed callback, though the task
// itself completes.
TEST_F(CoreFixture, AnInitErrorStopsTheRunBeforeAnythingIsBound) {
  class BadInit : public FakeProvider {
   public:
    using FakeProvider::FakeProvider;
    // Returns its error without waiting for a frame and writes no journal entry, so the journal
    // holds A's lines alone.
    Task<StepResult> Init(ServiceCore&) override { co_return ServiceError{"no disk", 7}; }
  };
  Add("A", 100);
  core->RegisterProvider(std::make_unique<BadInit>(j, "Bad", 100));
  Log::StartCapture();
  Task<void> run = core->Run();
  e.Step(3);
  Log::StopCapture();
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_EQ(j, (Journal{"init A@0", "init done A@1"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"Bad: no disk (7)"}));
  EXPECT_EQ(completed, 0);
  j.clear();
  core.reset();
  EXPECT_TRUE(j.empty()) << "no provider started, so none quits";
}

// A start that throws (before or after its first await) is a failed start, not a stopped core.
TEST_F(CoreFixture, AThrowingStartIsReportedAsAFailure) {
  class ThrowsAtOnce : public FakeProvider {
   public:
    using FakeProvider::FakeProvider;
    // This is an ordinary function and not a coroutine, so the exception leaves the call itself,
    // before there is a task to await. The core has to catch it there too.
    Task<StepResult> Start(ServiceCore&) override { throw std::runtime_error("bad config"); }
  };
  class ThrowsLater : public FakeProvider {
   public:
    using FakeProvider::FakeProvider;
    // Being a coroutine, this one throws after it has suspended, so the exception reaches the core
    // through the awaited task.
    Task<StepResult> Start(ServiceCore&) override {
      co_await engine::NextFrameAsync();
      throw std::runtime_error("lost socket");
    }
  };
  core->RegisterProvider(std::make_unique<ThrowsAtOnce>(j, "Early", 100));
  core->RegisterProvider(std::make_unique<ThrowsLater>(j, "Late", 100));
  Add("After", 100);
  Task<void> run = core->Run();
  e.Step(4);
  ASSERT_TRUE(run.IsCompleted());
  // An exception becomes a ServiceError with its what() text and the code -1.
  EXPECT_EQ(errors, (std::vector<std::string>{"Early: bad config (-1)", "Late: lost socket (-1)"}));
  // Early fails at frame 1, Late throws at frame 2, and After starts then and ends at frame 3.
  // Completion is still reported when starts have failed.
  EXPECT_EQ(j.back(), "completed@3");
  EXPECT_EQ(completed, 1);
}

TEST_F(CoreFixture, WithoutACallbackAFailedStartIsLogged) {
  // Removes the callback that the fixture installed, so the error goes to the log, in one line
  // with provider, message and code.
  core->SetStartErrorCallback(nullptr);
  Add("Corvex.ExtraDataManager", 100, ServiceError{"ExtraDataManager Error On Start", 406});
  Log::StartCapture();
  Task<void> run = core->Run();
  e.Step(3);
  std::vector<std::string> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Corvex.ExtraDataManager"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("ExtraDataManager Error On Start"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("406"), std::string::npos) << lines[0];
}

// The boot object may die while a start is still awaited: the providers that began are quit,
// the rest never start, and the sequence ends quietly when the awaited step finishes later.
TEST_F(CoreFixture, DestroyingTheCoreDuringAStartStopsTheSequence) {
  class Gated : public FakeProvider {
   public:
    Gated(Journal& j, TaskCompletionSource<void> gate)
        : FakeProvider(j, "Gated", 100), gate_(gate) {}
    Task<StepResult> Start(ServiceCore&) override {
      co_await gate_.GetTask();
      co_return std::nullopt;
    }

   private:
    // A copy of the test's source that shares its completion: SetResult in the test resumes the
    // start waiting here.
    TaskCompletionSource<void> gate_;
  };
  TaskCompletionSource<void> gate;
  core->RegisterProvider(std::make_unique<Gated>(j, gate));
  Add("Never", 100);
  Task<void> run = core->Run();
  // By now both inits have ended and Gated's start is waiting on its gate, so the provider after
  // it has not started.
  e.Step(3);
  j.clear();
  // Gated has begun but not finished its start, and that is enough for it to be quit. The other
  // provider never began, so it is not.
  core.reset();
  EXPECT_EQ(j, (Journal{"quit Gated"}));
  // Resumes the sequence after the core is destroyed. It has to notice this and end without
  // starting the next provider or calling the completed callback; the run task still completes.
  gate.SetResult();
  e.Step(2);
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_EQ(j, (Journal{"quit Gated"}));
  EXPECT_EQ(completed, 0);
}

TEST_F(CoreFixture, ClosingTheCoreDuringAStartStartsNothingLaterAndReportsNothing) {
  // The start that was under way when the core closed ends with an error afterwards.
  class Gated : public FakeProvider {
   public:
    Gated(Journal& j, TaskCompletionSource<void> gate)
        : FakeProvider(j, "Gated", 100), gate_(gate) {}
    Task<StepResult> Start(ServiceCore&) override {
      co_await gate_.GetTask();
      co_return ServiceError{"late failure", 7};
    }

   private:
    TaskCompletionSource<void> gate_;
  };
  // Two cases: with another provider behind the gated one, the next start must be held back; with
  // the gated one last, what remains to be held back is the completed callback.
  for (const bool gatedIsLast : {false, true}) {
    SCOPED_TRACE(gatedIsLast ? "the last start" : "a start before another");
    j.clear();
    errors.clear();
    completed = 0;
    // A closed core cannot be run again, so each pass builds its own and installs the callbacks
    // anew.
    core = std::make_unique<ServiceCore>();
    core->SetStartErrorCallback([this](const std::string& name, const ServiceError& error) {
      errors.push_back(name + ": " + error.message);
    });
    core->SetCompletedCallback([this] { ++completed; });
    TaskCompletionSource<void> gate;
    core->RegisterProvider(std::make_unique<Gated>(j, gate));
    if (!gatedIsLast) Add("Later", 200);
    Task<void> run = core->Run();
    e.Step(3);
    // Dispose closes the core but leaves the object alive, unlike the test above, so the resumed
    // start finds a core that still exists and must treat it as closed.
    core->Dispose();
    // The pending start now ends with an error, which must not reach the error callback.
    gate.SetResult();
    e.Step(3);
    EXPECT_TRUE(run.IsCompleted());
    // Later may well have init and register lines from before the core closed, so the search is
    // for "start Later" and not for the name.
    for (const std::string& line : j)
      EXPECT_EQ(line.find("start Later"), std::string::npos) << line;
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(completed, 0) << "a closed core's start-up does not complete";
  }
}

TEST_F(CoreFixture, OnlyTheFirstRunStartsAndLateProvidersAreRefused) {
  Add("A", 100);
  Task<void> run = core->Run();
  Log::StartCapture();
  // The run is waiting on A's init at this point, so the list of providers is already fixed. The
  // refusal and the second Run below give one log line each.
  Add("Late", 100);
  Task<void> again = core->Run();
  std::vector<std::string> lines = Log::StopCapture();
  // The refused Run hands back a task that is already complete, so a caller awaiting it does not
  // hang.
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(lines.size(), 2u);
  e.Step(3);
  EXPECT_EQ(completed, 1);
  for (const std::string& line : j) EXPECT_EQ(line.find("Late"), std::string::npos) << line;
}

// The first check needs every core from earlier tests to be gone, since Main is shared by the
// whole process.
TEST(ServiceCoreMain, IsTheNewestCoreUntilItIsDestroyed) {
  EXPECT_EQ(ServiceCore::Main(), nullptr);
  {
    ServiceCore core;
    EXPECT_EQ(ServiceCore::Main(), &core);
  }
  EXPECT_EQ(ServiceCore::Main(), nullptr);
}

// --- Providers binding real services, as the framework's providers do. ---

class IAudio {
 public:
  virtual ~IAudio() = default;
  virtual int Volume() const = 0;
};
class IAudioInternal {
 public:
  virtual ~IAudioInternal() = default;
  virtual Task<StepResult> Start() = 0;
  virtual void Quit() = 0;
};
class AudioManager : public IAudio, public IAudioInternal {
 public:
  explicit AudioManager(Journal& j) : j_(j) {}
  ~AudioManager() override { j_.push_back("~AudioManager"); }
  // Makes the start visible from outside through the public interface: 0 before Start, 8 after it.
  int Volume() const override { return started_ ? 8 : 0; }
  Task<StepResult> Start() override {
    started_ = true;
    co_return std::nullopt;
  }
  void Quit() override { j_.push_back("AudioManager quit"); }

 private:
  Journal& j_;
  bool started_ = false;
};

class AudioProvider : public ServiceProvider {
 public:
  explicit AudioProvider(Journal& j) : j_(j) {}
  std::string ServiceName() const override { return "Corvex.AudioManager"; }
  void Register(ServiceCore& core) override {
    // The core owns the service from here on, so the provider keeps no pointer and looks it up
    // again in Start and Quit.
    core.Bind<IAudio, IAudioInternal>(std::make_unique<AudioManager>(j_));
  }
  Task<StepResult> Start(ServiceCore& core) override { return core.Get<IAudioInternal>()->Start(); }
  // Quit receives no core, so it goes through Main. For this to work, Main must still return the
  // core, and its bindings must still exist, while the core's destructor quits the providers.
  void Quit() override { ServiceCore::Main()->Get<IAudioInternal>()->Quit(); }

 private:
  Journal& j_;
};

TEST(ServiceCoreProviders, ServicesAreBoundBeforeStartAndQuitBeforeRelease) {
  Engine e;
  Journal j;
  auto core = std::make_unique<ServiceCore>();
  core->RegisterProvider(std::make_unique<AudioProvider>(j));
  Task<void> run = core->Run();
  e.Step(2);
  ASSERT_TRUE(core->IsStarted());
  ASSERT_NE(core->Get<IAudio>(), nullptr);
  EXPECT_EQ(core->Get<IAudio>()->Volume(), 8);
  // Destroying the core first quits the provider, which still needs the audio service, and then
  // releases the service. In the opposite order the lookup in Quit would find nothing to call.
  core.reset();
  EXPECT_EQ(j, (Journal{"AudioManager quit", "~AudioManager"}));
}

}  // namespace
