// The program's script commands that find objects on the screen, wait for them and save
// pictures: where their taps land, when they go on, how they fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "program/ProgramScript.h"

namespace fs = std::filesystem;
using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// Notes where each click it gets was made, in screen points.
class ClickSpot : public Component, public IPointerClickHandler {
 public:
  // The vector stays with whoever passes it in. The component keeps a bare pointer to it, so the
  // vector has to outlive the objects that carry a ClickSpot.
  explicit ClickSpot(std::vector<Vec2>* spots) : spots_(spots) {}
  void OnPointerClick(PointerEventData& d) override { spots_->push_back(d.position); }

 private:
  std::vector<Vec2>* spots_;
};

// A camera showing world (-2.8125 .. 2.8125) x (-5 .. 5): 192 reference pixels per world unit,
// the world origin at the middle of the screen.
class ProgramScriptFixture : public ::testing::Test {
 protected:
  // The engine is a member of the fixture, so it is already there when the camera is made. An
  // orthographic size of 5 is half the view's height: ten world units fill 1920 pixels, which
  // gives the 192 pixels a unit used in the expected positions. Events are cleared before and
  // after each test so that none left by one test reaches the next.
  void SetUp() override {
    PlatformEvents::Clear();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
  }
  void TearDown() override { PlatformEvents::Clear(); }

  // Gives a box one unit wide, so 192 pixels on the screen, around `at`. The boxes all write to
  // the same `clicks`, which therefore tells where and in what order taps landed but not which
  // object got them. Tests tell objects apart by placing them at different spots.
  GameObject* Box(const std::string& name, Vec2 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    g->AddComponent<SpriteRenderer>();
    g->AddComponent<ClickSpot>(&clicks);
    return g;
  }

  /// Plays `text` a frame at a time, at most `most` frames, calling `before` ahead of each frame
  /// with its number; the frames it took.
  int Play(
      const std::string& text, int most = 200,
      const std::function<void(int)>& before = [](int) {}) {
    // Text that does not parse fails the test and gives -1, a count no run can return. Each call
    // replaces the script, so failures() speaks for the latest Play alone, while the scene and
    // `clicks` carry over between calls in one test.
    std::string error;
    script = game::ProgramScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    if (!script) return -1;
    if (!shots.empty()) script->SetShotsFolder(shots.string());
    int frame = 0;
    // The script is asked whether it has finished before each frame, so the result is the number
    // of RunFrame calls made. A script still running at the limit returns `most`, which is why
    // some tests check finished() as well.
    for (; frame < most && !script->finished(); ++frame) {
      before(frame);
      // The script acts ahead of the engine's step, so a command looks at the scene as the
      // previous step, or the test's own setup, left it. An object made in `before` can be found
      // in the same frame.
      script->RunFrame();
      e.Step(1);
    }
    return frame;
  }

  // Members are destroyed in reverse order, so with `clicks` declared ahead of the engine, the
  // pointers held by the ClickSpot components stay valid for as long as the engine lives.
  std::vector<Vec2> clicks;
  std::unique_ptr<game::ProgramScript> script;
  fs::path shots;
  Engine e;
};

