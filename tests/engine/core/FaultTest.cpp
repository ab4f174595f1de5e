/*
 * Checks that an exception thrown by a component hook or by a system phase is logged and doesn't
 * stop the frame, the other components or the freeing of destroyed objects. In the first test a
 * driver component brings a faulty object to life and destroys it while the engine steps, so that
 * each hook throws inside the log capture. In the second a system registered for the whole program
 * throws from the phase that a global names. Both compare the captured lines and the journals of
 * untouched components with exact counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using engine::Engine;
using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Time;
using engine::World;
using enginetest::Probe;
using Journal = std::vector<std::string>;

namespace {

// Wakes the faulty object in frame 1 and destroys it in frame 3, so that every hook runs inside a
// frame.
class Driver : public engine::Component {
 public:
  // Not owned, and set by the test before the first step, since the frame hook uses it without a
  // null check.
  GameObject* faulty = nullptr;

 protected:
  void OnFrame() override {
    if (Time::frameCount() == 1) faulty->SetActive(true);
    if (Time::frameCount() == 3) engine::Destroy(faulty);
  }
};

// Throws from the phase named in gSystemFault. It is registered for every engine of this test
// program and does nothing while gSystemFault is null.
const char* gSystemFault = nullptr;

class FaultySystem : public engine::System {
 public:
  void FixedStep() override { Run("fixed step"); }
  void Input() override { Run("input"); }
  void Animate() override { Run("animation"); }
  void Layout() override { Run("layout"); }
  void Render() override { Run("render"); }
  void EndFrame() override { Run("end-of-frame"); }

 private:
  // The null check has to come first, because comparing a std::string with a null character
  // pointer is undefined.
  static void Run(const std::string& phase) {
    if (gSystemFault && phase == gSystemFault) throw std::runtime_error("broken " + phase);
  }
};

// Runs during static initialization, so the system is registered before any test creates an
// Engine. The variable exists only to carry that call and is not read afterwards.
[[maybe_unused]] const bool kFaultySystemRegistered = [] {
  Engine::RegisterSystem(0, [] { return std::make_unique<FaultySystem>(); });
  return true;
}();

size_t Count(const Journal& j, const std::string& entry) {
  return static_cast<size_t>(std::count(j.begin(), j.end(), entry));
}

TEST(Faults, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  struct Case {
    const char* hook;
    const char* method;
  };
  const Case cases[] = {
      {"create", "OnCreate"},    {"enable", "OnEnable"},   {"disable", "OnDisable"},
      {"first", "OnFirstFrame"}, {"fixed", "OnFixedStep"}, {"frame", "OnFrame"},
      {"late", "OnLateFrame"},   {"destroy", "OnDestroy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine e;
    auto* driver = GameObject::Create("driver")->AddComponent<Driver>();
    GameObject* faulty = GameObject::Create("faulty");
    // Deactivated before the probes are added, so their creation and enable hooks wait for the
    // driver. Otherwise those two would throw here, before the capture starts.
    faulty->SetActive(false);
    auto* f = faulty->AddComponent<Probe>(&j, "faulty");
    f->ThrowFrom(c.hook);
    faulty->AddComponent<Probe>(&j, "sibling");
    driver->faulty = faulty;
    GameObject::Create("bystander")->AddComponent<Probe>(&j, "bystander");
    Ref<GameObject> faultyRef = faulty;
    // Built before stepping, because f is freed in frame 3 and TypeName() could not be asked
    // afterwards.
    const std::string expected = std::string("error: ") + c.method + " of " + f->TypeName() +
                                 " on 'faulty' threw: broken " + c.hook;

    Log::StartCapture();
    // Frame 1 brings create and enable, when the driver activates the object. Frame 2 brings the
    // first-frame hook and one fixed, per-frame and late step. Frame 3 has one more fixed step,
    // then the driver's destruction brings disable and destroy. Frame 4 shows that the engine goes
    // on without the object.
    ASSERT_NO_THROW(e.Step(4));
    auto lines = Log::StopCapture();

    // The expected number of lines comes from the faulty probe's own journal, so the same check
    // holds for hooks that run once and for the fixed step, which runs more often.
    EXPECT_EQ(lines, Journal(Count(j, std::string("faulty:") + c.hook), expected))
        << "one line for every time the hook threw, and nothing else";
    EXPECT_FALSE(lines.empty());
    for (const char* hook : {"create", "enable", "first", "disable", "destroy"})
      EXPECT_EQ(Count(j, std::string("sibling:") + hook), 1u) << "the sibling's " << hook;
    // Frame 3 has the sibling's fixed step but not its per-frame or late steps: the driver,
    // which runs first, destroys the faulty object in its per-frame step.
    for (auto [hook, times] : {std::pair{"fixed", 2u}, {"frame", 1u}, {"late", 1u}}) {
      EXPECT_EQ(Count(j, std::string("sibling:") + hook), times) << "the sibling's " << hook;
      EXPECT_EQ(Count(j, std::string("bystander:") + hook), 4u) << "the bystander's " << hook;
    }
    EXPECT_FALSE(faultyRef);
    // The two left are the driver and the bystander.
    EXPECT_EQ(World::Get().Objects().size(), 2u) << "the faulty object was freed";
  }
}

TEST(Faults, AThrowingSystemIsLoggedAndTheFrameGoesOn) {
  for (const char* phase :
       {"fixed step", "input", "animation", "layout", "render", "end-of-frame"}) {
    SCOPED_TRACE(phase);
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine e;
    GameObject::Create("bystander")->AddComponent<Probe>(&j, "bystander");
    Ref<GameObject> doomed = GameObject::Create("doomed");
    // Marked before the first frame, so its freeing falls into a frame whose phase throws, the
    // end-of-frame phase included.
    engine::Destroy(doomed.Get());
    gSystemFault = phase;
    Log::StartCapture();
    EXPECT_NO_THROW(e.Step(3));
    auto lines = Log::StopCapture();
    // Cleared before the engine of this case is torn down, and so that the system is quiet again
    // in the engines of other tests.
    gSystemFault = nullptr;

    // Three frames, each running the phase once, give three lines.
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
      EXPECT_NE(line.find(std::string("The ") + phase + " phase of system"), std::string::npos)
          << line;
      EXPECT_NE(line.find("FaultySystem"), std::string::npos) << line;
      EXPECT_NE(line.find(std::string("threw: broken ") + phase), std::string::npos) << line;
    }
    for (const char* hook : {"fixed", "frame", "late"})
      EXPECT_EQ(Count(j, std::string("bystander:") + hook), 3u) << hook;
    EXPECT_EQ(World::Get().Objects().size(), 1u) << "the doomed object was freed";
  }
}

}  // namespace
