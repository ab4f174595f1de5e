/*
 * Plays controllers from the fixture folder frame by frame and compares events, states and keyed
 * fields with hand-worked times. Events call the methods that Probe and Listener register, and
 * these write stamped lines to a journal lent to them through one global pointer. A test sets a
 * controller, starts a state or sets a parameter, steps the engine and compares. A step without a
 * given length counts as 0.02 s, so the expected frame numbers rest on that and on the times in
 * the controllers. The last test feeds faulty controller JSON to the parser and checks its
 * messages.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFieldReader.h"

using engine::Animator;
using engine::AnimatorController;
using engine::AssetDatabase;
using engine::Color;
using engine::Engine;
using engine::EngineOptions;
using engine::GameObject;

using Journal = std::vector<std::string>;

namespace {
// AddComponent gives the components no journal, so their methods reach it through this global. It
// is null outside an AnimatorTest, and the handlers don't check it: one that ran then would
// dereference null.
Journal* gJournal = nullptr;
// Adds the current frame number, so a line holds both the call and its time: "Hit3@5" is Hit(3) in
// frame 5.
std::string Stamp(const std::string& what) {
  return what + "@" + std::to_string(engine::Time::frameCount());
}
}  // namespace

// Receives animation events and carries fields for curves to key.
struct Probe : engine::Component {
  float glow = 0;
  Color tint = Color::White();
  std::string frame;
  void Begin() { gJournal->push_back(Stamp("Begin")); }
  void Hit(int power) { gJournal->push_back(Stamp("Hit" + std::to_string(power))); }
  void Say(std::string text) { gJournal->push_back(Stamp("Say:" + text)); }
  void End() { gJournal->push_back(Stamp("End")); }
  void Tick() { gJournal->push_back(Stamp("Tick")); }
  // Curves name a field by component type and field name, as in "Probe.frame", so the strings here
  // must match those in the controller files.
  void Describe(engine::FieldVisitor& v) override {
    Component::Describe(v);
    engine::Field(v, "glow", glow);
    engine::Field(v, "tint", tint);
    engine::Field(v, "frame", frame);
  }
};
// Events name their method as text, so a handler is found by the string registered here. The int
// for Hit and the string for Say come from the event.
PD_REGISTER_COMPONENT(Probe) {
  engine::TypeRegistry::Method("Begin", &Probe::Begin);
  engine::TypeRegistry::Method("Hit", &Probe::Hit);
  engine::TypeRegistry::Method("Say", &Probe::Say);
  engine::TypeRegistry::Method("End", &Probe::End);
  engine::TypeRegistry::Method("Tick", &Probe::Tick);
}

// A second receiver on the same object: an event reaches every component that has the method.
struct Listener : engine::Component {
  void Hit(int power) { gJournal->push_back(Stamp("ListenerHit" + std::to_string(power))); }
};
PD_REGISTER_COMPONENT(Listener) { engine::TypeRegistry::Method("Hit", &Listener::Hit); }

namespace {

struct AnimatorTest : ::testing::Test {
  // Members are built in this order and destroyed in reverse: the engine has to exist before the
  // objects are created, and the journal outlives the engine. The destructor body runs before
  // either goes, so gJournal is already null while the engine shuts down.
  Journal j;
  Engine engine{[] {
    EngineOptions o;
    o.contentDir = std::string(PD_SOURCE_DIR) + "/tests/fixtures";
    return o;
  }()};
  GameObject* obj = GameObject::Create("fighter");
  Animator* anim = obj->AddComponent<Animator>();
  Probe* probe = obj->AddComponent<Probe>();

  AnimatorTest() { gJournal = &j; }
  ~AnimatorTest() override { gJournal = nullptr; }
  std::shared_ptr<AnimatorController> Load(const std::string& name) {
    auto c = AssetDatabase::Load<AnimatorController>("anim/" + name + ".controller");
    // Not ASSERT, because a fatal assertion only compiles in a function returning void; on failure
    // the caller gets the null pointer.
    EXPECT_TRUE(c) << name;
    return c;
  }
};

TEST_F(AnimatorTest, EventsFireOnTheirExactFramesOnce) {
  anim->SetController(Load("Fighter"));
  anim->Play("Attack");
  engine.Step(40);
  // 0 s in the first frame; 0.1 s after 5 frames of 0.02 s; 0.25 s after 13 (0.26 s); 0.5 s
  // after 25.
  EXPECT_EQ(j, (Journal{"Begin@1", "Hit3@5", "Say:half@13", "End@25"}));
  // 40 frames are 0.8 s, past the 0.5 s state, yet the time reads exactly 1: a state that doesn't
  // loop stops at its end.
  EXPECT_EQ(anim->CurrentStateInfo().normalizedTime, 1.0f);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Attack"));
}

TEST_F(AnimatorTest, OneLongFrameFiresEveryEventOnceInTimeOrder) {
  anim->SetController(Load("Fighter"));
  anim->Play("Attack");
  // One 3 s frame crosses the whole 0.5 s state. The events still come in the order of their
  // times, and the later steps must not fire them again.
  engine.Step(1, 3.0f);
  EXPECT_EQ(j, (Journal{"Begin@1", "Hit3@1", "Say:half@1", "End@1"}));
  engine.Step(3);
  EXPECT_EQ(j.size(), 4u);
}

TEST_F(AnimatorTest, LoopingStatesFireAgainOnEveryRun) {
  anim->SetController(Load("Fighter"));
  anim->Play("Tick");
  engine.Step(1, 0.35f);  // runs at 0.05, 0.15, 0.25 and 0.35 s
  EXPECT_EQ(j, (Journal{"Tick@1", "Tick@1", "Tick@1", "Tick@1"}));
  j.clear();
  // The state is 0.1 s long with its event at 0.05 s. From 0.35 s the next firing points are 0.45
  // and 0.55 s, 5 and 10 steps on, hence frames 6 and 11. normalizedTime counts finished runs too:
  // 0.55 / 0.1 = 5.5.
  engine.Step(10);  // 0.2 s more at 0.02: two more runs, each firing on its own frame
  EXPECT_EQ(j, (Journal{"Tick@6", "Tick@11"}));
  EXPECT_NEAR(anim->CurrentStateInfo().normalizedTime, 5.5f, 1e-4f);
}

TEST_F(AnimatorTest, EventsReachEveryComponentWithTheMethodAndMissingReceiversWarnOnce) {
  obj->AddComponent<Listener>();
  anim->SetController(Load("Fighter"));
  anim->Play("Attack", 0, 0.2f);  // starts exactly on the Hit event (0.1 s), which still fires
  engine.Step(1);
  EXPECT_EQ(j, (Journal{"Hit3@1", "ListenerHit3@1"}));

  // This object has no component with a Tick method. The event comes due at 0.05, 0.15, 0.25 and
  // 0.35 s of the 0.4 s stepped, but the four misses give one warning.
  GameObject* mute = GameObject::Create("mute");
  Animator* a = mute->AddComponent<Animator>();
  a->SetController(Load("Fighter"));
  engine::Log::StartCapture();
  a->Play("Tick");
  engine.Step(20);
  auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Animation event 'Tick' of state 'Tick' on 'mute' has no receiver"),
            std::string::npos);
}

TEST_F(AnimatorTest, PlayFromANormalizedTimeSkipsEarlierEvents) {
  anim->SetController(Load("Fighter"));
  // Half of 0.5 s is 0.25 s, right on the Say event, which fires at once, while Begin and Hit are
  // skipped. End needs another 0.25 s, reached in frame 13 at 0.26 s.
  anim->Play("Attack", -1, 0.5f);
  EXPECT_NEAR(anim->CurrentStateInfo().normalizedTime, 0.5f, 1e-6f);
  engine.Step(13);
  EXPECT_EQ(j, (Journal{"Say:half@1", "End@13"}));

  engine::Log::StartCapture();
  // An unknown state and a layer the controller lacks cost one log line each and leave the running
  // state alone.
  anim->Play("Nowhere");
  anim->Play("Tick", 3);
  auto lines = engine::Log::StopCapture();
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Attack"));
}

TEST_F(AnimatorTest, EndActionDeactivatesTheObjectOnTheFrameTheStateEnds) {
  anim->SetController(Load("Fighter"));
  anim->Play("Out");
  engine.Step(14);
  EXPECT_TRUE(obj->activeSelf());
  engine.Step(1);  // 0.3 s
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(j, (Journal{"End@15"})) << "the end event fires before the object goes";
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Idle"))
      << "an inactive animator is back at its default state";

  // Played again while inactive, it starts from there when shown.
  anim->Play("Out");
  obj->SetActive(true);
  engine.Step(15);
  EXPECT_FALSE(obj->activeSelf());

  // The end of Die destroys its object, so the test holds it by Ref, which then reads as null; a
  // plain pointer would be left dangling.
  engine::Ref<GameObject> doomed = GameObject::Create("doomed");
  Animator* a = doomed->AddComponent<Animator>();
  a->SetController(Load("Fighter"));
  a->Play("Die");
  engine.Step(15);
  EXPECT_TRUE(doomed.IsNull());
}

TEST_F(AnimatorTest, TriggersBoolsAndNumbersDriveTransitions) {
  anim->SetController(Load("Fighter"));
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Idle"));
  EXPECT_EQ(anim->GetFloat("power"), 1.5f);
  EXPECT_EQ(anim->GetInteger("combo"), 2);
  anim->SetTrigger("hit");
  engine.Step(1);  // the transition comes first in the frame, so Hurt gets this frame's time
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Hurt"));
  // Hurt already has 0.02 s from the frame it was entered in, so nine more bring it to 0.2 s in
  // frame 10, where End fires and the exit transition is taken as well.
  engine.Step(9);  // Hurt lasts 0.2 s, then its exit transition goes back
  EXPECT_EQ(j, (Journal{"End@10"}));
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Idle"));
  engine.Step(5);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Idle")) << "the trigger was used up";

  anim->SetTrigger("hit");
  anim->ResetTrigger("hit");
  engine.Step(1);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Idle"));

  anim->SetFloat("power", 2.5f);
  engine.Step(1);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Idle")) << "both conditions must hold";
  anim->SetInteger("combo", 3);
  engine.Step(1);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Strong"));

  anim->SetBool("dead", true);
  engine.Step(1);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Die"));
  // The bool stays true, so the any-state transition keeps matching while Die plays. Were Die
  // entered anew each frame, its time would never pass one frame's worth; six frames take it
  // beyond 0.3.
  engine.Step(5);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Die"))
      << "an any-state transition does not restart its target";
  EXPECT_GT(anim->CurrentStateInfo().normalizedTime, 0.3f);
}

TEST_F(AnimatorTest, ControllerAssignedAtRunTime) {
  engine::Log::StartCapture();
  anim->Play("Attack");
  anim->SetBool("dead", true);
  auto lines = engine::Log::StopCapture();
  EXPECT_EQ(lines.size(), 1u) << "one warning for an animator without a controller";
  EXPECT_EQ(anim->GetClipLength("Attack"), -1.0f);
  EXPECT_EQ(anim->CurrentStateInfo().name, "");
  // Two frames pass without a controller, so the next is frame 3. The earlier Play wasn't kept:
  // the new controller starts in Idle, and Begin comes from the second Play.
  engine.Step(2);

  anim->SetController(Load("Fighter"));
  EXPECT_EQ(anim->GetClipLength("Attack"), 0.5f);
  EXPECT_EQ(anim->GetClipLength("Nothing"), -1.0f);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Idle"));
  anim->Play("Attack");
  engine.Step(1);
  EXPECT_EQ(j, (Journal{"Begin@3"}));

  anim->SetController(Load("Curves"));  // a new controller starts over at its defaults
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Slide"));
  EXPECT_EQ(anim->layerCount(), 2);
  EXPECT_EQ(anim->GetClipLength("Click"), 0.1f);
}

TEST_F(AnimatorTest, SpeedUnscaledTimeAndDisabling) {
  anim->SetController(Load("Fighter"));
  anim->Play("Attack");
  anim->speed = 2;
  engine.Step(3);  // 0.12 s of state time: past the Hit event at 0.1
  EXPECT_EQ(j, (Journal{"Begin@1", "Hit3@3"}));

  engine::Time::SetTimeScale(0);
  engine.Step(10);
  EXPECT_EQ(j.size(), 2u) << "scaled time stands still";
  anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  // At speed 2 a frame adds 0.04 s. The state stood at 0.12 s, so it reads 0.24 s in frame 16 and
  // 0.28 s in frame 17, past Say at 0.25 s.
  engine.Step(4);
  EXPECT_EQ(j.back(), "Say:half@17");
  engine::Time::SetTimeScale(1);

  // Disabling puts the animator back in its default state. Play is still accepted while disabled,
  // but its time starts with the first enabled frame: 18 to 22 pass idle, then Begin fires in 23.
  anim->SetEnabled(false);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Idle"));
  anim->Play("Attack");
  engine.Step(5);
  EXPECT_EQ(j.size(), 3u) << "a disabled animator stands still";
  anim->SetEnabled(true);
  engine.Step(1);
  EXPECT_EQ(j.back(), "Begin@23") << "what was played while disabled starts when enabled";
}

TEST_F(AnimatorTest, CurvesKeyTransformsChildrenAndFieldsAndRebindFindsNewChildren) {
  anim->SetController(Load("Curves"));
  engine::Log::StartCapture();
  engine.Step(1);
  auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u) << "every Body curve misses the same child: one warning";
  EXPECT_NE(lines[0].find("finds no child 'Body'"), std::string::npos);

  GameObject* body = GameObject::Create("Body", obj->transform());
  Probe* bodyProbe = body->AddComponent<Probe>();
  // Looks the curve targets up again now that Body exists, and starts the state over: the next
  // five frames give 0.1 s, without the 0.02 s already played.
  anim->Rebind();
  obj->transform()->SetLocalPosition({0, 0, 5});
  engine.Step(5);  // 0.1 s
  EXPECT_NEAR(obj->transform()->localPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(obj->transform()->localPosition().y, -1.0f, 1e-4f);
  EXPECT_EQ(obj->transform()->localPosition().z, 5.0f) << "two numbers key x and y only";
  EXPECT_TRUE(body->activeSelf());
  EXPECT_NEAR(bodyProbe->glow, 0.25f, 1e-4f);
  EXPECT_EQ(bodyProbe->tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(bodyProbe->frame, "a");
  engine.Step(10);  // 0.3 s
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(bodyProbe->tint, (Color{0, 0, 1, 0.5f})) << "a stepped curve holds its keys";
  EXPECT_EQ(bodyProbe->frame, "b");
  engine.Step(10);
  EXPECT_EQ(obj->transform()->localPosition(), (engine::Vec3{2, -4, 5}));
  EXPECT_EQ(bodyProbe->glow, 1.0f);
  EXPECT_EQ(probe->glow, 0.0f) << "the curve keys the child's probe, not the root's";
}

TEST_F(AnimatorTest, LayersPlayTogether) {
  anim->SetController(Load("Curves"));
  GameObject::Create("Body", obj->transform())->AddComponent<Probe>();
  anim->Rebind();
  anim->Play("Click", 1);
  EXPECT_TRUE(anim->CurrentStateInfo(0).IsName("Slide"));
  EXPECT_TRUE(anim->CurrentStateInfo(1).IsName("Click"));
  engine.Step(5);
  // Click ends after 0.1 s, in frame 5, while Slide moves on in layer 0. Body has a Probe too, but
  // the single End shows that events go to the animator's own object and not to its children.
  EXPECT_EQ(j, (Journal{"End@5"}));
  EXPECT_NEAR(obj->transform()->localPosition().x, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TemplatesSetTheControllerByPathAndSavesLeaveItOut) {
  auto record = nlohmann::json::parse(
      R"({"controller": "anim/Fighter.controller", "speed": 0.5, "updateMode": "UnscaledTime"})");
  engine::JsonReadOptions options;
  options.file = "templates/Fighter.json";
  engine::JsonFieldReader reader(record, options);
  anim->Describe(reader);
  reader.Finish();
  EXPECT_TRUE(reader.errors().empty());
  EXPECT_EQ(anim->controller(), Load("Fighter")) << "one shared controller per path";
  EXPECT_EQ(anim->speed, 0.5f);
  EXPECT_EQ(anim->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  EXPECT_TRUE(anim->CurrentStateInfo().IsName("Idle"));

  engine::JsonReadOptions load = options;
  load.skipFlags = engine::kNoSave;
  engine::JsonFieldReader saved(record, load);
  anim->Describe(saved);
  saved.Finish();
  // With kNoSave fields skipped, none of the record's three keys is claimed, and each is reported
  // as an error.
  EXPECT_EQ(saved.errors().size(), 3u) << "a save file can't carry an animator's set-up";
}

TEST(AnimatorControllerFile, ProblemsAreReportedWithTheirPaths) {
  Engine engine;
  // Each row breaks a rule in JSON that is still well formed, as the parse below would throw on a
  // syntax error. The expected text is the file label given to FromJson, the JSON path of the
  // fault and the reason.
  struct Row {
    const char* json;
    const char* error;
  };
  const Row rows[] = {
      {R"({"layers": [{"states": [{"name": "A", "length": 1, "colour": 3}]}]})",
       "x.controller: /layers/0/states/0/colour: unknown key (expected one of name, length, loop, "
       "speed, end, events, curves)"},
      {R"({"layers": [{"states": [{"name": "A"}]}]})",
       "x.controller: /layers/0/states/0/length: missing"},
      {R"({"layers": [{"states": [{"name": "A", "length": 1, "events": [{"time": 2, "method": "M"}]}]}]})",
       "x.controller: /layers/0/states/0/events/0/time: must lie between 0 and the state's length"},
      {R"({"layers": [{"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
       "x.controller: /layers/0/transitions/0/to: no state 'B' in this layer"},
      {R"({"layers": [{"states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}], "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go"}]}]}]})",
       "x.controller: /layers/0/transitions/0/conditions/0/parameter: no parameter 'go'"},
      {R"({"parameters": [{"name": "go", "type": "trigger"}], "layers": [{"states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}], "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go", "is": true}]}]}]})",
       "x.controller: /layers/0/transitions/0/conditions/0: a trigger condition takes only the "
       "parameter"},
      {R"({"layers": [{"states": [{"name": "A", "length": 1, "loop": true, "end": "deactivate"}]}]})",
       "x.controller: /layers/0/states/0/end: a looping state never ends"},
      {R"({"layers": [{"states": [{"name": "A", "length": 1, "curves": [{"property": "Nope.x", "keys": [{"time": 0, "value": 1}]}]}]}]})",
       "x.controller: /layers/0/states/0/curves/0/property: no component type is registered as "
       "'Nope'"},
      {R"({"layers": [{"states": [{"name": "A", "length": 1, "curves": [{"property": "active", "keys": [{"time": 0.5, "value": true}, {"time": 0.2, "value": false}]}]}]}]})",
       "x.controller: /layers/0/states/0/curves/0/keys/1/time: keys must come in time order"},
      {R"({"layers": [{"states": [{"name": "A", "length": 1, "curves": [{"property": "Probe.frame", "keys": [{"time": 0, "value": {"asset": "anim/none.png"}}]}]}]}]})",
       "x.controller: /layers/0/states/0/curves/0/keys/0/value/asset: can't load 'anim/none.png'"},
      {R"({"layers": [{"states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]}]})",
       "x.controller: /layers/0/states/1/name: state 'A' appears twice in the layer"},
      {R"({"layers": []})", "x.controller: /layers: a controller needs a layer"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> errors;
    auto c = AnimatorController::FromJson("x.controller", nlohmann::json::parse(r.json), errors);
    EXPECT_FALSE(c) << r.json;
    // Fatal because the next line reads errors[0]. That line compares only the start of the first
    // message, so text after the expected part doesn't matter.
    ASSERT_FALSE(errors.empty()) << r.json;
    EXPECT_EQ(errors[0].substr(0, std::string(r.error).size()), r.error) << errors[0];
  }
}

}  // namespace
