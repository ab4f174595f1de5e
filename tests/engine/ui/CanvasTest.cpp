/*
 * Checks which quads a canvas adds to a draw list and which properties they carry, without drawing
 * anything. Submit walks the hierarchy below the canvas, and groups, masks, effects and materials
 * on the way shape the alpha, clip, greyscale flag and hole of each quad. A nested canvas with its
 * own sorting is left out by its parent and has to be submitted itself. The tests read the list in
 * drawing order, so the index of a quad matters.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIEffect.h"

using namespace engine;

namespace {

struct GroupCase {
  const char* name;
  CanvasGroup::State outer, inner;
  bool innerIgnoresParents;
  CanvasGroup::State expected;
};

// Alphas multiply, as in 0.5 * 0.5 = 0.25, while a flag stays on only if both groups have it on. A
// group that ignores its parents ends the search upwards, so the last row keeps 0.8 instead of
// 0.4.
const GroupCase kGroupCases[] = {
    {"alphas multiply", {0.5f, true, true}, {0.5f, true, true}, false, {0.25f, true, true}},
    {"outer off wins", {1, false, false}, {1, true, true}, false, {1, false, false}},
    {"inner off wins", {1, true, true}, {0.8f, false, true}, false, {0.8f, false, true}},
    {"ignoring parents starts afresh",
     {0.5f, false, false},
     {0.8f, true, true},
     true,
     {0.8f, true, true}},
};

TEST(CanvasGroup, EffectiveValuesCombineDownTheHierarchy) {
  for (const GroupCase& c : kGroupCases) {
    Engine engine;
    GameObject* outer = GameObject::Create("outer");
    // Neither this object nor the leaf has a group, so the search has to pass over objects without
    // one.
    GameObject* middle = GameObject::Create("middle", outer->transform());
    GameObject* inner = GameObject::Create("inner", middle->transform());
    GameObject* leaf = GameObject::Create("leaf", inner->transform());
    auto* a = outer->AddComponent<CanvasGroup>();
    a->alpha = c.outer.alpha;
    a->interactable = c.outer.interactable;
    a->blocksRaycasts = c.outer.blocksRaycasts;
    auto* b = inner->AddComponent<CanvasGroup>();
    b->alpha = c.inner.alpha;
    b->interactable = c.inner.interactable;
    b->blocksRaycasts = c.inner.blocksRaycasts;
    b->ignoreParentGroups = c.innerIgnoresParents;
    CanvasGroup::State s = CanvasGroup::EffectiveFor(leaf);
    EXPECT_FLOAT_EQ(s.alpha, c.expected.alpha) << c.name;
    EXPECT_EQ(s.interactable, c.expected.interactable) << c.name;
    EXPECT_EQ(s.blocksRaycasts, c.expected.blocksRaycasts) << c.name;
    // In the last row the disabled group's ignoreParentGroups loses its effect as well: the outer
    // alpha of 0.5 shows through again.
    b->SetEnabled(false);  // a disabled group counts for nothing
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), c.outer.alpha) << c.name;
  }
}

TEST(Canvas, DrawsInHierarchyOrderWithGroupAlphaAndMaskClips) {
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas("canvas", 3);
  uitest::MakeImage(canvas, "back", {0, 0}, {1080, 1920});
  Image* panel = uitest::MakeImage(canvas, "panel", {100, 100}, {200, 200});
  // The mask still clips its children when its own picture is not shown.
  panel->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // The position counts from the panel's corner, so the image starts at 150 on the canvas. Its
  // right edge at 550 lies beyond the mask's at 300, which gives the clip something to cut.
  uitest::MakeImage(panel->rectTransform(), "inside", {50, 50}, {400, 20});
  Image* hidden = uitest::MakeImage(panel->rectTransform(), "hidden", {0, 0}, {10, 10});
  hidden->gameObject()->SetActive(false);
  Image* front = uitest::MakeImage(canvas, "front", {0, 0}, {10, 10});
  front->color = {1, 0, 0, 1};

  DrawList list;
  canvas->gameObject()->GetComponent<Canvas>()->Submit(list);
  const auto& q = list.quads();
  // The mask's own graphic is hidden; the inactive child draws nothing.
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].corners[2], Vec2(1080, 1920)) << "back first";
  EXPECT_EQ(q[1].corners[0], Vec2(150, 150)) << "then the masked child";
  EXPECT_EQ(q[2].color, (Color{1, 0, 0, 1})) << "the last sibling draws on top";
  for (const DrawQuad& d : q) {
    EXPECT_EQ(d.space, DrawSpace::Screen);
    EXPECT_EQ(d.sortingOrder, 3);
  }
  // The group sits on the panel, and its alpha reaches the child although the panel itself draws
  // nothing.
  EXPECT_FLOAT_EQ(q[1].color.a, 0.5f);
  EXPECT_EQ(q[1].clip, (Rect{100, 100, 200, 200}));
  // A negative width stands for no clip; a width of 0 would be an ordinary, empty rectangle.
  EXPECT_LT(q[0].clip.width, 0) << "unmasked quads are not clipped";
  EXPECT_LT(q[2].clip.width, 0);
}

TEST(Canvas, AGreyscaleEffectGreysOnlyItsOwnGraphicWhileOn) {
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas();
  Image* button = uitest::MakeImage(canvas, "button", {0, 0}, {100, 100});
  uitest::MakeImage(button->rectTransform(), "label", {0, 0}, {10, 10});
  auto* effect = button->gameObject()->AddComponent<UIEffect>();
  // Submits into a fresh list each time and returns one flag per quad in drawing order, the button
  // before its label.
  auto greys = [&] {
    DrawList list;
    canvas->gameObject()->GetComponent<Canvas>()->Submit(list);
    std::vector<bool> out;
    for (const DrawQuad& q : list.quads()) out.push_back(q.greyscale);
    return out;
  };
  EXPECT_EQ(greys(), (std::vector<bool>{false, false})) << "mode None draws as it is";
  effect->effectMode = UIEffectMode::Greyscale;
  EXPECT_EQ(greys(), (std::vector<bool>{true, false})) << "the child has no effect of its own";
  effect->SetEnabled(false);
  EXPECT_EQ(greys(), (std::vector<bool>{false, false})) << "a disabled effect counts for nothing";
}

TEST(Canvas, NestedCanvasThatOverridesSortingDrawsItsOwnSubtree) {
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas("canvas", 0);
  uitest::MakeImage(canvas, "a", {0, 0}, {10, 10});
  RectTransform* popup = uitest::MakeRect(canvas, "popup", {0, 0}, {100, 100});
  auto* nested = popup->gameObject()->AddComponent<Canvas>();
  uitest::MakeImage(popup, "b", {0, 0}, {10, 10});

  DrawList list;
  canvas->gameObject()->GetComponent<Canvas>()->Submit(list);
  // Without the override this call adds nothing, since the parent has already drawn the subtree.
  nested->Submit(list);
  EXPECT_EQ(list.quads().size(), 2u) << "without override the parent draws it, once";

  nested->overrideSorting = true;
  nested->sortingOrder = 7;
  list.Clear();
  canvas->gameObject()->GetComponent<Canvas>()->Submit(list);
  // The parent now leaves out everything below the nested canvas, so "a" is the one quad here. "b"
  // follows with its own sorting order once the nested canvas is submitted.
  ASSERT_EQ(list.quads().size(), 1u);
  nested->Submit(list);
  ASSERT_EQ(list.quads().size(), 2u);
  EXPECT_EQ(list.quads()[1].sortingOrder, 7);
}

// The world's light dims what stands in the world, world-space canvases with it, but not the
// screen's interface that a camera canvas places in front of the camera.
TEST(Canvas, OnlyWorldAndOverlayRootsDecideWhetherTheirQuadsAreLit) {
  struct Case {
    const char* name;
    Canvas::RenderMode mode;
    bool lit;
  };
  for (const Case& c : {Case{"world space", Canvas::RenderMode::WorldSpace, true},
                        Case{"camera", Canvas::RenderMode::ScreenSpaceCamera, false}}) {
    Engine engine;
    RectTransform* root = uitest::MakeCanvas("canvas", 0);
    auto* canvas = root->gameObject()->GetComponent<Canvas>();
    canvas->renderMode = c.mode;
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    canvas->worldCamera = camera;
    RectTransform* popup = uitest::MakeRect(root, "popup", {0, 0}, {100, 100});
    auto* nested = popup->gameObject()->AddComponent<Canvas>();
    // The override makes the nested canvas submit its own quads. Its render mode is not set here,
    // so their lighting has to come from the root.
    nested->overrideSorting = true;
    uitest::MakeImage(root, "a", {0, 0}, {10, 10});
    uitest::MakeImage(popup, "b", {0, 0}, {10, 10});
    DrawList list;
    canvas->Submit(list);
    nested->Submit(list);
    ASSERT_EQ(list.quads().size(), 2u) << c.name;
    for (const DrawQuad& q : list.quads()) {
      // Both modes place their quads in world space, so the space alone cannot tell whether a quad
      // is lit.
      EXPECT_EQ(q.space, DrawSpace::World) << c.name;
      EXPECT_EQ(q.lit, c.lit) << c.name << ": a nested canvas follows its root";
    }
  }
}

}  // namespace

TEST(Canvas, AHoleMaterialCutsItsHoleInTheCanvasUnitsAroundTheCentre) {
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas("canvas");
  Image* overlay = uitest::MakeImage(canvas, "overlay", {0, 0}, {1080, 1920});
  [[maybe_unused]] Image* plain = uitest::MakeImage(canvas, "plain", {0, 0}, {10, 10});
  auto rect = std::make_shared<Material>(Material::Shader::HoleRect);
  overlay->SetMaterial(rect);
  // material() hands out the image's own copy, so these values do not reach the shared material or
  // other images that use it.
  overlay->material()->SetVector(Material::kCenter, {100, -200, 0, 0});
  overlay->material()->SetFloat(Material::kSliderX, 60);
  overlay->material()->SetFloat(Material::kSliderY, 40);
  EXPECT_FALSE(rect->HasProperty(Material::kCenter)) << "the image changed its own copy";

  // The canvas's local origin is the centre of the screen.
  const Vec3 origin = canvas->transform()->position();
  DrawList list;
  canvas->gameObject()->GetComponent<Canvas>()->Submit(list);
  ASSERT_EQ(list.quads().size(), 2u);
  const DrawQuad& cut = list.quads()[0];
  // The centre is an offset from the canvas origin and the sliders are half the size: x = 100 - 60
  // = 40, y = -200 - 40 = -240, width 2 * 60 = 120 and height 2 * 40 = 80.
  EXPECT_EQ(cut.hole, (Rect{origin.x + 40, origin.y - 240, 120, 80}));
  EXPECT_FALSE(cut.holeRound);
  EXPECT_LT(list.quads()[1].hole.width, 0) << "a plain image has no hole";

  // The new material replaces the image's copy, and the centre set on the old one does not carry
  // over. The hole therefore lies round the origin, and a slider of 50 is its radius, giving a
  // bounding square of 100.
  overlay->SetMaterial(std::make_shared<Material>(Material::Shader::HoleCircle));
  overlay->material()->SetFloat(Material::kSlider, 50);
  DrawList round;
  canvas->gameObject()->GetComponent<Canvas>()->Submit(round);
  EXPECT_EQ(round.quads()[0].hole, (Rect{origin.x - 50, origin.y - 50, 100, 100}));
  EXPECT_TRUE(round.quads()[0].holeRound);
}
