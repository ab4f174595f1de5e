// A button that clicks on a short press and calls its owner again and again while held.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class IAudio;

/// Handles the pointer itself. A press pops the object's scale from its own scale (as set in the
/// template) to `ClickScaleTarget` times it and back on release. With a `LongPressHandler`, a
/// press held `_LongPressDelay` seconds of game time calls the handler with 1, then every
/// `_LongPressCallInterval` seconds with the next count, until the release; such a press, or one
/// whose pointer left the object, is no click. `UpHandler` is called on every release.
class XLongPressButton final : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerExitHandler {
 public:
  std::string AudioName = "click";
  bool ClickAnim = true;
  bool IsUseAudio = true;
  float ClickDuration = 0.2f;
  float ClickScaleTarget = 1.2f;
  float _LongPressDelay = 1.0f;
  float _LongPressCallInterval = 0.1f;
  std::function<void(int)> LongPressHandler;

  std::function<void()>& OnClick() { return _clickHandler; }
  std::function<void()>& UpHandler() { return _upHandler; }
  void StopLongPressCallBack();
  void SwitchClickAnim(bool isAnim) { ClickAnim = isAnim; }
  /// Skips the long-press calls for `delay` seconds of game time (whole milliseconds), then
  /// calls `callBack` if given.
  void TempPauseLongPress(float delay, std::function<void()> callBack = {});

  engine::Vec3 initScale() const { return _initScale; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine LongPress();
  engine::Routine PauseFor(int milliseconds, std::function<void()> callBack);
  void ScaleTo(engine::Vec3 from, engine::Vec3 to);

  engine::Tween _tween;
  engine::Vec3 _initScale{1, 1, 1};
  std::function<void()> _clickHandler;
  std::function<void()> _upHandler;
  engine::RoutineHandle _asynLongPress;
  bool _isTriggerLongPress = false;
  bool _isExit = false;
  IAudio* _audio = nullptr;
  bool _isPauseLongPress = false;
};

}  // namespace game
