// The gift that drifts across the game screen now and then while the backpack is in view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
}

namespace game {

class IAD;
class IApp;
class IUI;

/// On the gift icon of the game scene, whose place at its first frame (off one side of the
/// screen) is where it rests. While a run director shows the backpack, the gift waits 120 s and
/// then crosses to the mirrored x in 20 s, bobbing 100 units up and down; the map view (or no
/// run director) ends a wait or crossing at once and sends it back to rest until the backpack
/// view returns. A tap stops it, puts it back and opens the flying gift's reward window, whose
/// destruction calls Play to start the next wait.
class FlyGiftWidget final : public engine::Component {
 public:
  static constexpr float kDelaySeconds = 120;
  static constexpr float kCrossSeconds = 20;
  static constexpr float kBob = 100;

  /// Starts the flight: waits for the backpack view, then the delay and the crossing.
  /// Fire-and-forget; it ends with the widget.
  engine::Task<void> Play();
  /// The tap: stops the gift at its resting place and opens the reward window.
  engine::Task<void> OnClick();

  /// Waiting out the delay or crossing.
  bool flying() const { return _tween.IsActive(); }
  engine::Vec3 originPos() const { return _originPos; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Rest();

  engine::Ref<engine::Button> _button;
  engine::Vec3 _originPos{};
  float _originPosY = 0;
  float _timer = 0;
  engine::Tween _tween;
  IAD* _ad = nullptr;
  IApp* _app = nullptr;
  IUI* _ui = nullptr;
};

}  // namespace game
