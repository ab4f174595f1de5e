/*
 * Checks the quads an Image produces for its filled, sliced and simple types. Each test sets plain
 * fields on the fixture's image and then calls Populate again through Quads, so the geometry
 * reflects the settings of that moment. Corner positions are measured from the lower-left corner
 * of a 200 x 100 rect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Shoelace formula. The absolute value makes the winding irrelevant, and a repeated corner adds
// zero, so a quad folded into a triangle is measured correctly too.
float Area(const DrawQuad& q) {
  float a = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = q.corners[i], n = q.corners[(i + 1) % 4];
    a += p.x * n.y - n.x * p.y;
  }
  return std::fabs(a) * 0.5f;
}

class ImageTest : public ::testing::Test {
 protected:
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas();
  Image* image = uitest::MakeImage(canvas, "image", {0, 0}, {200, 100});
  std::shared_ptr<Sprite> sprite =
      Sprite::Create(std::make_shared<Texture>(64, 32), {0, 0, 64, 32}, {0.5f, 0.5f}, 100);

  std::vector<DrawQuad> Quads() {
    std::vector<DrawQuad> out;
    image->Populate(out);
    return out;
  }
};

TEST_F(ImageTest, FilledShowsOnlyTheFilledPart) {
  image->sprite = sprite;
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillOrigin = 1;  // from the right
  image->fillAmount = 0.25f;
  // A quarter of 200 is 50, so the quad runs from x 150 to 200 and its texture starts at u = 0.75.
  auto q = Quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].corners[0], Vec2(150, 0));
  EXPECT_EQ(q[0].corners[2], Vec2(200, 100));
  EXPECT_EQ(q[0].uv[0].x, 0.75f) << "the texture is cut, not squeezed";

  image->fillMethod = Image::FillMethod::Radial360;
  // At multiples of an eighth the wedge reaches a corner or an edge's middle, so its area is
  // exactly that share of the rect.
  for (float amount : {0.25f, 0.5f, 0.625f, 0.875f}) {
    image->fillAmount = amount;
    float area = 0;
    for (const DrawQuad& d : Quads()) area += Area(d);
    EXPECT_NEAR(area, 20000 * amount, 1e-2) << amount;
  }
  // From the bottom, clockwise: an eighth sweeps from the bottom edge's middle to the lower-left
  // corner.
  image->fillOrigin = 0;
  image->fillAmount = 0.125f;
  // The wedge is a triangle with base 100 and height 50: 2500, an eighth of 20000.
  auto wedge = Quads();
  ASSERT_EQ(wedge.size(), 1u);
  EXPECT_NEAR(Area(wedge[0]), 200 * 100 / 8.0f, 1e-2);
  uitest::ExpectNear(wedge[0].corners[0], {100, 50, 0}, "centre");
  uitest::ExpectNear(wedge[0].corners[1], {0, 0, 0}, "lower-left corner");
  uitest::ExpectNear(wedge[0].corners[2], {100, 0, 0}, "bottom middle");
}

TEST_F(ImageTest, SlicedKeepsBordersAndNativeSizeFollowsTheSprite) {
  sprite->border[0] = 8;  // left
  sprite->border[1] = 4;  // bottom
  sprite->border[2] = 8;  // right
  sprite->border[3] = 4;  // top
  image->sprite = sprite;
  image->type = Image::Type::Sliced;
  auto q = Quads();
  // Nine pieces in rows from the bottom: 0 is lower left, 4 the centre, 8 upper right. The inner
  // edges lie at 200 - 8 = 192 and 100 - 4 = 96.
  ASSERT_EQ(q.size(), 9u);
  EXPECT_EQ(q[0].corners[2], Vec2(8, 4)) << "lower-left corner piece keeps the border size";
  EXPECT_EQ(q[8].corners[0], Vec2(192, 96));
  EXPECT_EQ(q[4].corners[2], Vec2(192, 96)) << "the centre stretches";

  image->type = Image::Type::Simple;
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->size(), Vec2(64, 32));
}

}  // namespace
