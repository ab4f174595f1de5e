// Runs the layout pass: sizes bottom-up, then positions top-down, once per frame when something
// changed.
#pragma once

namespace engine {

class RectTransform;

/// The layout pass over UI rects. The UI layout system runs it in the engine's layout phase (after
/// late steps, before rendering) whenever something was marked or a layout setting changed, so a
/// frame is always drawn laid out. For each root rect (one whose parent has no RectTransform):
/// horizontal inputs bottom-up, horizontal control top-down, then the same vertically.
///
/// Only rects driven by a layout controller move: children of layout groups, and rects with a
/// size fitter. Anything else keeps whatever position code or tweens gave it.
class LayoutRebuilder {
 public:
  /// Asks for a layout pass before this frame is drawn. `rect` may be null. Marks made by the
  /// pass itself are ignored, so a stable layout does not rebuild every frame.
  static void MarkLayoutForRebuild(RectTransform* rect);
  /// Lays out the subtree under `rect` now (its own size fitter included).
  static void ForceRebuildLayoutImmediate(RectTransform* rect);

  /// Whether a pass is wanted before the next draw.
  static bool pending();
  /// Runs the pass over every active root rect if one is pending; called by the layout system.
  static void RebuildIfPending();

 private:
  static void Rebuild(RectTransform* root);
};

}  // namespace engine