TEST(ProgramScript, BadCommandsNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Naming Case in the first entry lets the compiler deduce the type of the whole list; the others
  // then need only braces. 0 and 1000001 lie just outside the accepted range of frames. In
  // 'wait-until Exit Door 1.5' the last word is the count and the words before it are the path,
  // which may contain spaces.
  for (Case c : {
           Case{"wait 1\ntap-object", "line 2: tap-object needs an object name or path"},
           {"tap-new-object ", "line 1: tap-new-object needs an object name or path"},
           {"tap-object   # no path", "line 1: tap-object needs an object name or path"},
           {"wait-until Door",
            "line 1: wait-until expects an object name or path and a number of frames (PATH "
            "MAXFRAMES)"},
           {"wait-until Door 0",
            "line 1: wait-until needs a whole number of frames from 1 to 1000000, not '0'"},
           {"wait-until Exit Door 1.5",
            "line 1: wait-until needs a whole number of frames from 1 to 1000000, not '1.5'"},
           {"wait-until Door 1000001",
            "line 1: wait-until needs a whole number of frames from 1 to 1000000, not '1000001'"},
           {"drag-object Sword GridSquare 0 0 20",
            "line 1: drag-object expects FROM -> TO FRAMES (FRAMES from 1 to 1000000)"},
           {"drag-object Sword -> 20",
            "line 1: drag-object expects FROM -> TO FRAMES (FRAMES from 1 to 1000000)"},
           {"drag-object Sword -> Cell 0",
            "line 1: drag-object expects FROM -> TO FRAMES (FRAMES from 1 to 1000000)"},
           {"expect-text Finish Tip Take 2", "line 1: expect-text expects PATH = TEXT"},
           {"expect-text  = Take 2", "line 1: expect-text expects PATH = TEXT"},
           {"start-run Wizard",
            "line 1: start-run: no character named 'Wizard' (Purse, Satchel, Tote or CR8)"},
           {"start-run Any",
            "line 1: start-run: no character named 'Any' (Purse, Satchel, Tote or CR8)"},
           {"start-run Tote CR8", "line 1: start-run takes at most one argument (a character)"},
           {"expect-value Music 0.5", "line 1: expect-value expects PATH = NUMBER"},
           {"expect-value Music = loud", "line 1: expect-value expects PATH = NUMBER"},
           {"expect-value Music = nan", "line 1: expect-value expects PATH = NUMBER"},
           {"screenshot", "line 1: screenshot expects 1 argument (NAME)"},
           {"screenshot map bag", "line 1: screenshot expects 1 argument (NAME)"},
           {"screenshot ../map",
            "line 1: screenshot: '../map' is not a picture name (letters, digits, '-' and '_'; "
            "saved as NAME.png)"},
           // The engine's commands keep their lines between the program's.
           {"screenshot a\nwait 2\n\ntap 1\nscreenshot b",
            "line 4: tap expects 2 arguments (X Y), got 1"},
           {"wait-until Door 5\n# a comment\nhop 3", "line 3: unknown command 'hop'"},
       }) {
    std::string error;
    EXPECT_FALSE(game::ProgramScript::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Seven frames are three taps of two frames each and one for the closing expectation.
TEST_F(ProgramScriptFixture, TapObjectTapsTheCentreOfAUIRectOrOfAWorldBox) {
  RectTransform* canvas = RectTransform::Create("Canvas");
  // The first command looks for the button before any engine step has run, so the canvas is placed
  // by hand here.
  canvas->gameObject()->AddComponent<Canvas>()->UpdatePlacement();
  RectTransform* panel = RectTransform::Create("Start Button", canvas);
  // With anchors and pivot at the lower left, the anchored position is the panel's lower left
  // corner. Its centre is then (100 + 300 / 2, 1500 + 200 / 2) = (250, 1600).
  panel->SetAnchors({0, 0}, {0, 0});
  panel->SetPivot({0, 0});
  panel->SetSizeDelta({300, 200});
  panel->SetAnchoredPosition({100, 1500});
  panel->gameObject()->AddComponent<Image>();
  panel->gameObject()->AddComponent<ClickSpot>(&clicks);
  // Of two rooms the first is off the screen; the tap goes to the second one's box, which sits
  // right of its object's position.
  Box("Room", {-4, 0});
  Box("Room", {1, -2})->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});

  // Of an offer's items, whichever were drawn, the first on the screen.
  GameObject* offer = GameObject::Create("Offer");
  Box("Far Item", {-4, 2})->transform()->SetParent(offer->transform());
  Box("Near Item", {-1, 2})->transform()->SetParent(offer->transform());

  EXPECT_EQ(Play("tap-object Canvas/Start Button\ntap-object Room\ntap-object Offer/*\n"
                 "expect-object Room"),
            7);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(script->failures().empty()) << script->failures().front();
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_EQ(clicks[0], (Vec2{250, 1600}));
  // The collider's centre is at world x 1 + 0.5 = 1.5, so the tap belongs at (828, 576). Aiming at
  // the object's own position would give x 732.
  EXPECT_EQ(clicks[1], (Vec2{540 + 1.5f * 192, 960 - 2 * 192}));
  EXPECT_EQ(clicks[2], (Vec2{540 - 192, 960 + 2 * 192}));
}

// A level-up's candidate cells: a tap selects one and a second would deselect it, so the script
// taps each one once.
TEST_F(ProgramScriptFixture, TapNewObjectTapsOnlyWhatNoEarlierTapTouched) {
  Box("Cell", {-1, 0});
  Box("Cell", {0, 0});
  Box("Cell", {1, 0});
  EXPECT_EQ(Play("tap-new-object Cell\ntap-object Cell\ntap-new-object Cell\n"
                 "tap-new-object Cell\ntap-new-object Cell\nexpect-object Nowhere"),
            9);
  const float y = 960;
  EXPECT_EQ(clicks, (std::vector<Vec2>{{540 - 192, y}, {540 - 192, y}, {540, y}, {540 + 192, y}}));
  EXPECT_EQ(script->failures(),
            Lines{"line 5: tap-new-object: every active object 'Cell' was tapped before"});
}

// Notes the pointer's travel as an object is dragged.
class DragTrail : public Component,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
 public:
  // The press position is noted rather than the current one, because a drag may begin after the
  // pointer has already moved away from where it went down.
  void OnBeginDrag(PointerEventData& d) override { trail.push_back(d.pressPosition); }
  void OnDrag(PointerEventData&) override { ++moves; }
  void OnEndDrag(PointerEventData& d) override { trail.push_back(d.position); }
  std::vector<Vec2> trail;
  int moves = 0;
};

