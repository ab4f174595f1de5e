/*
 * Turns pointer events into a click, a repeating long press, a sound and a scale pop. A press
 * clears two flags and, if a handler is set, starts a routine that raises the long-press flag
 * after the delay; leaving the object raises the other flag. The release clicks only if both are
 * still down. A pause leaves the routine running and just mutes its calls.
 */
#include "framework/XLongPressButton.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/service/ServiceCore.h"
#include "engine/tween/Tweens.h"
#include "framework/IAudio.h"

namespace game {

PD_REGISTER_COMPONENT(XLongPressButton) {}

void XLongPressButton::OnCreate() {
  if (engine::ServiceCore* core = engine::ServiceCore::Main()) _audio = core->Get<IAudio>();
  const engine::Vec3 s = transform()->localScale();
  // A scale shorter than about 0.00001 counts as zero and is replaced by 1, since zero times the
  // click target would stay zero and the pop would never show.
  _initScale = s.x * s.x + s.y * s.y + s.z * s.z < 1e-10f ? engine::Vec3{1, 1, 1} : s;
}

void XLongPressButton::ScaleTo(engine::Vec3 from, engine::Vec3 to) {
  _tween.Kill();
  // Starting from the given scale, not the current one, keeps quick presses from building up: at
  // scale 1 a press always runs from 1 to 1.2.
  transform()->SetLocalScale(from);
  _tween = engine::TweenScale(transform(), to, ClickDuration);
  _tween.SetEase(engine::Ease::Linear);
}

void XLongPressButton::OnPointerDown(engine::PointerEventData&) {
  _isTriggerLongPress = false;
  _isExit = false;
  // From and back to the template's own scale, so a scaled widget keeps its size.
  if (ClickAnim) ScaleTo(_initScale, _initScale * ClickScaleTarget);
  if (IsUseAudio && _audio) _audio->SimplePlaySound(AudioName, 0, "mp3");
  // Without a handler no routine starts, so a hold of any length still ends as a click.
  if (LongPressHandler) {
    // Stops a routine left from an earlier press, so two never count side by side.
    StopRoutine(_asynLongPress);
    _asynLongPress = StartRoutine(LongPress());
  }
}

engine::Routine XLongPressButton::LongPress() {
  _isPauseLongPress = false;
  co_await engine::WaitSeconds{_LongPressDelay};
  // Raised before the first call and even during a pause, so a release after the delay is no click
  // although the handler may not have run.
  _isTriggerLongPress = true;
  int count = 0;
  while (true) {
    // The count grows only with calls made, so a pause leaves no gap: 1, 2, pause, 3. The handler
    // is tested each round because the owner may clear it during the press.
    if (!_isPauseLongPress && LongPressHandler) LongPressHandler(++count);
    co_await engine::WaitSeconds{_LongPressCallInterval};
  }
}

// Coming back onto the object does not restore the click; only the next press lowers this flag.
// The long-press calls go on.
void XLongPressButton::OnPointerExit(engine::PointerEventData&) { _isExit = true; }

void XLongPressButton::OnPointerUp(engine::PointerEventData&) {
  if (ClickAnim) ScaleTo(_initScale * ClickScaleTarget, _initScale);
  if (!_isExit && !_isTriggerLongPress && _clickHandler) _clickHandler();
  if (_upHandler) _upHandler();
  if (LongPressHandler) StopLongPressCallBack();
}

void XLongPressButton::StopLongPressCallBack() {
  StopRoutine(_asynLongPress);
  _asynLongPress = {};
}

void XLongPressButton::TempPauseLongPress(float delay, std::function<void()> callBack) {
  // The fraction of a millisecond is cut off, not rounded: 0.0125 seconds becomes 12 ms.
  StartRoutine(PauseFor(int(delay * 1000), std::move(callBack)));
}

engine::Routine XLongPressButton::PauseFor(int milliseconds, std::function<void()> callBack) {
  _isPauseLongPress = true;
  co_await engine::WaitSeconds{float(milliseconds) / 1000.0f};
  // Cleared before the callback, so a new pause started from inside it is not undone here.
  _isPauseLongPress = false;
  if (callBack) callBack();
}

void XLongPressButton::OnDisable() { StopLongPressCallBack(); }

void XLongPressButton::OnDestroy() {
  StopLongPressCallBack();
  _tween.Kill();
}

void XLongPressButton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "AudioName", AudioName);
  Field(v, "ClickAnim", ClickAnim);
  Field(v, "IsUseAudio", IsUseAudio);
  Field(v, "ClickDuration", ClickDuration);
  Field(v, "ClickScaleTarget", ClickScaleTarget);
  Field(v, "_LongPressDelay", _LongPressDelay);
  Field(v, "_LongPressCallInterval", _LongPressCallInterval);
}

}  // namespace game
