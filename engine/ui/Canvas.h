// The root of a UI tree: where its graphics are drawn and how they sort against everything else.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Visual.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

/// A canvas draws the graphics below it in hierarchy order (depth first, siblings in order), so
/// later siblings cover earlier ones. Its object needs a RectTransform.
///
/// A root canvas in a screen-space mode covers the screen: its rect is the screen in reference
/// pixels (1080 x 1920, adjusted by a CanvasScaler when there is one). An overlay canvas lives in
/// reference pixels directly (world position = screen position) and draws over the world. A
/// camera canvas is placed planeDistance in front of its camera and scaled so that one unit of
/// its rect is one screen pixel; it sorts with the world by sorting layer, order and distance, but
/// the world's global light does not dim it.
/// Without a camera of its own it takes the main camera, since the camera of a scene usually
/// stands in another root of the scene file, which a reference can't reach; with no camera at
/// all it behaves as an overlay. A world-space canvas stays where the designer put
/// it and uses its camera (or the main camera) only to turn pointer positions into its space.
///
/// A canvas below another canvas is part of its parent's drawing unless it overrides sorting,
/// in which case it draws its own subtree with its own sorting order and layer. A disabled nested
/// canvas hides its subtree.
class Canvas final : public Visual {
 public:
  PD_NESTED_ENUM(RenderMode, int, ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera of a camera-space canvas (none: the main camera); the pointer camera of a
  /// world-space canvas.
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  /// For nested canvases: sort by this canvas's own order and layer.
  bool overrideSorting = false;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";

  RectTransform* rectTransform() const;
  /// No enabled canvas above it.
  bool isRootCanvas() const;
  const Canvas* rootCanvas() const;
  /// Draws its own subtree: a root canvas, or a nested canvas that overrides sorting.
  bool sortsItself() const;
  /// The canvas whose sorting applies to this canvas's graphics.
  const Canvas* sortingCanvas() const;
  /// The camera that maps screen points into this canvas's space, or null when screen points are
  /// its world points (overlay, or camera mode with no camera in the scene).
  const Camera* eventCamera() const;
  /// A camera canvas is drawn by its event camera, so that camera's layers and near plane apply
  /// to it; a screen overlay is drawn by no camera.
  const Camera* DrawingCamera(const Camera* frameCamera) const override;
  /// True when the root's quads are in reference pixels (DrawSpace::Screen).
  bool drawsInScreenSpace() const;
  /// Sorting layer index and camera distance carried by this canvas's quads.
  int sortingLayerIndex() const;
  float drawDepth() const;
  float scaleFactor() const;

  /// Places and sizes a root screen-space canvas over the screen (or in front of its camera).
  /// The UI layout system calls it every frame; enabling the canvas calls it too.
  void UpdatePlacement();

  /// One graphic in draw order, with what its ancestors impose on it.
  struct Item {
    Graphic* graphic = nullptr;
    Rect clip{0, 0, -1, -1};  // in draw space; width < 0: none
    float alpha = 1;          // canvas-group alpha
    bool visible = true;      // false for the graphic of a mask that hides it
    bool blocksRaycasts = true;
    int mask = -1;  // innermost mask around it, an index into masks
  };
  struct MaskLink {
    const RectTransform* rect = nullptr;
    int parent = -1;
  };
  struct DrawOrder {
    std::vector<Item> items;
    std::vector<MaskLink> masks;
  };
  /// The graphics this canvas draws when it sorts itself, back to front; nothing otherwise.
  void Collect(DrawOrder& out) const;

  void Submit(DrawList& list) override;
  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  struct WalkState;
  void Walk(const GameObject* g, WalkState state, DrawOrder& out) const;
  Rect DrawSpaceBounds(const RectTransform* rect) const;
};

}  // namespace engine
