/*
 * Feeds hand-made SDL events to the translator and reads the results from the platform event
 * queues or, for quit, from the engine. Pointer positions go from window units or touch fractions
 * to reference pixels with y pointing up. The queues are global and are emptied by taking from
 * them, so each test takes its events once and checks the list it got.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderTestUtil.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/SdlEventTranslator.h"

namespace engine {
namespace {
using namespace engine::test;

// Needs no display: the events are made by hand, as SDL would deliver them.
class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  Engine engine{Backend("null")};
  SdlEventTranslator t;
  void SetUp() override {
    // A 540 x 960 window on a double-density screen: 1080 x 1920 drawable pixels.
    t.SetSizes(540, 960, 1080, 1920);
    // A view as large as the drawable makes device and reference pixels the same size, which keeps
    // the expected positions simple.
    t.SetView(FrameView::Make(nullptr, 1080, 1920));
    // The queues outlive a single test, so leftovers would upset the event counts.
    PlatformEvents::Clear();
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that matches the type may be filled in.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
};

TEST_F(SdlEventTranslatorTest, MouseBecomesPointerMinusOneInReferencePixels) {
  t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
  t.Translate(Mouse(SDL_MOUSEMOTION, 270, 480));
  t.Translate(Mouse(SDL_MOUSEBUTTONUP, 540, 960));
  auto events = PlatformEvents::TakePointerEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(events[0].position, (Vec2{0, 1920})) << "window top-left is the screen's top-left";
  EXPECT_EQ(events[1].type, PointerEvent::Type::Move);
  // Window point (270, 480) doubles to (540, 960) in drawable pixels, and flipping y in a height
  // of 1920 leaves 960.
  EXPECT_EQ(events[1].position, (Vec2{540, 960}));
  EXPECT_EQ(events[2].position, (Vec2{1080, 0}));
  for (auto& e : events) EXPECT_EQ(e.pointerId, -1);
  EXPECT_TRUE(PlatformEvents::TakePointerEvents().empty()) << "taking empties the queue";
}

TEST_F(SdlEventTranslatorTest, TouchesGetSmallReusedIdsAndSynthesisedMouseIsDropped) {
  EXPECT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f)));
  EXPECT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f)));
  // SDL marks mouse events it derives from touches with this id. Passing them on would report the
  // same touch twice.
  EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID)));
  EXPECT_TRUE(t.Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f)));
  EXPECT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 5, 0.9f, 0.9f)));
  EXPECT_FALSE(t.Translate(Finger(SDL_FINGERMOTION, 12345, 0.3f, 0.3f))) << "never went down";
  auto events = PlatformEvents::TakePointerEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].pointerId, 0);
  // Touch coordinates are fractions of the window: 0.5 x 1080 is 540, and 0.25 from the top is
  // 1920 - 480 = 1440.
  EXPECT_EQ(events[0].position, (Vec2{540, 1440}));
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[2].type, PointerEvent::Type::Up);
  EXPECT_EQ(events[2].pointerId, 0);
  EXPECT_EQ(events[3].pointerId, 0) << "a lifted finger's id goes to the next touch";
}

TEST_F(SdlEventTranslatorTest, KeysByLowerCaseNameWithoutRepeats) {
  t.Translate(Key(SDL_KEYDOWN, SDLK_e));
  t.Translate(Key(SDL_KEYDOWN, SDLK_e, 1));
  t.Translate(Key(SDL_KEYUP, SDLK_e));
  t.Translate(Key(SDL_KEYDOWN, SDLK_LSHIFT));
  t.Translate(Key(SDL_KEYDOWN, SDLK_SPACE));
  auto keys = PlatformEvents::TakeKeyEvents();
  // Five events went in, and the repeated key press is the one left out.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].key, "e");
  EXPECT_TRUE(keys[0].down);
  EXPECT_FALSE(keys[1].down);
  EXPECT_EQ(keys[2].key, "left shift");
  EXPECT_EQ(keys[3].key, "space");
}

TEST_F(SdlEventTranslatorTest, QuitAsksTheEngineToStop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  EXPECT_FALSE(engine.quitRequested());
  t.Translate(e);
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace engine
