// The title's decorations and the two scenes that can come before it: drifting items, falling
// props the player can drag, the swaying light, sprites that fade with the title, the credits
// list and the opt-in and early-access scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "progression/AnalyticsMenuManager.h"
#include "progression/Credits.h"
#include "progression/LightFlicker.h"
#include "progression/MainMenuItem.h"
#include "progression/MainMenuPhysics.h"
#include "progression/MatchMenuAlpha.h"
#include "progression/MenuPhysicsObjects.h"
#include "run/Singleton.h"
#include "tests/support/InlineTemplate.h"
#include "tests/support/TempDir.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A sprite with a size but no texture, which is enough for code that only measures or assigns it.
std::shared_ptr<engine::Sprite> Picture(float widthPixels, float heightPixels) {
  auto s = std::make_shared<engine::Sprite>();
  s->rect = {0, 0, widthPixels, heightPixels};
  return s;
}

engine::Camera* MainCamera() {
  auto* g = GameObject::Create("Main Camera");
  g->SetTag("MainCamera");
  g->transform()->SetPosition({0, 0, -10});
  return g->AddComponent<engine::Camera>();  // 5.625 x 10 units around the origin
}

// The item covers 0.06 units in a 0.02 s frame. From -7.9 two frames lead to -8.02, and the wrap
// adds 16 to give 7.98, so the 0.02 overshoot is kept; y shifts by the same 16. Going right, both
// shifts are negative. Only the edge ahead counts: an item at 9 moving left just moves on, and one
// standing still at -9 is left there.
TEST(TitleDecorations, DriftingItemWrapsAtTheEdgesKeepingItsOvershoot) {
  struct Case {
    const char* name;
    float startX;
    float directionX;
    int frames;
    float x, y;
    // Whether a picture is chosen again after the first frame, which happens only on a wrap.
    bool newPicture;
  } cases[] = {
      {"left, short of the edge", -7.9f, -1, 1, -7.96f, 0, false},
      {"left, crossing -8", -7.9f, -1, 2, 7.98f, 16, true},
      {"right, crossing 8", 7.9f, 1, 2, -7.98f, -16, true},
      {"left beyond the right edge", 9, -1, 1, 8.94f, 0, false},
      {"right beyond the left edge", -9, 1, 1, -8.94f, 0, false},
      {"standing still", -9, 0, 3, -9, 0, false},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so that no item of an earlier case is stepped along with this
    // one.
    engine::Engine e;
    auto picture = Picture(100, 100);
    auto* g = GameObject::Create("Item");
    g->transform()->SetLocalPosition({c.startX, 0, 0});
    auto* renderer = g->AddComponent<engine::SpriteRenderer>();
    auto* item = g->AddComponent<game::MainMenuItem>();
    item->sprites = {picture};
    item->direction = {c.directionX, 0, 0};
    e.Step(1, 0.02f);  // the first frame shows a picture and moves once
    EXPECT_EQ(renderer->sprite, picture) << c.name;
    // The list holds a single picture, so a second choice would look the same as the first.
    // Clearing the sprite makes a new choice visible.
    renderer->sprite = nullptr;
    if (c.frames > 1) e.Step(c.frames - 1, 0.02f);
    Vec3 p = g->transform()->localPosition();
    EXPECT_NEAR(p.x, c.x, 1e-4f) << c.name;
    EXPECT_NEAR(p.y, c.y, 1e-4f) << c.name;
    EXPECT_EQ(renderer->sprite != nullptr, c.newPicture) << c.name;
  }
}