TEST_F(ProgramScriptFixture, DragObjectPressesOnOneObjectAndLetsGoOnAnother) {
  auto* trail = Box("Sword(Clone)", {-1, 1})->AddComponent<DragTrail>();
  Box("GridSquare 1 0", {1, -1});
  // The last word is the number of frames, so the target's path is 'GridSquare 1 0' and the drag
  // takes 4. Those four frames must show up as exactly four OnDrag calls.
  EXPECT_EQ(Play("drag-object Sword(Clone) -> GridSquare 1 0 4\nexpect-object Sword(Clone)"), 7);
  EXPECT_TRUE(script->failures().empty()) << script->failures().front();
  EXPECT_EQ(trail->trail, (std::vector<Vec2>{{540 - 192, 960 + 192}, {540 + 192, 960 - 192}}));
  EXPECT_EQ(trail->moves, 4);

  // A potion lies on the sword's middle: the press goes where the sword shows. A shield on the
  // cell does not move the drop.
  Box("Potion", {-1, 1})->GetComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  Box("Shield", {1, -1});
  // DragTrail records the pointer but does not move the sword, so the second drag starts from the
  // same place. Only the positions are cleared; `moves` keeps counting and is not checked again.
  trail->trail.clear();
  Play("drag-object Sword(Clone) -> GridSquare 1 0 4");
  ASSERT_EQ(trail->trail.size(), 2u) << "the sword was not dragged";
  const Vec2 press = trail->trail[0];
  // The sword reaches 96 pixels from its middle each way and the potion 48. A good press is within
  // 96 on both axes and beyond 48 on at least one, hence the larger of the two distances in the
  // last check.
  EXPECT_LE(std::abs(press.x - (540 - 192)), 96);
  EXPECT_LE(std::abs(press.y - (960 + 192)), 96);
  EXPECT_GT(std::max(std::abs(press.x - (540 - 192)), std::abs(press.y - (960 + 192))), 48)
      << "pressed on the potion";
  EXPECT_EQ(trail->trail[1], (Vec2{540 + 192, 960 - 192}));
}

// Follows the finger while dragged, riding a little above it, as the backpack's items do.
class RidesAboveTheFinger : public Component, public IBeginDragHandler, public IDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& d) override {
    // The quarter unit puts the object 48 pixels above the finger. Letting go with the finger on
    // the middle of the cell would leave the object at y -0.75 instead of -1, so the script has to
    // steer by where the object is and not by where the finger is.
    const Vec3 w = Camera::main()->ScreenToWorldPoint(d.position);
    transform()->SetPosition({w.x, w.y + 0.25f, 0});
  }
};

TEST_F(ProgramScriptFixture, DragObjectGuidesWhatFollowsTheFingerOntoTheTarget) {
  GameObject* cap = Box("Cap", {-1, 1});
  cap->AddComponent<RidesAboveTheFinger>();
  Box("Cell", {1, -1});
  Play("drag-object Cap -> Cell 4");
  EXPECT_TRUE(script->failures().empty()) << script->failures().front();
  EXPECT_NEAR(cap->transform()->position().x, 1, 0.01f);
  EXPECT_NEAR(cap->transform()->position().y, -1, 0.01f) << "left riding above the cell";
}

