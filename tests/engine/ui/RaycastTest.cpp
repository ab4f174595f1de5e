/*
 * Checks which objects a screen point hits and in what order, topmost first. Each test builds
 * canvases and images in its own engine, then compares the names RaycastAll returns for chosen
 * points. Order comes from the kind of canvas, its order number and the draw order within it;
 * masks, canvas groups, inactive objects and raycast filters take objects out of the result. No
 * engine step is run, so camera canvases are placed by an explicit UpdatePlacement call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIRaycaster.h"

using namespace engine;

namespace {

// Keeps the order of the results, so comparing the list checks the sorting as well as the hits.
std::vector<std::string> NamesAt(Vec2 p) {
  std::vector<std::string> out;
  for (const UIRaycastResult& r : UIRaycaster::RaycastAll(p)) out.push_back(r.gameObject->name());
  return out;
}

using Names = std::vector<std::string>;

TEST(UIRaycaster, TopMostFirstByCanvasOrderThenReverseDrawOrder) {
  Engine engine;
  RectTransform* low = uitest::MakeCanvas("low", 0);
  RectTransform* high = uitest::MakeCanvas("high", 5);
  // The popup is made first and still comes out on top, because its canvas has the higher order.
  uitest::MakeImage(high, "popup", {0, 0}, {100, 100});
  uitest::MakeImage(low, "back", {0, 0}, {500, 500});
  Image* front = uitest::MakeImage(low, "front", {0, 0}, {200, 200});
  Image* child = uitest::MakeImage(front->rectTransform(), "child", {10, 10}, {50, 50});

  EXPECT_EQ(NamesAt({20, 20}), (Names{"popup", "child", "front", "back"}));
  // The popup ends at 100 and the child at 60, so this point misses both.
  EXPECT_EQ(NamesAt({150, 150}), (Names{"front", "back"}));
  EXPECT_EQ(NamesAt({600, 600}), Names{});

  // Two ways of leaving the result: the popup stops being a target but stays active, while the
  // child is switched off altogether.
  high->gameObject()->GetComponentInChildren<Image>()->raycastTarget = false;
  child->gameObject()->SetActive(false);
  EXPECT_EQ(NamesAt({20, 20}), (Names{"front", "back"}));

  // A group that does not block raycasts lets the pointer through its whole subtree.
  child->gameObject()->SetActive(true);
  // The child was switched back on first, so its absence below is the group's doing.
  front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(NamesAt({20, 20}), (Names{"back"}));
}

TEST(UIRaycaster, MaskedChildrenAreHitOnlyInsideTheMask) {
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas();
  RectTransform* view = uitest::MakeRect(canvas, "view", {100, 100}, {200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  // The row spans x 100 to 1100 but the mask ends at 300, so x 500 lies on the row and outside the
  // mask.
  uitest::MakeImage(view, "row", {0, 0}, {1000, 50});  // sticks out to the right
  EXPECT_EQ(NamesAt({150, 120}), Names{"row"});
  EXPECT_EQ(NamesAt({500, 120}), Names{}) << "outside the mask the row is not there";
}

TEST(UIRaycaster, CameraCanvasMapsThePointThroughItsCameraAndSortsUnderOverlays) {
  Engine engine;
  GameObject* camObject = GameObject::Create("camera");
  camObject->transform()->SetPosition({50, -20, -10});
  auto* camera = camObject->AddComponent<Camera>();
  // The size is half the view's height: 19.2 units over 1920 pixels gives 0.01 per pixel.
  camera->orthographicSize = 9.6f;  // 0.01 world units per reference pixel

  RectTransform* world = RectTransform::Create("cameraCanvas");
  auto* c = world->gameObject()->AddComponent<Canvas>();
  c->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  c->worldCamera = camera;
  c->UpdatePlacement();
  EXPECT_NEAR(world->transform()->position().x, 50, 1e-4);
  EXPECT_NEAR(world->transform()->lossyScale().x, 0.01f, 1e-6);
  uitest::MakeImage(world, "button", {500, 900}, {100, 100});
  // Its order is below zero, yet it is hit before the camera canvas: overlays come ahead of
  // canvases standing in the world.
  RectTransform* overlay = uitest::MakeCanvas("overlay", -10);
  uitest::MakeImage(overlay, "hud", {0, 0}, {1080, 1920});

  // The point is 10 right of and 10 below the screen's centre, so it maps to (50.1, -20.1) in the
  // world, inside the button.
  EXPECT_EQ(NamesAt({550, 950}), (Names{"hud", "button"}));
  EXPECT_EQ(NamesAt({450, 950}), Names{"hud"});
}

// A camera canvas left without a camera (its scene's camera stands in another root) takes the
// main camera: it is placed before it and its quads sort with the world, under an overlay. With
// no main camera it is an overlay itself.
TEST(UIRaycaster, ACameraCanvasWithoutItsOwnCameraTakesTheMainOne) {
  for (bool withMain : {true, false}) {
    SCOPED_TRACE(withMain ? "a main camera" : "no camera");
    // A new engine per pass, so that the camera of the first pass can't serve as the main one in
    // the second.
    Engine engine;
    if (withMain) {
      GameObject* camObject = GameObject::Create("camera");
      // The tag makes this camera the one that Camera::main finds.
      camObject->SetTag("MainCamera");
      camObject->transform()->SetPosition({50, -20, -10});
      camObject->AddComponent<Camera>()->orthographicSize = 9.6f;
    }
    RectTransform* root = RectTransform::Create("cameraCanvas");
    auto* c = root->gameObject()->AddComponent<Canvas>();
    c->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    c->UpdatePlacement();
    EXPECT_EQ(c->eventCamera(), withMain ? Camera::main() : nullptr);
    EXPECT_EQ(c->drawsInScreenSpace(), !withMain);
    // With a camera the canvas is centred on it at x 50; as an overlay it is centred on the
    // screen, at 1080 / 2 = 540.
    EXPECT_NEAR(root->transform()->position().x, withMain ? 50 : 540, 1e-3);
    uitest::MakeImage(root, "button", {500, 900}, {100, 100});
    RectTransform* overlay = uitest::MakeCanvas("overlay", -10);
    uitest::MakeImage(overlay, "hud", {0, 0}, {1080, 1920});
    // Under an overlay of a lower order only while it stands in the world.
    EXPECT_EQ(NamesAt({550, 950}), withMain ? (Names{"hud", "button"}) : (Names{"button", "hud"}));
  }
}

}  // namespace

namespace {
// Lets the pointer through a square window of the screen, as the guide overlay does.
class Window final : public engine::Component, public engine::IRaycastFilter {
 public:
  // Returning false turns the pointer away. The window's edges belong to it, so a point at exactly
  // 100 or 200 passes through as well.
  bool IsRaycastLocationValid(Vec2 p, const Camera*) override {
    return !(p.x >= 100 && p.x <= 200 && p.y >= 100 && p.y <= 200);
  }
};

TEST(UIRaycaster, ARaycastFilterOnTheObjectOrAParentTurnsThePointerAway) {
  Engine engine;
  RectTransform* canvas = uitest::MakeCanvas();
  uitest::MakeImage(canvas, "button", {120, 120}, {50, 50});
  Image* overlay = uitest::MakeImage(canvas, "overlay", {0, 0}, {1080, 1920});
  uitest::MakeImage(overlay->rectTransform(), "hand", {140, 140}, {20, 20});
  auto* filter = overlay->gameObject()->AddComponent<Window>();
  // The hand is a child of the filtered overlay and is dropped with it. The button is a sibling,
  // so the filter doesn't affect it.
  EXPECT_EQ(NamesAt({150, 150}), Names{"button"})
      << "the hand under the filter lets it through too";
  EXPECT_EQ(NamesAt({300, 300}), Names{"overlay"});
  // A disabled filter has no say, so all three are hit again in reverse draw order.
  filter->SetEnabled(false);
  EXPECT_EQ(NamesAt({150, 150}), (Names{"hand", "overlay", "button"}));
}
}  // namespace
