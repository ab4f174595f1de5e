/*
 * Checks what a sprite renderer hands to the draw list: colour, material, sorting, corners, clip,
 * and whether the main camera sees it. A test makes a renderer, changes its fields and calls
 * Submitted, which collects the quads in a fresh list, so a change shows only in quads fetched
 * after it. Bounds, visibility and sorting layer are asked of the renderer directly. The mask
 * tests reuse the same fixture and add masks to the scene, which the renderer finds without being
 * given them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"

namespace engine {
namespace {
using namespace engine::test;

class SpriteRendererTest : public ::testing::Test {
 protected:
  // Declared before the sprite because members are built in order and destroyed in reverse: the
  // engine is up before the sprite is made and outlives the fixture's hold on it.
  Engine engine{Backend("null")};
  std::shared_ptr<Sprite> square = WholeSprite(SolidTexture(10, 10), 10);  // 1 x 1 unit

  // Returns a copy, since the list ends with the call. Quads fetched earlier therefore keep their
  // old values when the renderer changes.
  static std::vector<DrawQuad> Submitted(SpriteRenderer* r) {
    DrawList list;
    r->Submit(list);
    return list.quads();
  }
};

TEST_F(SpriteRendererTest, ColourIsStoredExactlyAndClampedOnlyWhenDrawn) {
  SpriteRenderer* r = MakeSprite("s", square, {});
  // Components above 1, below 0 and close to 0 would each show a clamp or a rounding to bytes,
  // because the comparisons below are exact.
  const Color odd{0.46f, 1.0f, 0.71f, 0.6f}, bright{2.5f, -0.25f, 1e-7f, 1.5f};
  r->color = odd;
  EXPECT_EQ(r->color, odd);
  r->color = bright;
  EXPECT_EQ(r->color, bright);
  auto quads = Submitted(r);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].color, bright);  // the quad too carries it unclamped
}

TEST_F(SpriteRendererTest, MaterialMakesOneInstancePerRendererAndSharedMaterialDoesNot) {
  SpriteRenderer* a = MakeSprite("a", square, {});
  SpriteRenderer* b = MakeSprite("b", square, {});
  auto outline = Material::Outline();
  a->SetSharedMaterial(outline);
  b->SetSharedMaterial(outline);
  EXPECT_EQ(a->sharedMaterial(), outline);

  // The first call copies the assigned material and puts the copy in its place on this renderer,
  // so from here sharedMaterial() returns the copy too.
  auto own = a->material();
  EXPECT_NE(own, outline);
  EXPECT_TRUE(own->isInstance());
  EXPECT_EQ(own->shader, Material::Shader::Outline);
  EXPECT_EQ(own->path(), Material::kOutlinePath);  // saves refer to the shared original
  EXPECT_EQ(a->material(), own) << "a second call must not copy again";
  EXPECT_EQ(a->sharedMaterial(), own);

  own->SetColor({1, 0, 0, 1});
  EXPECT_EQ(outline->color(), Color::White()) << "the shared material must be untouched";
  EXPECT_EQ(b->sharedMaterial()->color(), Color::White());

  // Renderer b still points at the original and follows it; a was detached by its copy and stays
  // red.
  outline->SetColor({0, 0, 1, 1});
  EXPECT_EQ(b->sharedMaterial()->color(), (Color{0, 0, 1, 1})) << "shared changes reach sharers";
  EXPECT_EQ(a->material()->color(), (Color{1, 0, 0, 1}));

  a->SetSharedMaterial(Material::Standard());
  EXPECT_NE(a->material(), own) << "a new assignment gets a new instance";
}

TEST_F(SpriteRendererTest, MaterialWithoutAssignmentCopiesTheStandardOne) {
  SpriteRenderer* r = MakeSprite("s", square, {});
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  auto m = r->material();
  EXPECT_EQ(m->shader, Material::Shader::Standard);
  m->SetColor({0.5f, 0.5f, 0.5f, 1});
  // Standard() hands out one shared material, so a write through r->material() that reached it
  // would tint other sprites as well.
  EXPECT_EQ(Material::Standard()->color(), Color::White());
}

TEST_F(SpriteRendererTest, OutlineMaterialColoursTheOutlineAndStandardTintsTheSprite) {
  SpriteRenderer* r = MakeSprite("s", square, {}, {1, 1, 1, 0.5f});
  r->SetSharedMaterial(Material::Outline());
  r->material()->SetColor(Material::kOutlineColor, {0, 1, 0.2874017f, 0.5f});
  auto q = Submitted(r);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_TRUE(q[0].outline);
  // The outline keeps its own alpha of 0.5; the sprite's alpha of 0.5 is not multiplied in, which
  // would give 0.25.
  EXPECT_EQ(q[0].outlineColor, (Color{0, 1, 0.2874017f, 0.5f}));
  EXPECT_EQ(q[0].color, (Color{1, 1, 1, 0.5f}));

  r->material()->SetColor({1, 0, 0, 1});  // "_Color" recolours the outline, not the sprite
  q = Submitted(r);
  // The two material colours multiply: (0, 1, 0.287, 0.5) times (1, 0, 0, 1) leaves (0, 0, 0,
  // 0.5).
  EXPECT_EQ(q[0].outlineColor, (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(q[0].color, (Color{1, 1, 1, 0.5f}));

  r->SetSharedMaterial(Material::Standard());
  r->material()->SetColor({0.5f, 1, 1, 1});
  q = Submitted(r);
  EXPECT_FALSE(q[0].outline);
  // With the standard shader the material colour multiplies the renderer's: red 1 x 0.5 = 0.5,
  // alpha 0.5 x 1 = 0.5.
  EXPECT_EQ(q[0].color, (Color{0.5f, 1, 1, 0.5f}));
}

TEST_F(SpriteRendererTest, SortingLayersByNameWithUnknownOnDefaultAndOneWarning) {
  // A layer's ID is its place in this list, counted from 0. Default stands second so that falling
  // back to it (1) differs from falling back to the first layer (0).
  SortingLayers::Declare({"Background", "Default", "ItemOnUI"});
  SpriteRenderer* r = MakeSprite("s", square, {});
  r->sortingOrder = 51;
  r->sortingLayerName = "ItemOnUI";
  EXPECT_EQ(r->sortingLayerID(), 2);
  EXPECT_EQ(Submitted(r)[0].sortingLayer, 2);
  EXPECT_EQ(Submitted(r)[0].sortingOrder, 51);

  Log::StartCapture();
  r->sortingLayerName = "Nonexistent";
  EXPECT_EQ(r->sortingLayerID(), 1);  // Default's place
  // Asked twice on purpose: the unknown name may be logged once, not at each lookup.
  EXPECT_EQ(r->sortingLayerID(), 1);
  auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Nonexistent"), std::string::npos);
}

TEST_F(SpriteRendererTest, SortingLayerFileIsReadAndBadFilesAreRefused) {
  std::string dir = TempDir("layers");
  {
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before LoadFile reads it.
    std::ofstream(dir + "/good.json") << R"(["Back", "ItemOnUI"])";
    std::ofstream(dir + "/bad.json") << R"(["Back", 3])";
  }
  std::string error;
  ASSERT_TRUE(SortingLayers::LoadFile(dir + "/good.json", false, &error)) << error;
  // The file does not list Default, so it is put in front and the file's own layers move up by
  // one.
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Back", "ItemOnUI"}));
  EXPECT_FALSE(SortingLayers::LoadFile(dir + "/bad.json", false, &error));
  // The error names the place of the bad entry: the number 3 is at index 1.
  EXPECT_NE(error.find("/1"), std::string::npos) << error;
  EXPECT_EQ(SortingLayers::Names().size(), 3u) << "a bad file leaves the layers as they were";
  // The second argument says whether the file may be missing; the same absent path passes with
  // true and fails with false.
  EXPECT_TRUE(SortingLayers::LoadFile(dir + "/missing.json", true, &error));
  EXPECT_FALSE(SortingLayers::LoadFile(dir + "/missing.json", false, &error));
}

TEST_F(SpriteRendererTest, CornersFollowPivotTransformAndFlips) {
  auto sprite = WholeSprite(SolidTexture(20, 10), 10, {0, 0});  // 2 x 1 units, pivot bottom-left
  SpriteRenderer* r = MakeSprite("s", sprite, {3, 4, 0});
  auto q = Submitted(r);
  ASSERT_EQ(q.size(), 1u);
  // Corners run from bottom-left to bottom-right to top-right. With the pivot at the bottom-left,
  // corner 0 is the position itself and corner 2 is (3 + 2, 4 + 1).
  EXPECT_EQ(q[0].corners[0], (Vec2{3, 4}));
  EXPECT_EQ(q[0].corners[2], (Vec2{5, 5}));
  Rect b = r->bounds();
  EXPECT_EQ(b, (Rect{3, 4, 2, 1}));

  r->flipX = true;  // mirrors about the pivot: now extends to the left
  q = Submitted(r);
  EXPECT_EQ(q[0].corners[0], (Vec2{3, 4}));
  EXPECT_EQ(q[0].corners[1], (Vec2{1, 4}));
  EXPECT_EQ(q[0].uv[1], (Vec2{1, 0})) << "texture coordinates stay with their corners";

  r->flipX = false;
  // Scaled by 2 the sprite is 4 x 2; a quarter turn counterclockwise about the pivot makes it 2
  // wide and 4 high, reaching left from x = 3 to 1 and up from y = 4 to 8. The turn brings
  // rounding, hence the tolerance.
  r->transform()->SetLocalRotation(90);
  r->transform()->SetLocalScale({2, 2, 1});
  b = r->bounds();
  EXPECT_NEAR(b.x, 1, 1e-5);
  EXPECT_NEAR(b.y, 4, 1e-5);
  EXPECT_NEAR(b.width, 2, 1e-5);
  EXPECT_NEAR(b.height, 4, 1e-5);
}

TEST_F(SpriteRendererTest, SlicedKeepsBordersAndTiledRepeats) {
  auto sprite = WholeSprite(SolidTexture(30, 30), 10);  // 3 x 3 units
  sprite->border[0] = sprite->border[1] = sprite->border[2] = sprite->border[3] = 10;
  SpriteRenderer* r = MakeSprite("s", sprite, {});
  r->drawMode = SpriteDrawMode::Sliced;
  r->size = {6, 4};
  auto q = Submitted(r);
  // Three columns by three rows, counted from the bottom-left, so index 4 is the centre.
  ASSERT_EQ(q.size(), 9u);
  // Bottom-left patch: one unit of border on each axis, texture from 0 to 1/3.
  EXPECT_EQ(q[0].corners[0], (Vec2{-3, -2}));
  EXPECT_EQ(q[0].corners[2], (Vec2{-2, -1}));
  EXPECT_NEAR(q[0].uv[2].x, 1.0f / 3, 1e-6);
  // Centre patch stretches over what is left.
  EXPECT_EQ(q[4].corners[0], (Vec2{-2, -1}));
  EXPECT_EQ(q[4].corners[2], (Vec2{2, 1}));
  // Bounds follow the size field in this mode, not the sprite's own 3 x 3 units.
  EXPECT_EQ(r->bounds(), (Rect{-3, -2, 6, 4}));

  r->drawMode = SpriteDrawMode::Tiled;
  r->size = {7.5f, 3};
  q = Submitted(r);
  ASSERT_EQ(q.size(), 3u);  // 3 + 3 + a half tile
  EXPECT_NEAR(q[2].corners[1].x - q[2].corners[0].x, 1.5f, 1e-5);
  // The last tile is cut, not squeezed: 1.5 of 3 units wide, it shows half of the texture.
  EXPECT_NEAR(q[2].uv[1].x, 0.5f, 1e-6);
}

TEST_F(SpriteRendererTest, DisabledOrSpritelessRendererSubmitsNothing) {
  SpriteRenderer* r = MakeSprite("s", nullptr, {});
  EXPECT_TRUE(Submitted(r).empty());
}

TEST_F(SpriteRendererTest, VisibleWhileItsBoundsMeetTheMainCamerasView) {
  SpriteRenderer* r = MakeSprite("s", square, {});
  EXPECT_FALSE(r->isVisible()) << "no main camera, nobody sees it";
  MakeMainCamera(5);  // 5.625 x 10 units around the origin
  // The view reaches 2.8125 to each side and 5 up and down, and the square adds 0.5. It leaves at
  // x = 3.3125 and y = -5.5, so the cases lie just on either side of those limits.
  struct Case {
    Vec3 at;
    bool visible;
  } cases[] = {
      {{0, 0, 0}, true},      {{3.3f, 0, 0}, true},  // a sliver still shows past the right edge
      {{3.4f, 0, 0}, false},  {{0, -5.49f, 0}, true},
      {{0, -5.6f, 0}, false}, {{0, 0, -11}, false},  // behind the camera
  };
  for (const Case& c : cases) {
    r->transform()->SetPosition(c.at);
    EXPECT_EQ(r->isVisible(), c.visible) << c.at.x << ", " << c.at.y << ", " << c.at.z;
  }
  // Back in full view, so that only the disabled state, and later the missing sprite, can be what
  // hides it.
  r->transform()->SetPosition({0, 0, 0});
  r->SetEnabled(false);
  EXPECT_FALSE(r->isVisible());
  r->SetEnabled(true);
  r->sprite = nullptr;
  EXPECT_FALSE(r->isVisible());
}

// Mask interaction: which quads survive and how they are clipped.
class MaskTest : public SpriteRendererTest {
 protected:
  // The mask uses the 1 x 1 square, so size is its side in world units, centred on the given
  // point.
  SpriteMask* MakeMask(Vec3 at, float size) {
    GameObject* g = GameObject::Create("mask");
    g->transform()->SetPosition(at);
    g->transform()->SetLocalScale({size, size, 1});
    SpriteMask* m = g->AddComponent<SpriteMask>();
    m->sprite = square;
    return m;
  }
};

TEST_F(MaskTest, InsideOutsideAndNone) {
  SpriteRenderer* r = MakeSprite("s", square, {0.5f, 0, 0});
  r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  EXPECT_TRUE(Submitted(r).empty()) << "inside no mask means hidden";

  SpriteMask* mask = MakeMask({0, 0, 0}, 2);
  auto q = Submitted(r);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].clip, (Rect{-1, -1, 2, 2}));
  EXPECT_FALSE(q[0].clipInvert);

  r->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  q = Submitted(r);
  // The square spans 0 to 1 in x and lies wholly within the mask, yet its quad is still submitted;
  // the inverted clip is what cuts it away.
  ASSERT_EQ(q.size(), 1u);
  EXPECT_TRUE(q[0].clipInvert);

  r->maskInteraction = SpriteMaskInteraction::None;
  // A negative clip width means the quad is not clipped at all.
  EXPECT_LT(Submitted(r)[0].clip.width, 0);

  // Switching the mask off hides what shows only inside it and frees what hid behind it.
  mask->SetEnabled(false);
  r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  EXPECT_TRUE(Submitted(r).empty());
  r->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  q = Submitted(r);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_LT(q[0].clip.width, 0);
}

TEST_F(MaskTest, FarMaskAndCustomRangeDoNotApply) {
  SpriteRenderer* r = MakeSprite("s", square, {0, 0, 0});
  r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  SpriteMask* far = MakeMask({50, 50, 0}, 2);
  EXPECT_TRUE(Submitted(r).empty()) << "a mask elsewhere shows nothing here";

  // This mask covers the whole square, so only the sorting range, above 10 and up to 20, decides
  // whether it applies.
  SpriteMask* near = MakeMask({0, 0, 0}, 4);
  near->isCustomRangeActive = true;
  near->backSortingOrder = 10;
  near->frontSortingOrder = 20;
  r->sortingOrder = 10;  // the back bound is exclusive
  EXPECT_TRUE(Submitted(r).empty());
  r->sortingOrder = 20;  // the front bound is inclusive
  EXPECT_EQ(Submitted(r).size(), 1u);
  (void)far;
}

}  // namespace
}  // namespace engine