// Each tilt runs in a straight line through its range as ct goes from 0 to time. At ct 0.25 of 1,
// x is -10 + 0.25 x 20 = -5 and y is 0.25 x 60 = 15. Reaching either end turns the direction round
// in that same frame, so goingUp is already false at ct 1 and true again at ct 0.
TEST(TitleDecorations, LightSwaysBackAndForthBetweenItsRanges) {
  engine::Engine e;
  auto* g = GameObject::Create("Light");
  g->transform()->SetLocalScale({2, 1, 1});
  auto* light = g->AddComponent<game::LightFlicker>();
  light->flickAmountX = {-10, 10};
  light->flickAmountY = {0, 60};
  light->time = 1;
  struct Step {
    float ct;
    bool goingUp;
    float tiltX, tiltY;
  } expected[] = {
      {0.25f, true, -5, 15},  {0.5f, true, 0, 30},   {0.75f, true, 5, 45},
      {1, false, 10, 60},     {0.75f, false, 5, 45}, {0.5f, false, 0, 30},
      {0.25f, false, -5, 15}, {0, true, -10, 0},     {0.25f, true, -5, 15},
  };
  for (const Step& s : expected) {
    // Quarter seconds are exact in binary, so ct lands on both ends without rounding.
    e.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(light->ct, s.ct);
    EXPECT_EQ(light->goingUp, s.goingUp) << "at ct " << s.ct;
    EXPECT_NEAR(light->eulerAngles().x, s.tiltX, 1e-4f);
    EXPECT_NEAR(light->eulerAngles().y, s.tiltY, 1e-4f);
  }
  // At the top of the sway (60 degrees about y, 10 about x) the light is seen edge-on: half as
  // wide as it was made, and a little shorter.
  e.Step(3, 0.25f);
  // The table ends at ct 0.25 going up, so three more frames reach 1. The tilt about y narrows the
  // width and the tilt about x shortens the height. Both are taken from the scale the light was
  // made with: if each frame shrank the last result, the width would be well below 1 by now.
  EXPECT_NEAR(g->transform()->localScale().x, 2 * 0.5f, 1e-4f);
  EXPECT_NEAR(g->transform()->localScale().y, std::cos(10 * engine::kDeg2Rad), 1e-4f);
}

