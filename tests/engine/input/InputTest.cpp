/*
 * Drives the input system with queued platform events and checks which handlers run, on which
 * object and in what order, along with key state and the text scripts that replay input. A fixture
 * test builds boxes or UI, pushes events into PlatformEvents and calls Engine::Step, which
 * delivers them. Touchable components append "name:event" to the fixture's journal, so comparing
 * the whole journal catches missing, repeated and misplaced calls alike. The event queue is shared
 * by the process, so the fixture empties it before and after a test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerStay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Records every pointer event it gets, and its own per-frame step, into one journal.
class Touchable : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler,
                  public IPointerEnterHandler,
                  public IPointerExitHandler,
                  public IPointerStayHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler,
                  public ILongPressHandler {
 public:
  // The journal is borrowed and must outlive the component. Frame notes are off by default, so
  // that most journals hold pointer events alone.
  Touchable(Journal* j, std::string name, bool recordFrames = false)
      : j_(j), name_(std::move(name)), frames_(recordFrames) {}
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerStay(PointerEventData&) override {
    if (recordStay) Note("stay");
  }
  void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
  void OnLongPress(PointerEventData&) override { Note("long-press"); }
  void OnFrame() override {
    if (frames_) Note("frame");
  }
  // Off by default because a stay repeats while the pointer rests, which would flood journals that
  // aren't about hovering.
  bool recordStay = false;

 private:
  void Note(const char* what) { j_->push_back(name_ + ":" + what); }
  Journal* j_;
  std::string name_;
  bool frames_;
};

// A camera showing world (-2.8125 .. 2.8125) x (-5 .. 5): 192 reference pixels per world unit,
// the world origin at the middle of the screen.
class InputFixture : public ::testing::Test {
 protected:
  // Clearing first keeps events left by an earlier test out of this one. The orthographic size is
  // half the visible height, so 5 shows 10 units over 1920 reference pixels, which is where the
  // 192 in Screen comes from.
  void SetUp() override {
    PlatformEvents::Clear();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
  }
  void TearDown() override { PlatformEvents::Clear(); }

  // The collider is one unit square, so a box at x = 2 takes the pointer from 1.5 to 2.5. The
  // sprite is there for its sorting order, which decides between boxes that overlap.
  GameObject* Box(const std::string& name, Vec2 at, int order = 0, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    g->AddComponent<SpriteRenderer>()->sortingOrder = order;
    return g;
  }
  // World (0, 0) becomes (540, 960), and (0.3, 0) becomes (597.6, 960). Change this together with
  // the camera size, or the events miss the boxes.
  static Vec2 Screen(Vec2 world) { return {540 + world.x * 192, 960 + world.y * 192}; }
  // The id -1 stands for the primary pointer throughout; tests that need another id or an offset
  // in pixels push their events directly.
  void Pointer(PointerEvent::Type t, Vec2 world) {
    PlatformEvents::PushPointer({t, Screen(world), -1});
  }

  // Declared ahead of the engine so that it is destroyed after it: components keep a raw pointer
  // to this journal.
  Journal j;
  Engine e;
};

TEST_F(InputFixture, TapDeliversDownUpAndClickBeforeThePerFrameStep) {
  GameObject* g = Box("item", {0, 0});
  g->AddComponent<Touchable>(&j, "item", true);
  // Lets the new object run one frame first; its "item:frame" note is then cleared, so the journal
  // starts at the press.
  e.Step(1);
  j.clear();
  Pointer(PointerEvent::Type::Down, {0.1f, 0.1f});
  e.Step(1);
  Pointer(PointerEvent::Type::Up, {0.1f, 0.1f});
  e.Step(1);
  // The position of the two "item:frame" entries is the point here: the pointer calls of a frame
  // come before the component's own step in that frame.
  EXPECT_EQ(
      j, (Journal{"item:enter", "item:down", "item:frame", "item:up", "item:click", "item:frame"}));
}

TEST_F(InputFixture, ReleaseAwayFromThePressedObjectIsNoClick) {
  Box("a", {0, 0})->AddComponent<Touchable>(&j, "a");
  Box("b", {2, 0})->AddComponent<Touchable>(&j, "b");
  Pointer(PointerEvent::Type::Down, {0, 0});
  e.Step(1);
  Pointer(PointerEvent::Type::Up, {2, 0});
  e.Step(1);
  // Box "b" spans 1.5 to 2.5, so the release at x = 2 lies over it. The hover moves on before the
  // release is delivered, which puts "a:exit" and "b:enter" ahead of "a:up".
  EXPECT_EQ(j, (Journal{"a:enter", "a:down", "a:exit", "b:enter", "a:up"}))
      << "up goes to the pressed object; the click needs the release over it";
}

TEST_F(InputFixture, HoverEntersStaysAndExitsAsThePointerOrTheObjectMoves) {
  GameObject* g = Box("item", {0, 0});
  g->AddComponent<Touchable>(&j, "item")->recordStay = true;
  Pointer(PointerEvent::Type::Move, {0, 0});
  // One Move event has to last for the whole test: the stays and the later exit arrive without
  // another, so the hover is worked out afresh from the last known pointer position.
  e.Step(2);
  g->transform()->SetPosition({2, 0, 0});  // slides out from under a resting pointer
  e.Step(1);
  EXPECT_EQ(j, (Journal{"item:enter", "item:stay", "item:stay", "item:exit"}));
}

TEST_F(InputFixture, DragStartsPastTheThresholdAndIsNoClick) {
  Box("item", {0, 0})->AddComponent<Touchable>(&j, "item");
  Pointer(PointerEvent::Type::Down, {0, 0});
  e.Step(1);
  // Pushed in pixels, since the threshold is a screen distance: 5 pixels are only about 0.026
  // world units.
  PlatformEvents::PushPointer({PointerEvent::Type::Move, Screen({0, 0}) + Vec2{5, 0}, -1});
  e.Step(1);
  EXPECT_EQ(j.back(), "item:down") << "5 pixels is still a tap";
  // 0.3 units are 57.6 pixels, well past the threshold, yet still inside the box, which reaches to
  // 0.5. The click is therefore missing because of the drag and not because the pointer left.
  Pointer(PointerEvent::Type::Move, {0.3f, 0});
  e.Step(1);
  Pointer(PointerEvent::Type::Up, {0.3f, 0});
  e.Step(1);
  // The first drag call comes in the same frame as the begin, and the pressed object hears "up"
  // before "end-drag".
  EXPECT_EQ(j, (Journal{"item:enter", "item:down", "item:begin-drag", "item:drag", "item:up",
                        "item:end-drag"}));
}

// A press held still for half a second is a long press, once; it spends the press, so neither a
// click nor a drag follows. A press that travels first, or ends sooner, is none.
TEST_F(InputFixture, APressHeldStillBecomesOneLongPressThatSpendsThePress) {
  Box("item", {0, 0})->AddComponent<Touchable>(&j, "item");
  Pointer(PointerEvent::Type::Down, {0, 0});
  // A step is 0.02 s here, so 20 of them stop short of the half second.
  e.Step(20);  // 0.4 s
  EXPECT_EQ(j.back(), "item:down");
  PlatformEvents::PushPointer({PointerEvent::Type::Move, Screen({0, 0}) + Vec2{5, 0}, -1});
  // Brings the hold to 0.6 s. The 5 pixel move must not restart or cancel the wait.
  e.Step(10);
  EXPECT_EQ(j.back(), "item:long-press") << "a few pixels of trembling still count as still";
  // Another 0.6 s, long enough for a second long press if the hold could fire twice.
  e.Step(30);
  // Far enough to start a drag on a fresh press, but this one is already spent, so the journal
  // gains nothing but the final "up".
  Pointer(PointerEvent::Type::Move, {0.3f, 0});
  e.Step(1);
  Pointer(PointerEvent::Type::Up, {0.3f, 0});
  e.Step(1);
  EXPECT_EQ(j, (Journal{"item:enter", "item:down", "item:long-press", "item:up"}));

  // Both rounds release at the point where they pressed, so they differ only in the travel and the
  // length of the hold.
  for (const bool travels : {true, false}) {
    SCOPED_TRACE(travels ? "a press that travels" : "a short press");
    j.clear();
    Pointer(PointerEvent::Type::Down, {0, 0});
    e.Step(1);
    if (travels) {
      Pointer(PointerEvent::Type::Move, {0.3f, 0});
      e.Step(1);
      // Back at the starting point and then still for 0.8 s. The press must remember that it once
      // travelled; judging by the present distance alone would give a long press here.
      Pointer(PointerEvent::Type::Move, {0, 0});
      e.Step(40);
    } else {
      e.Step(10);
    }
    Pointer(PointerEvent::Type::Up, {0, 0});
    e.Step(1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "item:long-press"), 0);
    // The travelling press became a drag and so gives no click; the short one, about 0.2 s long,
    // is an ordinary tap.
    EXPECT_EQ(std::count(j.begin(), j.end(), "item:click"), travels ? 0 : 1);
  }
}

TEST_F(InputFixture, TopMostWorldObjectTakesTheEventAndParentsHandleForChildren) {
  GameObject* low = Box("low", {0, 0}, 1);
  low->AddComponent<Touchable>(&j, "low");
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Touchable>(&j, "parent");
  // The child has the higher sorting order but no handler, so its events climb to the parent. They
  // don't fall through to "low", although that one has a handler and lies under the same point.
  Box("high-child", {0, 0}, 5, parent->transform());
  Pointer(PointerEvent::Type::Down, {0, 0});
  e.Step(1);
  EXPECT_EQ(j, (Journal{"parent:enter", "parent:down"}));
  // Starts as true, so the check below proves that HitAt writes the flag. HitAt names the object
  // actually hit, not the parent that handles the event.
  bool isUI = true;
  EXPECT_EQ(InputSystem::HitAt(Screen({0, 0}), &isUI)->name(), "high-child");
  EXPECT_FALSE(isUI);
  // An empty spot gives null, and the flag pointer may be left out.
  EXPECT_EQ(InputSystem::HitAt(Screen({2, 2})), nullptr);
}

TEST_F(InputFixture, AtEqualSortingTheObjectNearerTheCameraTakesThePointerWhateverWasMadeLater) {
  // An item lies in front of a backpack cell that was made after it.
  GameObject* item = Box("item", {0, 0});
  // A smaller z is nearer this camera: at -0.5 the item lies in front of the cell at 0, and at 0.5
  // behind it. Both have sorting order 0, so depth is the next thing to decide.
  item->transform()->SetPosition({0, 0, -0.5f});
  Box("cell", {0, 0});
  EXPECT_EQ(InputSystem::HitAt(Screen({0, 0}))->name(), "item");
  item->transform()->SetPosition({0, 0, 0.5f});
  EXPECT_EQ(InputSystem::HitAt(Screen({0, 0}))->name(), "cell") << "now behind it";
  item->transform()->SetPosition({0, 0, 0});
  EXPECT_EQ(InputSystem::HitAt(Screen({0, 0}))->name(), "cell") << "at one depth, the later made";
}

TEST_F(InputFixture, UIOverTheWorldTakesThePointerAndBlocksTheObjectsBelow) {
  // Order 100 shows that no sorting order lifts a world object above the UI.
  Box("item", {0, 0}, 100)->AddComponent<Touchable>(&j, "item");
  RectTransform* canvas = RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<Canvas>()->UpdatePlacement();
  RectTransform* panel = RectTransform::Create("Panel", canvas);
  panel->SetAnchors({0, 0}, {0, 0});
  panel->SetPivot({0, 0});
  panel->SetSizeDelta({300, 300});
  // The panel covers 400 to 700 by 800 to 1100 pixels, which holds the screen's middle at (540,
  // 960).
  panel->SetAnchoredPosition({400, 800});  // covers the middle of the screen
  panel->gameObject()->AddComponent<Image>();
  panel->gameObject()->AddComponent<Touchable>(&j, "panel");
  Pointer(PointerEvent::Type::Down, {0, 0});
  e.Step(1);
  EXPECT_EQ(j, (Journal{"panel:enter", "panel:down"}));
  EXPECT_TRUE(Input::IsPointerOverUI());
  // With the image out of the way the next frame finds the item under the pointer. The panel still
  // gets the "up", because it took the press, but neither object gets a click.
  panel->gameObject()->GetComponent<Image>()->raycastTarget = false;
  EXPECT_FALSE(Input::IsPointerOverUI()) << "asked fresh, not as of the frame start";
  Pointer(PointerEvent::Type::Up, {0, 0});
  e.Step(1);
  EXPECT_EQ(j, (Journal{"panel:enter", "panel:down", "panel:exit", "item:enter", "panel:up"}));
}

// The down and up queries answer for the frame in which the event arrived, while GetKey lasts from
// the press to the release. Reading a down query after one more step is therefore too late.
TEST_F(InputFixture, KeysAreDownForOneFrameAndHeldUntilReleased) {
  PlatformEvents::PushKey({"left shift", true});
  e.Step(1);
  EXPECT_TRUE(Input::GetKeyDown("left shift"));
  EXPECT_TRUE(Input::GetKey("left shift"));
  e.Step(1);
  EXPECT_FALSE(Input::GetKeyDown("left shift"));
  EXPECT_TRUE(Input::GetKey("left shift"));
  PlatformEvents::PushKey({"left shift", false});
  e.Step(1);
  EXPECT_TRUE(Input::GetKeyUp("left shift"));
  EXPECT_FALSE(Input::GetKey("left shift"));
}

TEST_F(InputFixture, ASecondFingerOrTheRightButtonIsTheSecondaryPressForOneFrame) {
  Box("item", {0, 0})->AddComponent<Touchable>(&j, "item");
  // Held at x = 2, away from the item, so the journal stays empty unless a later press wrongly
  // reaches the item.
  Pointer(PointerEvent::Type::Down, {2, 0});  // the first finger (the mouse) held
  e.Step(1);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_FALSE(Input::GetSecondaryPointerDown());
  PlatformEvents::PushPointer({PointerEvent::Type::Down, Screen({2, 2}), 1});
  e.Step(1);
  EXPECT_TRUE(Input::GetSecondaryPointerDown());
  EXPECT_TRUE(Input::GetPointer()) << "the first finger is still held";
  e.Step(1);
  EXPECT_FALSE(Input::GetSecondaryPointerDown());
  // This press does land on the item, so an empty journal shows that the right button sets the
  // secondary state without sending pointer calls.
  PlatformEvents::PushPointer(
      {PointerEvent::Type::Down, Screen({0, 0}), PointerEvent::kRightMouse});
  e.Step(1);
  EXPECT_TRUE(Input::GetSecondaryPointerDown());
  PlatformEvents::PushPointer({PointerEvent::Type::Up, Screen({0, 0}), PointerEvent::kRightMouse});
  e.Step(1);
  // The message is built only when the check fails, so front() is not called on an empty journal.
  EXPECT_TRUE(j.empty()) << "the right button presses nothing: " << j.front();
  // Releasing the right button must not end the first pointer's hold.
  EXPECT_TRUE(Input::GetPointer());
}

TEST_F(InputFixture, ScriptPlaysTapsAndChecksOutcomes) {
  struct Remover : Component, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { Destroy(gameObject()); }
  };
  Box("door", {0, 0})->AddComponent<Remover>();
  std::string error;
  // The tap point is world (0, 0), where the door stands, and the click destroys it. The last line
  // is meant to fail: it proves that a wrong expectation is recorded with its line number, 5, and
  // doesn't stop the script from finishing.
  auto script = ScriptedInput::Parse(
      "expect-object door\n"
      "tap 540 960   # the middle of the screen\n"
      "wait 1\n"
      "expect-no-object door\n"
      "expect-object door\n",
      error);
  ASSERT_TRUE(script) << error;
  auto* input = e.GetSystem<InputSystem>();
  ASSERT_NE(input, nullptr);
  // The system takes the script over, so from here on it is reached through input->script().
  input->SetScript(std::move(script));
  // The cap of 10 frames turns a script that never finishes into a failed check instead of a hang.
  for (int i = 0; i < 10 && !input->script()->finished(); ++i) e.Step(1);
  EXPECT_TRUE(input->script()->finished());
  EXPECT_EQ(input->script()->failures(),
            (std::vector<std::string>{"line 5: expected an active object 'door'"}));
}

TEST(ScriptedInput, BadScriptsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The first entry spells out Case so that the list's element type can be deduced; the bare
  // braces after it then convert to that type.
  for (Case c : {
           Case{"tap 1", "line 1: tap expects 2 arguments (X Y), got 1"},
           {"wait 1\ntap 1 2 3", "line 2: tap expects 2 arguments (X Y), got 3"},
           {"wait", "line 1: wait expects 1 argument (frames), got 0"},
           {"drag 0 0 1 1", "line 1: drag expects 5 arguments (X1 Y1 X2 Y2 frames), got 4"},
           {"up", "line 1: up expects 2 arguments (X Y), got 0"},
           {"wait 1\njump 3 4", "line 2: unknown command 'jump'"},
           {"wait -2", "line 1: wait needs a whole number of frames from 0 to 1000000, not '-2'"},
           {"wait 1.5", "line 1: wait needs a whole number of frames from 0 to 1000000, not '1.5'"},
           {"wait 1e12",
            "line 1: wait needs a whole number of frames from 0 to 1000000, not '1e12'"},
           {"drag 0 0 1 1 0",
            "line 1: drag needs a whole number of frames from 1 to 1000000, not '0'"},
           {"tap x 3", "line 1: tap: 'x' is not a number"},
           {"# a comment\n\ntap nan 3", "line 3: tap: 'nan' is not a finite number"},
           {"move 1 inf", "line 1: move: 'inf' is not a finite number"},
           {"drag 0 -infinity 1 1 2", "line 1: drag: '-infinity' is not a finite number"},
           {"key", "line 1: key needs a key name"},
           {"wait 1\nwait 2\nkey lefty shift",
            "line 3: unknown key 'lefty shift' (key names as SDL writes them: \"a\", \"space\", "
            "\"left shift\", \"f1\")"},
           {"keyup f99",
            "line 1: unknown key 'f99' (key names as SDL writes them: \"a\", \"space\", "
            "\"left shift\", \"f1\")"},
       }) {
    // Fresh for each case, so a message left by the previous one can't satisfy the check.
    std::string error;
    EXPECT_EQ(ScriptedInput::Parse(c.text, error), nullptr) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ScriptedInput, KeyNamesAreTheWindowsNames) {
  // The window reports SDL's key names in lower case; a script may write them in any case.
  std::string error;
  // "key" is a press and a release, while "keydown" and "keyup" give one half each, so these four
  // commands make six events.
  auto script = ScriptedInput::Parse("key Left Shift\nkeydown A\nkeyup a\nkey space", error);
  ASSERT_TRUE(script) << error;
  PlatformEvents::Clear();
  // Feeds the script by hand, one call per frame and with no engine running, so the events stay in
  // the queue for the check below.
  for (size_t i = 0; i < script->frameCount(); ++i) script->Feed();
  std::vector<std::string> keys;
  for (const KeyEvent& k : PlatformEvents::TakeKeyEvents())
    keys.push_back((k.down ? "+" : "-") + k.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"+left shift", "-left shift", "+a", "-a", "+space",
                                            "-space"}));
}

TEST(ScriptedInput, LoadNamesTheFileOrSaysWhyItCant) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("script_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string error;
  EXPECT_EQ(ScriptedInput::Load(dir.string(), error), nullptr);
  EXPECT_EQ(error, "the script '" + dir.string() + "' is a folder, not a file");
  EXPECT_EQ(ScriptedInput::Load((dir / "none.txt").string(), error), nullptr);
  EXPECT_EQ(error, "can't read the script '" + (dir / "none.txt").string() + "'");
  const std::string file = (dir / "bad.txt").string();
  // The unnamed stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(file) << "wait 1\ntap 1 2 3\n";
  EXPECT_EQ(ScriptedInput::Load(file, error), nullptr);
  // Load puts the file's name in front of the message that Parse gives.
  EXPECT_EQ(error, file + ": line 2: tap expects 2 arguments (X Y), got 3");
  fs::remove_all(dir);
}

}  // namespace
