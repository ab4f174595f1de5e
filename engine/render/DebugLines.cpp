/*
 * Collects lines in the running engine's render system and turns them into thin world quads. The
 * static calls look that system up each time and fall back to doing nothing, an empty list or
 * false without one. Submit marks lines as drawn and EndFrame drops only marked ones, so within a
 * frame Submit comes first.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void DebugLines::DrawLine(Vec3 from, Vec3 to, Color color, float duration) {
  RenderSystem* render = RenderSystem::Get();
  if (!render) return;
  // A negative duration counts as zero, so the line expires at the current game time.
  render->debugLines().Add({from, to, color, Time::time() + std::max(0.0f, duration), false});
}

const std::vector<DebugLines::Line>& DebugLines::Lines() {
  static const std::vector<Line> kNone;
  RenderSystem* render = RenderSystem::Get();
  return render ? render->debugLines().lines() : kNone;
}

bool DebugLines::shown() {
  RenderSystem* render = RenderSystem::Get();
  return render && render->debugLines().isShown();
}

void DebugLines::SetShown(bool on) {
  if (RenderSystem* render = RenderSystem::Get()) render->debugLines().Show(on);
}

void DebugLines::Submit(DrawList& list, float unitsPerDevicePixel) {
  for (Line& line : lines_) {
    // Marked even while hidden, so that EndFrame can drop lines nobody saw.
    line.drawnOnce = true;
    if (!shown_) continue;
    Vec2 a = line.from.xy(), b = line.to.xy();
    Vec2 along{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Across the line by half a pixel each way; a line of no length is one pixel square.
    Vec2 side = length > 0 ? Vec2{-along.y / length, along.x / length} : Vec2{1, 0};
    Vec2 ahead = length > 0 ? Vec2{0, 0} : Vec2{0, 1};
    const float half = unitsPerDevicePixel * 0.5f;
    // With 0.01 units per pixel, a line from (0,0) to (2,0) gets side (0, 0.005) and becomes a
    // quad 2 long and 0.01 high.
    side = side * half;
    ahead = ahead * half;
    DrawQuad q;
    q.color = line.color;
    q.lit = false;
    q.sortingLayer = kSortingLayer;
    q.corners[0] = {a.x - side.x - ahead.x, a.y - side.y - ahead.y};
    q.corners[1] = {a.x + side.x - ahead.x, a.y + side.y - ahead.y};
    q.corners[2] = {b.x + side.x + ahead.x, b.y + side.y + ahead.y};
    q.corners[3] = {b.x - side.x + ahead.x, b.y - side.y + ahead.y};
    list.Add(q);
  }
}

void DebugLines::EndFrame(double now) {
  // Time alone isn't enough: a line of no duration added after Submit has to survive until the
  // next frame draws it.
  std::erase_if(lines_, [now](const Line& line) { return line.drawnOnce && now >= line.until; });
}

}  // namespace engine
