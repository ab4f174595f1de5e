// The reward fly-in: a spray of currency icons flying from a point into the currency's icon.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace engine {
class Sprite;
}

namespace game {

/// Reached through the service core. Positions are world positions of the screen canvas. The
/// animations only animate: they credit nothing. A coin that arrives calls the step callback
/// (when one is given) with its share: the amount divided by the number of coins flown, in whole
/// units. Several animations may run at once; they share one pool of coins and the share, so a
/// later call changes what the coins of an earlier call still in flight report. Main thread only.
class IRewardAnimUI {
 public:
  using StepAction = std::function<void(int32_t)>;

  virtual ~IRewardAnimUI() = default;

  /// The arc animation: min(20, num) coins spread within `radius` of the start, drop a little
  /// and curve into the target one after another.
  virtual void PlayAnimBySpr(engine::Vec3 startPos, engine::Vec3 targetPos, int32_t num,
                             std::shared_ptr<engine::Sprite> spr, float radius,
                             StepAction onStepComplete) = 0;
  /// The circle animation: always 20 coins, each worth number / 20. Returns at once; `ct` stops
  /// the launching of further coins (those already launched finish their flights).
  virtual void PlayCircleAnim(engine::Vec3 startPos, engine::Vec3 targetPos, int32_t number,
                              std::shared_ptr<engine::Sprite> spr, StepAction stepAction,
                              engine::CancellationToken ct = {}) = 0;
  /// As PlayCircleAnim with min(20, number) coins, so below 20 every unit flies as a coin of 1.
  virtual void PlayCircleAnimByRealNumber(engine::Vec3 startPos, engine::Vec3 targetPos,
                                          int32_t number, std::shared_ptr<engine::Sprite> spr,
                                          StepAction stepAction,
                                          engine::CancellationToken ct = {}) = 0;

  /// The window name on top of the stack of top windows; none when the stack is empty.
  virtual std::optional<std::string> GetTopUI() = 0;
  virtual void SetTopUI(const std::string& uiName) = 0;
  /// Pops the top only when it is `uiName`; an empty stack stays as it is.
  virtual void RemoveTopUI(const std::string& uiName) = 0;
};

}  // namespace game
