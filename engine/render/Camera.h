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
  static int width();  // reference pixels (the game always sees the reference size)
  static int height();
  /// Size of the actual output surface in device pixels (window or software surface).
  static int deviceWidth();
  static int deviceHeight();
  static void SetDeviceSize(int w, int h);
};

/// An orthographic camera at its transform's position, looking along +z at what lies in front of
/// it (larger z). `orthographicSize` is half the visible height in world units. The first enabled
/// camera tagged "MainCamera" is Camera::main().
class Camera : public Component {
 public:
  float orthographicSize = 5;
  /// The layers it draws: bit n for the objects on layer n (GameObject::layer); all by default.
  int cullingMask = -1;
  /// What lies nearer than this in front of it (world z minus its own z) is not drawn.
  float nearClipPlane = 0.3f;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  /// Snap drawn positions to whole screen pixels at `pixelsPerUnit`.
  bool pixelPerfect = false;
  float pixelsPerUnit = 100;
  int depth = 0;  // cameras draw in increasing depth

  static Camera* main();
  /// World to reference pixels (origin bottom-left). The camera's own position is snapped to the
  /// pixel grid when pixel perfect, as drawing does.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  /// Reference pixels to the world point on the z = 0 plane.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  /// Visible world rectangle.
  Rect WorldRect() const;
  /// World units per reference pixel.
  float UnitsPerScreenPixel() const;
  /// Whether it draws the object: its layer is in `cullingMask` and it lies no nearer than
  /// `nearClipPlane` in front.
  bool Draws(const GameObject& object) const;
  /// The camera's centre as drawing uses it (snapped when pixel perfect).
  Vec2 ViewCenter() const;
  /// A world point moved to the nearest multiple of 1 / pixelsPerUnit (halves to even) when
  /// pixel perfect; unchanged otherwise.
  Vec2 SnapToPixelGrid(Vec2 world) const;

  ~Camera() override;
  void Describe(FieldVisitor& v) override;

 protected:
  // Enabled cameras are kept in a short list so that main() never walks the whole scene.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