TEST_F(ProgramScriptFixture, ACommandThatCannotGoOnStopsTheScriptAtItsLine) {
  Box("Far", {4, 0});  // right of the screen's edge at 2.8125
  Box("Hidden", {0, 0});
  // The lid is two units wide around the same middle, so it hides the whole of the smaller box and
  // leaves no spot to tap. The potion in the drag test covered just part of the sword.
  Box("Lid", {0, 0})->GetComponent<BoxCollider2D>()->SetSize({2, 2});
  struct Case {
    const char* text;
    int frames;
    Lines failures;
  };
  // Most cases end with an expectation that would fail if it ran, so a single failure in the list
  // proves that the script stopped. In the drag case the source is reported and the missing target
  // is not. The last case shows the difference between commands: a failed expect-object lets the
  // script go on, a wait-until that runs out ends it.
  for (const Case& c : {
           Case{"wait 1\ntap-object Nowhere\nexpect-object Nowhere",
                2,
                {"line 2: tap-object: no active object 'Nowhere'"}},
           {"tap-object Far\nexpect-object Nowhere",
            1,
            {"line 1: tap-object: the centre of 'Far' is off the screen, at (1308, 960)"}},
           {"tap-object Hidden", 1, {"line 1: tap-object: 'Hidden' is covered by 'Lid'"}},
           {"drag-object Far -> Nowhere 3\nexpect-object Nowhere",
            1,
            {"line 1: drag-object: the centre of 'Far' is off the screen, at (1308, 960)"}},
           {"expect-object Nowhere\nwait-until Late 5\nexpect-object Late",
            7,
            {"line 1: expected an active object 'Nowhere'",
             "line 2: wait-until: no active object 'Late' after 5 frames"}},
       }) {
    EXPECT_EQ(Play(c.text), c.frames) << c.text;
    EXPECT_TRUE(script->finished()) << c.text;
    EXPECT_EQ(script->failures(), c.failures) << c.text;
  }
  // The boxes, the lid included, would note a click, so an empty list shows that a refused command
  // did not tap something else instead.
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ProgramScriptFixture, ExpectTextReadsTheLabelsOfAnObjectAndItsChildren) {
  RectTransform* canvas = RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<Canvas>();
  RectTransform* tip = RectTransform::Create("Finish Tip", canvas);
  RectTransform::Create("Text", tip)->gameObject()->AddComponent<Label>()->text = "Take 3 items";
  Play(
      "expect-text Finish Tip = Take 3 items\nexpect-text Finish Tip = Take 2 items\n"
      "expect-text Canvas = Take 3 items\nexpect-text Nowhere = Take 3 items");
  EXPECT_TRUE(script->finished());
  EXPECT_EQ(script->failures(),
            (Lines{"line 2: expected 'Finish Tip' to show 'Take 2 items'; it shows 'Take 3 items'",
                   "line 4: expect-text: no active object 'Nowhere'"}));
}

TEST_F(ProgramScriptFixture, ExpectValueReadsASliderOrASoundSource) {
  RectTransform* canvas = RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<Canvas>();
  RectTransform* music = RectTransform::Create("Music", canvas);
  RectTransform::Create("Bar", music)
      ->gameObject()
      ->AddComponent<engine::Slider>()
      ->SetValue(0.254f);
  engine::GameObject::Create("SFX")->AddComponent<engine::AudioSource>()->SetVolume(0.8f);
  engine::GameObject::Create("Mute");
  // The slider is found on the child 'Bar'. Its 0.254 passes for 0.25, 0.004 away, but not for
  // 0.26, 0.006 away. An object with neither slider nor sound source fails even when 0 is
  // expected, and the script still goes on to the next line.
  Play(
      "expect-value Canvas/Music = 0.25\nexpect-value Canvas/Music = 0.26\n"
      "expect-value SFX = 0.8\nexpect-value SFX = 0.5\nexpect-value Mute = 0\n"
      "expect-value Nowhere = 1");
  EXPECT_TRUE(script->finished());
  EXPECT_EQ(script->failures(),
            (Lines{"line 2: expected 'Canvas/Music' to hold 0.26; it holds 0.254",
                   "line 4: expected 'SFX' to hold 0.5; it holds 0.8",
                   "line 5: expect-value: 'Mute' has no slider and no sound source",
                   "line 6: expect-value: no active object 'Nowhere'"}));
}

TEST_F(ProgramScriptFixture, WaitUntilGoesOnInTheFrameItsObjectComes) {
  // Late comes before frame 4: four frames of waiting, two of the tap, one of the wait.
  const int frames = Play("wait-until Late 100\ntap-object Late\nwait 1", 200, [&](int frame) {
    // Frames 0 to 3 find nothing. The object is there before the script's turn in frame 4, and the
    // tap starts in that same frame; a wait that used up the frame would make the total 8.
    if (frame == 4) Box("Late", {0, 0});
  });
  EXPECT_EQ(frames, 7);
  EXPECT_TRUE(script->failures().empty());
  EXPECT_EQ(clicks, (std::vector<Vec2>{{540, 960}}));
}

TEST_F(ProgramScriptFixture, ScreenshotSavesAPictureOrSaysItCouldNot) {
  // The process id keeps test programs running side by side out of each other's folder, and
  // removing the folder first drops pictures left by an earlier process with the same id.
  shots = fs::temp_directory_path() / ("pd-shots-" + std::to_string(::getpid()));
  fs::remove_all(shots);
  fs::create_directories(shots);
  Box("Room", {0, 0});
  EXPECT_EQ(Play("wait 1\nscreenshot map_1"), 3);
  EXPECT_TRUE(script->failures().empty()) << script->failures().front();
  std::ifstream png(shots / "map_1.png", std::ios::binary);
  // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
  // offset of 1. The zeroed buffer makes the comparison fail if the file could not be read.
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  shots /= "missing";  // a folder that isn't there: nothing can be written
  Play("screenshot map_2");
  EXPECT_EQ(script->failures(), (Lines{"line 1: screenshot: no picture was saved at " +
                                       (shots / "map_2.png").string() + " (see game.log)"}));
  // `shots` now ends in 'missing', so its parent is the folder made at the start of the test.
  fs::remove_all(shots.parent_path());
}

}  // namespace
