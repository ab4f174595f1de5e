// The text animators over a label's generated mesh: ten glyphs "ABCDEFGHIJ" unless said.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/TextGeometryAnimator.h"
#include "framework/TextRevealAnimator.h"
#include "framework/VertexZoom.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using game::TextGeometryAnimator;
using game::VertexZoom;

namespace {

// A canvas with one label for the animators to work on. The engine is the first member, so it
// exists when the initializer of canvas creates an object, and it's destroyed last.
struct TextWorld : ::testing::Test {
  Engine engine;
  GameObject* canvas = GameObject::Create("Canvas");
  Label* label = nullptr;
  void SetUp() override {
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    RectTransform* r = RectTransform::Create("Text", canvas->transform());
    r->SetSizeDelta({800, 200});
    label = r->gameObject()->AddComponent<Label>();
    label->text = "ABCDEFGHIJ";
    label->fontSize = 60;
    label->color = {1, 0.5f, 0, 1};
  }
  // Centre of character i's quad.
  Vec3 Centre(int i) const {
    const auto& info = label->textInfo();
    const auto& v = info.meshInfo[0].vertices;
    const size_t k = size_t(info.characterInfo[size_t(i)].vertexIndex);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the quad. Needs a
    // mesh that has been built, and reads the animated vertices, not the rest position.
    return (v[k] + v[k + 2]) * 0.5f;
  }
  float Width(int i) const {
    const auto& info = label->textInfo();
    const auto& v = info.meshInfo[0].vertices;
    const size_t k = size_t(info.characterInfo[size_t(i)].vertexIndex);
    return v[k + 2].x - v[k].x;
  }
};

TEST_F(TextWorld, TheMeshHoldsAQuadPerCharacterInReadingOrder) {
  int changes = 0;
  // The event is shared by all labels, hence the comparison with this one. The listener refers to
  // a local counter and must be removed before the test returns.
  ListenerId id = Label::TextChanged().AddListener([&](Label* l) { changes += l == label; });
  label->ForceMeshUpdate();
  const TextMeshInfo& info = label->textInfo();
  ASSERT_EQ(info.characterCount, 10);
  ASSERT_EQ(info.meshInfo.size(), 1u);
  const Mesh& mesh = info.meshInfo[0];
  // Four vertices for each of the ten characters, with uv and colors32 running parallel to them.
  ASSERT_EQ(mesh.vertices.size(), 40u);
  ASSERT_EQ(mesh.uv.size(), 40u);
  ASSERT_EQ(mesh.colors32.size(), 40u);
  for (int i = 0; i < 10; ++i) {
    const TextCharacterInfo& c = info.characterInfo[size_t(i)];
    EXPECT_TRUE(c.isVisible);
    EXPECT_EQ(c.character, uint32_t('A' + i));
    EXPECT_EQ(c.vertexIndex, 4 * i);
    const Vec3* v = &mesh.vertices[size_t(c.vertexIndex)];
    // Bottom-left, top-left, top-right, bottom-right.
    EXPECT_EQ(v[0].x, v[1].x);
    EXPECT_LT(v[0].y, v[1].y);
    EXPECT_EQ(v[1].y, v[2].y);
    EXPECT_LT(v[1].x, v[2].x);
    EXPECT_EQ(v[2].x, v[3].x);
    if (i > 0) {
      EXPECT_GT(Centre(i).x, Centre(i - 1).x);
    }
    for (int k = 0; k < 4; ++k) {
      const Vec2 uv = mesh.uv[size_t(c.vertexIndex + k)];
      EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << i;
    }
    // The green of 0.5 is 127.5 on the byte scale and is rounded up to 128.
    EXPECT_EQ(mesh.colors32[size_t(c.vertexIndex)], (Color32{255, 128, 0, 255}));
  }
  EXPECT_EQ(changes, 1);

  label->text = "AB CD";  // blanks are no characters
  // Four characters remain without the blank, and a limit of 3 hides D. It keeps its entry in
  // characterInfo and loses just its visibility, so characterCount stays 4.
  label->maxVisibleCharacters = 3;
  label->ForceMeshUpdate();
  EXPECT_EQ(label->textInfo().characterCount, 4);
  EXPECT_TRUE(label->textInfo().characterInfo[2].isVisible);
  EXPECT_FALSE(label->textInfo().characterInfo[3].isVisible);
  EXPECT_EQ(changes, 2);
  Label::TextChanged().RemoveListener(id);

  // Drawn from the mesh: a moved vertex moves the drawn quad.
  std::vector<DrawQuad> quads;
  label->Populate(quads);
  EXPECT_EQ(quads.size(), 3u) << "one quad per visible character";
  label->maxVisibleCharacters = INT_MAX;
  label->ForceMeshUpdate();
  label->textInfo().meshInfo[0].vertices[0].x -= 50;
  // Hands the edited vertices over for drawing. Another ForceMeshUpdate here would lay out the
  // text again instead of keeping the edit.
  label->UpdateGeometry(0);
  // Emptied so that the count below belongs to this call alone.
  quads.clear();
  label->Populate(quads);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].corners[0].x, label->textInfo().meshInfo[0].vertices[0].x);
}

