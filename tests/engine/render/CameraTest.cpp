/*
 * Checks the mappings between world units, the 1080 x 1920 reference screen and device pixels,
 * using a null back end so that nothing needs to be drawn. Camera converts between world and
 * reference coordinates and can snap to a pixel grid, FrameView carries reference coordinates and
 * quads on to the device, and Screen reports both sizes. Reference y grows upwards while device y
 * grows downwards, so the second mapping flips it.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"

namespace engine {
namespace {
using namespace engine::test;

class CameraTest : public ::testing::Test {
 protected:
  Engine engine{Backend("null")};
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  GameObject* plain = GameObject::Create("other");
  plain->AddComponent<Camera>();
  // An enabled camera without the tag does not count, even when it is the only one.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeMainCamera();
  Camera* b = MakeMainCamera();
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
}

TEST_F(CameraTest, WorldAndScreenPointsMapBothWays) {
  Camera* cam = MakeMainCamera(5, {2, -3, -10});
  // Orthographic size 5: 10 units over 1920 reference pixels, centred on the camera.
  EXPECT_EQ(cam->WorldToScreenPoint({2, -3, 7}), (Vec2{540, 960}));
  // 1920 pixels over 10 units are 192 pixels a unit. Half the width is 5 * 1080 / 1920 = 2.8125
  // units, or 540 pixels, so this point is the top right corner.
  Vec2 corner = cam->WorldToScreenPoint({2 + 5 * 1080.0f / 1920.0f, 2, 0});
  EXPECT_NEAR(corner.x, 1080, 1e-3);
  EXPECT_NEAR(corner.y, 1920, 1e-3);
  for (Vec2 s : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123.5f, 1700.25f}}) {
    Vec3 w = cam->ScreenToWorldPoint(s);
    // Screen points come back on the z = 0 plane, not at the camera's z of -10.
    EXPECT_EQ(w.z, 0);
    Vec2 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, s.x, 1e-3);
    EXPECT_NEAR(back.y, s.y, 1e-3);
  }
  Rect r = cam->WorldRect();
  // The rect starts at its bottom edge: camera y of -3 less the half height of 5.
  EXPECT_NEAR(r.y, -8, 1e-5);
  EXPECT_NEAR(r.height, 10, 1e-5);
  EXPECT_NEAR(r.width, 10 * 1080.0f / 1920.0f, 1e-5);
}

TEST_F(CameraTest, PixelPerfectSnapsToTheUnitGridWithHalvesToEven) {
  Camera* cam = MakeMainCamera(5, {0.013f, 0.0f, -10});
  cam->pixelsPerUnit = 64;
  EXPECT_EQ(cam->SnapToPixelGrid({0.013f, 0}), (Vec2{0.013f, 0})) << "no snapping when off";
  cam->pixelPerfect = true;
  // 0.013 * 64 = 0.832, which rounds to one whole pixel in either direction.
  EXPECT_EQ(cam->SnapToPixelGrid({0.013f, -0.013f}), (Vec2{1.0f / 64, -1.0f / 64}));
  // Exactly half a pixel goes to the even neighbour: 0.5 / 64 -> 0, 1.5 / 64 -> 2 / 64.
  EXPECT_EQ(cam->SnapToPixelGrid({0.5f / 64, 1.5f / 64}), (Vec2{0, 2.0f / 64}));
  // The camera's own position is snapped as well, not just the points passed in.
  EXPECT_EQ(cam->ViewCenter(), (Vec2{1.0f / 64, 0}));
}

TEST_F(CameraTest, PixelPerfectViewMovesQuadsOntoTheGridKeepingTheirSize) {
  Camera* cam = MakeMainCamera(5, {0, 0, -10});
  cam->pixelPerfect = true;
  cam->pixelsPerUnit = 10;
  FrameView view = FrameView::Make(cam, 1080, 1920);
  DrawQuad q;
  // At 10 pixels a unit, 0.32 snaps to 0.3 and 0.11 to 0.1. All corners must shift by the same
  // (-0.02, -0.01), or the quad would change size.
  const Vec2 c[4] = {{0.32f, 0.11f}, {1.32f, 0.11f}, {1.32f, 1.11f}, {0.32f, 1.11f}};
  for (int i = 0; i < 4; ++i) q.corners[i] = c[i];
  DeviceQuad d = view.ToDevice(q);
  // These corners already lie on the grid, so the same view maps them without a further shift.
  DeviceQuad expected = view.ToDevice([&] {
    DrawQuad s = q;
    for (int i = 0; i < 4; ++i) s.corners[i] = c[i] + Vec2{-0.02f, -0.01f};
    return s;
  }());
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(d.corners[i].x, expected.corners[i].x, 1e-3) << i;
    EXPECT_NEAR(d.corners[i].y, expected.corners[i].y, 1e-3) << i;
  }
}

TEST_F(CameraTest, DeviceMappingLetterboxesAndFlipsY) {
  FrameView tall = FrameView::Make(nullptr, 270, 480);
  EXPECT_EQ(tall.ReferenceToDevice({0, 0}), (Vec2{0, 480}));
  EXPECT_EQ(tall.ReferenceToDevice({1080, 1920}), (Vec2{270, 0}));
  // A square device shows the portrait screen in the middle with bars on the sides.
  FrameView square = FrameView::Make(nullptr, 960, 960);
  // The smaller of 960 / 1080 and 960 / 1920 wins. The picture is then 540 wide, which leaves a
  // bar of (960 - 540) / 2 = 210 on each side.
  EXPECT_EQ(square.scale, 0.5f);
  EXPECT_EQ(square.ReferenceToDevice({0, 1920}), (Vec2{210, 0}));
  Vec2 back = square.DeviceToReference({480, 480});
  EXPECT_NEAR(back.x, 540, 1e-4);
  EXPECT_NEAR(back.y, 960, 1e-4);
}

TEST_F(CameraTest, ScreenSizesAreReferenceWhateverTheDevice) {
  Screen::SetDeviceSize(270, 480);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(Screen::deviceWidth(), 270);
  EXPECT_EQ(Screen::deviceHeight(), 480);
  // A refused size leaves the previous one in force.
  Screen::SetDeviceSize(0, -5);  // refused
  EXPECT_EQ(Screen::deviceWidth(), 270);
}

}  // namespace
}  // namespace engine
