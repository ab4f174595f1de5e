// The label components: cached pictures, quads, inline sprites and preferred sizes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/Label.h"
#include "engine/text/TextSpriteAsset.h"
#include "engine/text/WorldLabel.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Pixels whose channels are near the given colour and mostly opaque.
int CountNear(const Texture& t, uint8_t r, uint8_t g, uint8_t b) {
  int n = 0;
  for (uint32_t px : t.pixels) {
    // Red sits in the lowest byte and alpha in the highest, so 0xFF0000FF unpacks to red 255,
    // green 0, blue 0, alpha 255. The channels are held as int because the differences below can
    // be negative.
    int pr = px & 0xFF, pg = (px >> 8) & 0xFF, pb = (px >> 16) & 0xFF, pa = px >> 24;
    // Both limits are strict: for a target of 255 a channel passes from 216 up, and for 0 it
    // passes up to 39. The alpha limit leaves out the faint pixels at glyph edges.
    if (pa > 200 && std::abs(pr - r) < 40 && std::abs(pg - g) < 40 && std::abs(pb - b) < 40) ++n;
  }
  return n;
}

class TextLabel : public ::testing::Test {
 protected:
  // Members are built in order and destroyed in reverse, so the engine exists before the font and
  // outlives it. Each test gets a fresh pair.
  Engine engine;
  std::shared_ptr<Font> sans = std::make_shared<Font>("sans", kSans);

  // The one sprite covers the whole 32 by 16 texture, which gives the 2:1 shape that the inline
  // sprite test measures. It can be reached by the name "sword" or as index 0.
  std::shared_ptr<TextSpriteAsset> Icons() {
    auto tex = std::make_shared<Texture>(32, 16);
    auto sword = Sprite::Create(tex, {0, 0, 32, 16});
    sword->name = "sword";
    return std::make_shared<TextSpriteAsset>(std::vector<std::shared_ptr<Sprite>>{sword});
  }
};

TEST_F(TextLabel, WorldLabelRedrawsItsTextureOnlyWhenTextOrColourChanges) {
  auto* label = GameObject::Create("label")->AddComponent<WorldLabel>();
  label->font = sans;
  label->fontSize = 32;
  label->text = "Gold";
  DrawList list;
  label->Submit(list);
  ASSERT_EQ(list.quads().size(), 1u);
  // This pointer is read again after later Submit calls, so the test relies on the label redrawing
  // into the same Texture object and raising its version, not swapping in a new one.
  const Texture* tex = list.quads()[0].texture;
  ASSERT_TRUE(tex);
  uint64_t version = tex->version;
  // A copy is needed, because the next redraw changes the pixels behind tex.
  std::vector<uint32_t> gold = tex->pixels;
  int goldWidth = tex->width;
  EXPECT_GT(CountNear(*tex, 255, 255, 255), 20);

  // The list is emptied before each Submit so that quads()[0] is the quad from the latest call.
  list.Clear();
  label->color.a = 0.5f;  // fading is done by the quad, not by redrawing
  label->Submit(list);
  EXPECT_EQ(tex->version, version);
  EXPECT_FLOAT_EQ(list.quads()[0].color.a, 0.5f);

  list.Clear();
  label->text = "Gold coins";
  label->Submit(list);
  EXPECT_GT(tex->version, version);
  EXPECT_GT(tex->width, goldWidth);
  EXPECT_NE(tex->pixels, gold);

  version = tex->version;
  list.Clear();
  // The label colour applies to text without a colour tag, so "Red" comes out red and "Green"
  // green. The check for no white pixels shows that nothing of the earlier white drawing is left
  // in the texture.
  label->color = {0, 1, 0, 1};
  label->text = "<color=#FF0000>Red</color> Green";
  label->Submit(list);
  EXPECT_GT(tex->version, version);
  EXPECT_GT(CountNear(*tex, 255, 0, 0), 20);
  EXPECT_GT(CountNear(*tex, 0, 255, 0), 20);
  EXPECT_EQ(CountNear(*tex, 255, 255, 255), 0);

  // 100 text pixels per world unit, centred on the object by default.
  const DrawQuad& q = list.quads()[0];
  // Corner 0 is bottom left, 1 bottom right and 3 top left. A texture 250 pixels wide must give a
  // quad 2.5 units wide.
  EXPECT_NEAR(q.corners[1].x - q.corners[0].x, float(tex->width) / 100, 1e-4);
  // The tolerance of 0.03 units is three text pixels, room for the picture not being exactly
  // symmetrical about the text.
  EXPECT_NEAR((q.corners[0].x + q.corners[1].x) / 2, 0, 0.03);
  EXPECT_NEAR((q.corners[0].y + q.corners[3].y) / 2, 0, 0.03);
}