TEST(VertexZoomMath, TimingAndOffsetFactors) {
  struct Case {
    float duration, interval, now;
    int index;
    float want;
  };
  // Each character starts index * interval late, and the result is held within 0 to 1. At 0.5 s
  // character 3 has run (0.5 - 0.3) / 1 = 0.2, while character 9 would be at -0.4 and gives 0.
  const Case cases[] = {{1, 0.1f, 0, 0, 0},    {1, 0.1f, 0.5f, 0, 0.5f}, {1, 0.1f, 0.5f, 3, 0.2f},
                        {1, 0.1f, 0.5f, 9, 0}, {1, 0.1f, 1.9f, 9, 1},    {1, 0.1f, 5, 4, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(VertexZoom::CalcAnimationTime(c.duration, c.interval, c.now, c.index), c.want, 1e-5)
        << c.now << " " << c.index;
  // The offset goes from its full value at the first character to its negative at the last,
  // crossing zero in the middle. A single character has no such span to divide by and takes the
  // full value.
  EXPECT_FLOAT_EQ(VertexZoom::CalcOffsetX(20, 10, 0), 20);
  EXPECT_NEAR(VertexZoom::CalcOffsetX(20, 10, 9), -20, 1e-4);
  EXPECT_NEAR(VertexZoom::CalcOffsetX(20, 3, 1), 0, 1e-4);
  EXPECT_FLOAT_EQ(VertexZoom::CalcOffsetX(20, 1, 0), 20) << "one character: factor 1";
}

TEST_F(TextWorld, VertexZoomRunsOneAndANinthSecondsMovingTheEndsApart) {
  label->ForceMeshUpdate();
  // Measured before the animation starts, because it moves these same vertices.
  const Vec3 restFirst = Centre(0), restLast = Centre(9);
  const float restWidth = Width(0), restLastWidth = Width(9);
  auto* zoom = label->gameObject()->AddComponent<VertexZoom>();
  zoom->Duration = 1;
  zoom->Interval = 0.1f;
  // Scale is the extra size at the start, so 1 means twice the width, not the normal one.
  zoom->Scale = 1;
  zoom->OffsetX = 30;
  zoom->Play("");
  engine.Step(1);
  // At the start the first character sits 30 to the right, the last 30 to the left, and both
  // are twice their size.
  EXPECT_NEAR(Centre(0).x - restFirst.x, 30, 1.5f);
  EXPECT_NEAR(Centre(9).x - restLast.x, -30, 1.5f);
  EXPECT_NEAR(Width(0), 2 * restWidth, 0.1f * restWidth);
  engine.Step(90);  // 1.8 s: the last character has 0.1 s to go
  EXPECT_GT(std::fabs(Centre(9).x - restLast.x), 0.5f);
  EXPECT_NEAR(Centre(0).x, restFirst.x, 1e-3);
  // 90 steps make 1.8 s, so a step is 0.02 s. These bring the total to 97 steps, 1.94 s, just past
  // the end of the last character: 9 * 0.1 s of waiting plus 1 s of its own.
  engine.Step(6);
  EXPECT_NEAR(Centre(9).x, restLast.x, 1e-3) << "done after 1.9 s";
  EXPECT_NEAR(Width(9), restLastWidth, 1e-3);
}

TEST_F(TextWorld, VertexZoomOverOneCharacterStaysFinite) {
  auto* zoom = label->gameObject()->AddComponent<VertexZoom>();
  zoom->OffsetX = 10;
  zoom->Play("Q");
  engine.Step(2);
  ASSERT_EQ(label->textInfo().characterCount, 1);
  const Vec3 c = Centre(0);
  // With one character, the distance between first and last is zero; dividing by it would put NaN
  // or infinity into the vertices.
  EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
  zoom->Stop();
  EXPECT_TRUE(std::isfinite(Centre(0).x));
}

TEST(TextGeometryTiming, TrackTimesAndCounts) {
  TextGeometryAnimator::Item item;
  item.use = true;
  item.delay = 0.5f;
  item.wave = 0.1f;
  item.time = 1;
  struct Case {
    float time;
    int index;
    float want;
  };
  // Delay and wave are both taken off before dividing by the track's time: at 1.0 s character 2 is
  // at 1.0 - 0.5 - 0.2 = 0.3.
  const Case cases[] = {{0.4f, 0, 0}, {0.5f, 0, 0},    {1.0f, 0, 0.5f}, {1.0f, 2, 0.3f},
                        {1.5f, 0, 1}, {1.5f, 9, 0.1f}, {9, 9, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(TextGeometryAnimator::CalcAnimationTime(c.time, c.index, item), c.want, 1e-5)
        << c.time << " " << c.index;
  // The last of ten characters sets the total: 0.5 delay + 9 * 0.1 wave + 1 of its own time = 2.4.
  // With no characters the delay doesn't count either.
  EXPECT_NEAR(TextGeometryAnimator::CalcAnimationTotalTime(10, item), 2.4f, 1e-5);
  EXPECT_EQ(TextGeometryAnimator::CalcAnimationTotalTime(0, item), 0);
  // Counts the characters that have started by then: 0, 1 and 2 begin at 0.5, 0.6 and 0.7 s.
  EXPECT_EQ(TextGeometryAnimator::CalcAnimationCharacterCount(0.75f, item), 3);
  item.use = false;
  EXPECT_EQ(TextGeometryAnimator::CalcAnimationTotalTime(10, item), 0);
  // Without a wave the characters start together, and the count can't be found by dividing by it,
  // so INT_MAX stands for all of them.
  item.wave = 0;
  EXPECT_EQ(TextGeometryAnimator::CalcAnimationCharacterCount(0.75f, item), INT_MAX);

  // A track of no time jumps to its end once its delay is over.
  item.time = 0;
  EXPECT_EQ(TextGeometryAnimator::CalcAnimationTime(0.49f, 3, item), 0);
  EXPECT_EQ(TextGeometryAnimator::CalcAnimationTime(0.5f, 3, item), 1);
}

TEST_F(TextWorld, GeometryAnimatorMovesFadesAndLoopsBackwards) {
  label->ForceMeshUpdate();
  const Vec3 rest = Centre(4);
  auto* anim = label->gameObject()->AddComponent<TextGeometryAnimator>();
  game::TextGeometryAnimation a;
  a.position.use = true;
  a.position.from = {0, 40, 0};
  a.position.to = {0, 0, 0};
  a.position.wave = 0.1f;
  a.position.time = 1;
  a.alpha.use = true;
  a.alpha.from = 0;
  a.alpha.to = 1;
  a.alpha.time = 1;
  anim->SetAnimation(a);
  // Progress is a share of the longest track. The position track lasts 9 * 0.1 + 1 = 1.9 s, the
  // alpha track 1 s, so half means 0.95 s.
  anim->progress = 0.5f;  // time 0.95 of 1.9
  ASSERT_TRUE(anim->Refresh(true));
  EXPECT_NEAR(anim->maxTime(), 1.9f, 1e-5);
  // Character 4 is at (0.95 - 0.4) / 1 = 0.55 of its way down.
  EXPECT_NEAR(Centre(4).y - rest.y, 40 * 0.45f, 1e-3);
  // Character 4 starts at vertex 16, four for each one before it. Alpha has no wave here, so it
  // stands at 0.95 for the whole text: 0.95 * 255 = 242.25.
  const Color32 c = label->textInfo().meshInfo[0].colors32[16];
  EXPECT_EQ(c.a, 242) << "0.95 of full alpha";
  EXPECT_EQ(c.r, 255) << "the other channels keep the text's colour";

  // Backwards and looping: from 0.1 a frame of 0.2 s wraps to 1.8.
  a.speed = -1;
  anim->SetAnimation(a);
  anim->isLoop = true;
  // Sets the time to 0.1 s. Play below must go on from there: 0.1 - 0.2 = -0.1, and adding the 1.9
  // s of a round gives 1.8.
  anim->progress = 0.1f / 1.9f;
  anim->Refresh(true);
  anim->Play();
  anim->UpdateTime(false, 0.2f);
  EXPECT_NEAR(anim->time(), 1.8f, 1e-4);

  // The argument is the progress to stop at. It holds although the animation runs backwards, and
  // it ends a loop as well.
  anim->Finish(1);
  EXPECT_FALSE(anim->isAnimating());
  EXPECT_NEAR(Centre(4).y, rest.y, 1e-3) << "at the end of every track";
}

TEST_F(TextWorld, TypewriterRevealsFiveCharactersAndFinishes) {
  label->text = "Hello";
  auto* reveal = label->gameObject()->AddComponent<game::TextRevealAnimator>();
  reveal->Play();
  // Playing hides the text at once, before the first update.
  EXPECT_EQ(label->maxVisibleCharacters, 0);
  struct Step {
    float dt;
    int visible;
    bool animating;
  };
  // The times add up: one more character appears per 0.1 s, so 0.101 s shows 1 and 0.401 s shows
  // 4. All five stand at 0.501 s, but the animation lasts one interval longer, to 0.6 s. Then the
  // limit is lifted with INT_MAX instead of staying at 5.
  const Step steps[] = {{0.099f, 0, true}, {0.002f, 1, true}, {0.3f, 4, true},
                        {0.1f, 5, true},   {0.098f, 5, true}, {0.002f, INT_MAX, false}};
  for (const Step& s : steps) {
    reveal->UpdateAnimation(s.dt);
    EXPECT_EQ(label->maxVisibleCharacters, s.visible) << reveal->time();
    EXPECT_EQ(reveal->isAnimating(), s.animating) << reveal->time();
  }
  reveal->isLoop = true;
  reveal->Play();
  // 0.05 s beyond the end of a 0.6 s round; the surplus carries into the next round instead of
  // being dropped.
  reveal->UpdateAnimation(0.65f);
  EXPECT_TRUE(reveal->isAnimating()) << "a loop starts over";
  EXPECT_NEAR(reveal->time(), 0.05f, 1e-4);
}

TEST(TextRender, AZoomingLabelAtAFixedTime) {
  Engine engine{engine::test::Backend("software")};
  // The reference picture belongs to this size, as it does to the font size, colour and timing
  // below; changing one of them changes the frame being compared.
  Screen::SetDeviceSize(270, 480);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  RectTransform* r = RectTransform::Create("Text", canvas->transform());
  r->SetSizeDelta({900, 300});
  auto* label = r->gameObject()->AddComponent<Label>();
  label->fontSize = 120;
  label->alignment = TextAlignment::MiddleCenter;
  label->color = {1, 0.85f, 0.2f, 1};
  auto* zoom = r->gameObject()->AddComponent<VertexZoom>();
  zoom->Duration = 0.5f;
  zoom->Interval = 0.1f;
  zoom->Scale = 1.5f;
  zoom->OffsetY = 60;
  zoom->Play("ZOOMING");
  engine.Step(15);  // 0.3 s in: the first characters settled, the last ones still large
  const std::string path = engine::test::TempDir("zoom") + "/frame.png";
  ScreenCapture::CaptureScreenshot(path);
  // Runs the frame after the screenshot was requested, and the file is read after that; keep the
  // three in this order.
  engine.Step(1);
  std::string error;
  auto shot = LoadPng(path, &error);
  ASSERT_TRUE(shot) << error;
  engine::test::ExpectMatchesReference(*shot, "tests/framework/pictures/zooming-label.png");
}

}  // namespace
