/*
 * Converts points between screen, canvas and world by handing the engine's rectangle functions the
 * canvas's event camera, or null when there is no canvas.
 */
#include "progression/VectorUtils.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
const engine::Camera* CameraOf(const engine::Canvas* canvas) {
  return canvas ? canvas->eventCamera() : nullptr;
}
}  // namespace

engine::Vec3 VectorUtils::ScreenToCanvasPosition(const engine::Canvas* canvas,
                                                 engine::Vec2 screenPoint) {
  // Starting from the input gives the fallback result when the condition below finds no rectangle
  // to convert with.
  engine::Vec2 local = screenPoint;
  if (const engine::RectTransform* rect = canvas ? canvas->rectTransform() : nullptr)
    rect->ScreenPointToLocalPoint(screenPoint, CameraOf(canvas), local);
  return {local.x, local.y, 0};
}

engine::Vec3 VectorUtils::ConvertToScreenPoint(const engine::Canvas* canvas, engine::Vec3 world) {
  const engine::Vec2 screen = engine::RectTransform::WorldToScreenPoint(CameraOf(canvas), world);
  return {screen.x, screen.y, 0};
}

}  // namespace game
