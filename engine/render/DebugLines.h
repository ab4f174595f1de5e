// Lines drawn over the world for a developer to see: boxes of casts, paths, probes.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DrawList;

/// The engine's debug line drawing. Code may draw lines at any time; they are kept by the render
/// system of the running engine and shown only while `shown` is on, which nothing in the shipped
/// game turns on: a developer (or a test) switches it on to look at what the code drew. A line is
/// drawn over every world quad, one device pixel wide through the frame's camera, unlit, in the
/// world's xy plane (its z is only kept). A line given no duration is drawn in the next rendered
/// frame and dropped after it; one with a duration stays that many seconds of game time. Lines
/// drawn while not shown are dropped in the same way, so switching it on never shows old ones.
/// Main thread only.
class DebugLines {
 public:
  struct Line {
    Vec3 from, to;
    Color color;
    double until = 0;        // game time after which it goes
    bool drawnOnce = false;  // rendered in at least one frame
  };

  /// Adds a line to the running engine's list; nothing without an engine.
  static void DrawLine(Vec3 from, Vec3 to, Color color = Color::White(), float duration = 0);
  /// The running engine's lines (empty without one).
  static const std::vector<Line>& Lines();
  static bool shown();
  static void SetShown(bool on);

  /// The render system's part: quads for every line (when shown), and the end-of-frame drop.
  void Submit(DrawList& list, float unitsPerDevicePixel);
  void EndFrame(double now);
  void Add(Line line) { lines_.push_back(line); }
  const std::vector<Line>& lines() const { return lines_; }
  bool isShown() const { return shown_; }
  void Show(bool on) { shown_ = on; }

  /// Sorting layer of the lines' quads: above every sorting layer the content can name.
  static constexpr int kSortingLayer = 1 << 20;

 private:
  std::vector<Line> lines_;
  bool shown_ = false;
};

}  // namespace engine
