// Orthographic cameras and the conversions between world, screen and reference pixels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// The screen the game draws into: the reference resolution is 1080 x 1920 portrait; the window
/// back end scales it to fit the window. Screen points are in reference pixels, origin bottom-left.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;
  static int width();   // reference pixels (the game always sees the reference size)
  static int height();
  /// Size of the actual output surface in device pixels (window or software surface).
  static int deviceWidth();
  static int deviceHeight();
  static void SetDeviceSize(int w, int h);
};

/// An orthographic camera looking down -z at its transform's xy position. `orthographicSize` is half
/// the visible height in world units. The first enabled camera tagged "MainCamera" is Camera::main().
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  /// Snap drawn positions to whole screen pixels at `pixelsPerUnit`.
  bool pixelPerfect = false;
  float pixelsPerUnit = 100;
  int depth = 0;  // cameras draw in increasing depth

  static Camera* main();
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  /// Visible world rectangle.
  Rect WorldRect() const;

  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