TEST_F(TextLabel, WorldLabelSortsLikeSprites) {
  GameObject* g = GameObject::Create("label");
  g->transform()->SetPosition({2, 1, 0});
  auto* label = g->AddComponent<WorldLabel>();
  label->font = sans;
  label->text = "7/10";
  label->sortingOrder = 5;
  DrawList list;
  label->Submit(list);
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(list.quads()[0].sortingOrder, 5);
  EXPECT_EQ(list.quads()[0].space, DrawSpace::World);
  EXPECT_NEAR((list.quads()[0].corners[0].x + list.quads()[0].corners[1].x) / 2, 2, 0.03);
  // Empty text must add no quad at all, not an empty or stale one.
  label->text = "";
  list.Clear();
  label->Submit(list);
  EXPECT_TRUE(list.quads().empty());
}

TEST_F(TextLabel, UiLabelDrawsInItsRectAndReportsPreferredSizes) {
  RectTransform* rect = RectTransform::Create("label");
  rect->SetSizeDelta({400, 100});
  auto* label = rect->gameObject()->AddComponent<Label>();
  label->font = sans;
  label->fontSize = 30;
  label->text = "Deal 5 damage";

  std::vector<DrawQuad> quads;
  label->Populate(quads);
  ASSERT_EQ(quads.size(), 1u);
  // Top-left alignment: the picture hugs the rect's top-left corner (origin at the pivot).
  EXPECT_NEAR(quads[0].corners[3].x, -200, 3);
  // With the pivot in the middle, a 400 by 100 rect has its top-left corner at (-200, 50). The
  // vertical tolerance is wider because the space above the letters counts too.
  EXPECT_NEAR(quads[0].corners[3].y, 50, 8);

  const ILayoutElement& layout = *label;
  float oneLine = layout.preferredHeight();
  EXPECT_GT(layout.preferredWidth(), 100);
  EXPECT_LT(layout.preferredWidth(), 400);
  // The preferred width is read before the resize takes effect, so the rect becomes half of the
  // one-line width and the text needs at least two lines.
  rect->SetSizeDelta({layout.preferredWidth() / 2, 100});
  EXPECT_GT(layout.preferredHeight(), 1.9f * oneLine);  // wraps at the narrower rect
  label->text += " to all enemies";
  // The rect is still narrow, so the longer text needs a third line. The height is asked for
  // without another Populate, so it has to follow the text by itself.
  EXPECT_GT(layout.preferredHeight(), 2.9f * oneLine);
}

TEST_F(TextLabel, ASizeFittedLabelFollowsItsText) {
  RectTransform* rect = RectTransform::Create("label");
  auto* label = rect->gameObject()->AddComponent<Label>();
  label->font = sans;
  label->text = "Gold";
  auto* fitter = rect->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The fitter's result is read only after a step, since the resize happens while the engine runs
  // and not when the fields are set.
  engine.Step(1);
  EXPECT_FLOAT_EQ(rect->size().x, label->preferredWidth());
  float gold = rect->size().x;

  label->text = "Gold and gems";  // written directly, as game code does
  engine.Step(1);
  EXPECT_GT(rect->size().x, 2 * gold);
  EXPECT_FLOAT_EQ(rect->size().x, label->preferredWidth());
}

TEST_F(TextLabel, InlineSpritesDrawFromTheSpriteAsset) {
  RectTransform* rect = RectTransform::Create("label");
  rect->SetSizeDelta({600, 100});
  auto* label = rect->gameObject()->AddComponent<Label>();
  label->font = sans;
  label->fontSize = 40;
  label->spriteAsset = Icons();
  float plainWidth = 0;
  // The same letters and blank as in the sprite text below, so the two widths differ by the icon
  // alone.
  label->text = "a b";
  plainWidth = label->preferredWidth();

  label->text = "a <sprite name=\"sword\">b";
  std::vector<DrawQuad> quads;
  label->Populate(quads);
  ASSERT_EQ(quads.size(), 2u);
  // The text picture comes first in the list and the icons follow it, so the sword is the second
  // quad.
  const DrawQuad& icon = quads[1];
  EXPECT_EQ(icon.texture, label->spriteAsset->sprites()[0]->texture.get());
  float height = icon.corners[3].y - icon.corners[0].y;
  // An icon is as tall as the font's ascent at the label size, and its width follows from the
  // sprite's shape: 32 by 16 pixels gives twice the height.
  EXPECT_FLOAT_EQ(height, float(sans->Face(40)->ascent()));
  EXPECT_FLOAT_EQ(icon.corners[1].x - icon.corners[0].x, 2 * height);  // keeps its 2:1 shape
  EXPECT_NEAR(label->preferredWidth(), plainWidth + 2 * height, 0.01);

  // With no letters to draw there is no text picture, so the icon is the only quad and moves to
  // index 0.
  label->text = "<sprite=0>";
  quads.clear();
  label->Populate(quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture, label->spriteAsset->sprites()[0]->texture.get());

  // An icon the asset lacks is reported and skipped; the text around it still shows.
  Log::StartCapture();
  label->text = "x<sprite name=\"shield\">y";
  quads.clear();
  label->Populate(quads);
  // Capture ends before the checks, because a failing ASSERT leaves the test at once and would
  // otherwise leave it switched on.
  auto lines = Log::StopCapture();
  // The one quad is the picture holding "x" and "y"; the unknown icon adds none.
  EXPECT_EQ(quads.size(), 1u);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("\"shield\""), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace engine
