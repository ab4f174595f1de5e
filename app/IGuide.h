// The guide service: the overlay that darkens the screen except over one control and lets taps
// through only there, and the numbered guide steps it shows.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

/// The shape of the overlay's hole: the target's rectangle, or the circle around it.
enum class GuideType : int32_t { Rect = 0, Circle = 1 };

/// The steps of the way to the talent tree.
enum class GuideID : int32_t { TalentGuide101 = 101, TalentGuide102 = 102, TalentGuideOver = 103 };

/// The guide window as the guide service drives it (the window class lives above the services).
class IGuideWindow {
 public:
  virtual ~IGuideWindow() = default;
  /// Shows the overlay with its hole over `target` (drawn by `canvas`), the hand on the hole,
  /// and the message bubble at `msgScreenPoint` with `message`, the bubble hidden when the text
  /// is empty.
  virtual void ShowGuide(engine::Canvas* canvas, engine::RectTransform* target, GuideType guideType,
                         const std::string& message, engine::Vec3 msgScreenPoint) = 0;
  /// Hides the overlay, the hand and the bubble.
  virtual void HideGuide(int32_t guideID) = 0;
};

/// The title screen as the app service's return prompts reach it: implemented by its component,
/// found among the scene's components. A menu scene without one shows no talent guide.
class ITitleGuide {
 public:
  virtual ~ITitleGuide() = default;
  /// Asks the guide service, a moment later, to point at the title's talent button.
  virtual engine::Task<void> ShowTalentGuide() = 0;
};

/// Reached through the service core. Keeps the last completed step ("TALENT_GUIDE_ID" in the
/// save library's default file) and the highest step shown in this process.
class IGuide {
 public:
  virtual ~IGuide() = default;
  /// The highest step shown in this process, or the saved step before any was shown.
  virtual int32_t TutorialGuideID() = 0;
  /// Only when guideID is above TutorialGuideID: remembers it (not saved) and shows the guide
  /// window with these arguments.
  virtual void TalentGuide(int32_t guideID, engine::Canvas* canvas, engine::RectTransform* target,
                           GuideType guideType, const std::string& message,
                           engine::Vec3 msgScreenPoint) = 0;
  /// Saves guideID as completed when it is the step shown last; in every case hides the overlay.
  virtual void HideGuide(int32_t guideID) = 0;
};

}  // namespace game
