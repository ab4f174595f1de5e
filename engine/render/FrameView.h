// How one frame maps world and reference-screen coordinates onto the device's pixels.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

class Camera;
struct DrawQuad;

/// Built by the render system once per frame from the drawing camera and the device size. The
/// 1080 x 1920 reference screen is scaled uniformly to fit the device and centred (bars on the
/// long side when the aspect differs); device pixels have their origin at the top-left.
struct FrameView {
  int deviceWidth = 1080;
  int deviceHeight = 1920;
  float scale = 1;  // device pixels per reference pixel
  Vec2 offset;      // device position of the reference screen's top-left corner
  Vec2 cameraCenter;
  float unitsPerPixel = 10.0f / 1920.0f;  // world units per reference pixel
  bool pixelPerfect = false;
  float pixelsPerUnit = 100;
  Color background{0, 0, 0, 1};
  /// World quads' red, green and blue are multiplied by this (the global 2D light).
  Color worldTint = Color::White();

  /// A view through `camera`, or the default view (orthographic size 5 at the origin) without one.
  static FrameView Make(const Camera* camera, int deviceWidth, int deviceHeight);

  Vec2 WorldToReference(Vec2 world) const;
  Vec2 ReferenceToDevice(Vec2 reference) const;
  Vec2 DeviceToReference(Vec2 device) const;
  /// The quad in device pixels: world quads through the camera (moved onto the pixel grid when
  /// pixel perfect, keeping their size) and lit; screen quads straight from reference pixels.
  DeviceQuad ToDevice(const DrawQuad& q) const;
};

}  // namespace engine