class PropSpawner : public ::testing::Test {
 protected:
  // The fields are filled after the component is added but before the first frame, which is when
  // the timer begins to count. The prop has no gravity, so it stays at the height it was spawned
  // at and can be compared with the spawner's y exactly.
  game::MainMenuPhysics* MakeSpawner(bool started) {
    auto* g = GameObject::Create("Spawner");
    g->transform()->SetPosition({-12, 6, 0});
    auto* spawner = g->AddComponent<game::MainMenuPhysics>();
    spawner->physicsPrefab = testing_support::MakeTemplate(
        "templates/test/Prop.json", {{"name", "Prop"},
                                     {"components",
                                      {{{"type", "SpriteRenderer"}},
                                       {{"type", "BoxCollider2D"}},
                                       {{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
                                       {{"type", "MenuPhysicsObjects"}}}}});
    spawner->sprites = {wide, tall};
    spawner->timeToSpawn = 0.6f;
    spawner->started = started;
    return spawner;
  }

  engine::Engine e;
  // Two pictures of different shapes, so that a collider sized from the wrong one would fail the
  // box check.
  std::shared_ptr<engine::Sprite> wide = Picture(100, 50), tall = Picture(40, 200);
};

TEST_F(PropSpawner, SpawnsOnePropEachTimeTheIntervalIsPassed) {
  game::MainMenuPhysics* spawner = MakeSpawner(true);
  engine::Random::InitState(5);
  // Compared at the end of the test: the place, turn, picture and spin of a prop must not be drawn
  // from the shared random sequence, or the title would change what the game draws later.
  const engine::Random::State before = engine::Random::state();
  e.Step(2, 0.25f);  // 0.5 s: not past 0.6 yet
  EXPECT_EQ(spawner->transform()->childCount(), 0u);
  e.Step(1, 0.25f);  // 0.75 s
  ASSERT_EQ(spawner->transform()->childCount(), 1u);
  // The timer goes back to zero and does not keep the 0.15 s left over from 0.75 - 0.6. That is
  // why the second prop also needs three frames of 0.25 s and not two.
  EXPECT_EQ(spawner->time, 0);
  GameObject* prop = spawner->transform()->GetChild(0)->gameObject();
  Vec3 at = prop->transform()->position();
  float right = at.x - (-12);
  // Props appear a whole number of units to the right of the spawner, from 0 to 23, so between x =
  // -12 and x = 11 here.
  EXPECT_EQ(right, std::floor(right));
  EXPECT_GE(right, 0);
  EXPECT_LE(right, 23);
  EXPECT_EQ(at.y, 6);
  float turn = prop->transform()->rotation();
  EXPECT_EQ(turn, std::floor(turn));
  auto* renderer = prop->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(renderer->sprite == wide || renderer->sprite == tall);
  // The collider is fitted to the picture that was picked, at 0.7 of its width and height, so
  // props can overlap a little at their edges before they touch.
  engine::Vec2 box = prop->GetComponent<engine::BoxCollider2D>()->size();
  engine::Vec2 size = renderer->sprite->WorldSize();
  EXPECT_NEAR(box.x, size.x * 0.7f, 1e-6f);
  EXPECT_NEAR(box.y, size.y * 0.7f, 1e-6f);
  float spin = prop->GetComponent<engine::Rigidbody2D>()->angularVelocity();
  EXPECT_GE(spin, -200);
  EXPECT_LE(spin, 200);
  // The first prop is 0.75 s old after these frames, still within the first second in which props
  // are not removed, so both are there to be counted.
  e.Step(3, 0.25f);
  EXPECT_EQ(spawner->transform()->childCount(), 2u) << "the next one 0.75 s later";
  EXPECT_EQ(engine::Random::state(), before) << "decorations leave the game's draws alone";
}

// Five seconds are more than eight intervals. The timer must stay at zero as well, so that a
// spawner started late waits a full interval first.
TEST_F(PropSpawner, AnIdleSpawnerNeverSpawns) {
  game::MainMenuPhysics* spawner = MakeSpawner(false);
  e.Step(20, 0.25f);
  EXPECT_EQ(spawner->transform()->childCount(), 0u);
  EXPECT_EQ(spawner->time, 0);
}

// Props under a real camera, which is what decides whether they are in view and where the pointer
// is in the world.
class Prop : public ::testing::Test {
 protected:
  // Gravity is off, so a prop moves only by the velocity given here; a test that wants it to fall
  // turns gravity on itself.
  game::MenuPhysicsObjects* MakeProp(Vec3 at, engine::Vec2 velocity) {
    auto* g = GameObject::Create("Prop");
    g->transform()->SetPosition(at);
    g->AddComponent<engine::SpriteRenderer>()->sprite = Picture(100, 100);
    g->AddComponent<engine::BoxCollider2D>();
    auto* body = g->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetVelocity(velocity);
    return g->AddComponent<game::MenuPhysicsObjects>();
  }
  // Hands a script of pointer actions to the input system, which plays it while the engine is
  // stepped. A script that does not parse fails the test with the parser's message.
  void Play(const std::string& script) {
    std::string error;
    auto input = engine::ScriptedInput::Parse(script, error);
    ASSERT_TRUE(input) << error;
    e.GetSystem<engine::InputSystem>()->SetScript(std::move(input));
  }

  engine::Engine e;
  // Has to follow the engine, since its initialiser creates an object.
  engine::Camera* camera = MainCamera();
};

TEST_F(Prop, LivesThroughItsFirstSecondEvenOffScreenThenGoesWhenUnseen) {
  game::MenuPhysicsObjects* flung = MakeProp({0, 0, 0}, {0, -100});
  game::MenuPhysicsObjects* resting = MakeProp({0, 0, 0}, {0, 0});
  // These references turn false once their object is destroyed. The raw pointers do not, so flung
  // must not be used after the prop has gone.
  engine::Ref<GameObject> flungObject = flung->gameObject(), restingObject = resting->gameObject();
  // At 100 units a second the flung prop is 20 units down after 0.2 s, while the view ends 5 units
  // below the origin.
  e.Step(10, 0.02f);  // 0.2 s: far below the screen already
  ASSERT_LT(flung->transform()->position().y, -10);
  e.Step(39, 0.02f);  // 0.98 s
  EXPECT_TRUE(flungObject);
  // 51 frames of 0.02 s make 1.02 s; the check before this one was at 49 frames, 0.98 s.
  e.Step(2, 0.02f);  // past the first second
  EXPECT_FALSE(flungObject);
  EXPECT_TRUE(restingObject) << "a prop in view stays";
}

TEST_F(Prop, PressedPropFollowsThePointerUntilReleased) {
  game::MenuPhysicsObjects* prop = MakeProp({0, 0, 0}, {0, 0});
  // With gravity on, a prop that was not held would sink below the pointer, so the position check
  // also shows that dragging overrides the fall.
  prop->gameObject()->GetComponent<engine::Rigidbody2D>()->SetGravityScale(1);
  // The screen's middle is the world origin; 100 pixels right and up is (0.52, 0.52) units.
  Play("down 540 960\nmove 640 1060\nwait 3\nup 640 1060\nwait 5");
  e.Step(2, 0.02f);
  EXPECT_TRUE(prop->isDragging);
  e.Step(2, 0.02f);
  Vec3 target = camera->ScreenToWorldPoint({640, 1060});
  EXPECT_NEAR(prop->transform()->position().x, target.x, 1e-4f);
  EXPECT_NEAR(prop->transform()->position().y, target.y, 1e-4f);
  e.Step(6, 0.02f);
  EXPECT_FALSE(prop->isDragging);
  EXPECT_LT(prop->transform()->position().y, target.y) << "released, it falls again";
}

TEST(TitleDecorations, SpriteFadesWithTheTitlesGroupWhileItIsBelowOne) {
  engine::Engine e;
  auto* title = GameObject::Create("Title");
  auto* group = title->AddComponent<engine::CanvasGroup>();
  auto* g = GameObject::Create("Decoration");
  // Being a child of the title is all that links the decoration to the group; nothing else is set
  // on the component.
  g->transform()->SetParent(title->transform());
  auto* renderer = g->AddComponent<engine::SpriteRenderer>();
  renderer->color = {0.2f, 0.4f, 0.6f, 1};
  g->AddComponent<game::MatchMenuAlpha>();
  e.Step(1);
  EXPECT_EQ(renderer->color.a, 1);
  group->alpha = 0.25f;
  e.Step(1);
  // Only the alpha follows the group. Red, green and blue stay as they were set.
  EXPECT_EQ(renderer->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

// A credits file of 40 numbered lines, where the third ends the Windows way. The stream closes at
// the end of SetUp, so the file is complete on disk before a test reads it.
class CreditsList : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.str());
    std::ofstream out(dir / "credits.txt");
    for (int i = 1; i <= 40; ++i) out << "Line " << i << (i == 3 ? "\r\n" : "\n");
  }
  testing_support::TempDir dir{"credits"};
};

// Lines are counted from 1, and 0 reads the same as 1. The result has a line end for each line
// asked for, even past the end of the file: 4 lines from 39 give two lines of text and two empty
// ones. A missing file reads like one that has already ended, so callers get the same number of
// lines either way.
TEST_F(CreditsList, GetLineReadsCountLinesAfterTheFirstLineMinusOne) {
  const std::string file = dir / "credits.txt";
  struct Case {
    int line, count;
    std::string text;
  } cases[] = {
      {0, 2, "Line 1\nLine 2\n"},        {1, 2, "Line 1\nLine 2\n"},
      {3, 2, "Line 3\nLine 4\n"},  // a Windows line end is not part of the line
      {39, 4, "Line 39\nLine 40\n\n\n"}, {60, 2, "\n\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::Credits::GetLine(file, c.line, c.count), c.text) << c.line << ", " << c.count;
  EXPECT_EQ(game::Credits::GetLine(dir / "missing.txt", 1, 2), "\n\n");
}

TEST_F(CreditsList, TheLabelShowsTheLinesInViewAndStaysUnderTheMask) {
  engine::Engine e;
  auto* root = GameObject::Create("Credits");
  auto* mask = GameObject::Create("Mask");
  mask->transform()->SetParent(root->transform());
  auto* maskRect = mask->AddComponent<engine::RectTransform>();
  auto* content = GameObject::Create("Content");
  content->transform()->SetParent(mask->transform());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  auto* list = GameObject::Create("List");
  list->transform()->SetParent(content->transform());
  list->AddComponent<engine::RectTransform>();
  auto* label = list->AddComponent<engine::Label>();
  auto* credits = root->AddComponent<game::Credits>();
  credits->backersList = label;
  credits->contentMaskTransform = maskRect;
  credits->contentBox = contentRect;
  credits->path = dir / "credits.txt";

  // A line is 41.4 units high, so this scrolls the content up by ten lines.
  contentRect->SetAnchoredPosition({0, 10 * 41.4f});
  credits->UpdateText();
  std::string shown = label->text;
  EXPECT_EQ(shown.substr(0, 16), "Line 10\nLine 11\n");
  // The label holds 17 lines at a time, here 10 to 26, and not the whole file.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 17);
  // The label goes down inside the content by as much as the content went up, so it keeps its
  // place under the mask while its text changes.
  EXPECT_NEAR(list->transform()->localPosition().y, -10 * 41.4f, 1e-3f);

  // Pulled past the top, the label stays at the top of the content.
  contentRect->SetAnchoredPosition({0, -30});
  credits->UpdateText();
  EXPECT_EQ(label->text.substr(0, 7), "Line 1\n");
  EXPECT_EQ(list->transform()->localPosition().y, 0);
}

TEST(TitleDecorations, CreditsFileIsTheListInTheContentFolder) {
  engine::EngineOptions shipped;
  shipped.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  engine::Engine e(shipped);
  auto* credits = GameObject::Create("Credits")->AddComponent<game::Credits>();
  // The path is already filled when the component has been added, without a frame being stepped.
  const std::string& path = credits->path;
  EXPECT_EQ(path, std::string(PD_SOURCE_DIR) + "/content/credits.txt");
  EXPECT_EQ(game::Credits::GetLine(path, 1, 1), "Pocketdelve\n") << "the shipped list is found";
}

TEST(TitleDecorations, CreditsCloseOnceUntilShownAgain) {
  engine::Engine e;
  auto* settingsObject = GameObject::Create("Singleton");
  auto* settings = settingsObject->AddComponent<game::Singleton>();
  auto* g = GameObject::Create("Credits");
  auto* credits = g->AddComponent<game::Credits>();
  e.Step(1);
  settings->showingOptions = true;
  credits->EndEvent();
  EXPECT_TRUE(credits->finished);
  EXPECT_FALSE(settings->showingOptions);
  // Raised again by hand: if the second close did its work, it would lower the flag once more.
  settings->showingOptions = true;
  credits->EndEvent();
  EXPECT_TRUE(settings->showingOptions) << "a second close does nothing";
  g->SetActive(false);
  // Being activated is what clears finished, so the same object can be shown and closed many
  // times.
  g->SetActive(true);
  EXPECT_FALSE(credits->finished) << "shown again, it can close again";
}

TEST(TitleDecorations, OptInKeepsTheAnswerAndMovesOnToTheNotice) {
  engine::EngineOptions shipped;
  shipped.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  for (bool yes : {true, false}) {
    engine::Engine e(shipped);
    auto* settings = GameObject::Create("Singleton")->AddComponent<game::Singleton>();
    // Starts as the opposite of the answer, so the check fails if the answer is never written.
    settings->analyticsActive = !yes;
    auto* optIn = GameObject::Create("Opt-in")->AddComponent<game::AnalyticsMenuManager>();
    e.Step(1);
    if (yes)
      optIn->EnableAnalytics();
    else
      optIn->DontEnableAnalytics();
    EXPECT_EQ(engine::SceneManager::ActiveScene().name, "Early Access");
    // The settings are looked up again, because the answer has changed the scene and has to be
    // found in the settings that live on in the new one.
    game::Singleton* kept = game::Singleton::Instance();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->analyticsActive, yes);
  }
}

}  // namespace
