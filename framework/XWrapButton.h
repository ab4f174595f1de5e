// The shared life of the press-feedback buttons that wrap the engine button on their object.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Button;
}

namespace game {

class IAudio;

/// At creation it takes the audio service and the engine button on the same object and passes
/// that button's clicks on to OnClick (through OnButtonClick, which a widget may extend); at
/// destruction it lets both go. Without an engine button nothing clicks and nothing breaks.
class XWrapButton : public engine::Component {
 public:
  engine::UIEvent<>& OnClick() { return _onClick; }
  /// The wrapped button (null when the object has none).
  engine::Button* button() const { return _target_btn; }
  bool Interactable() const;
  void SetInteractable(bool on);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  /// Runs on every click of the wrapped button; invokes OnClick.
  virtual void OnButtonClick() { _onClick.Invoke(); }
  IAudio* audio() const { return _audio; }

 private:
  engine::UIEvent<> _onClick;
  engine::Button* _target_btn = nullptr;
  engine::ListenerId _clickListener = 0;
  IAudio* _audio = nullptr;
};

}  // namespace game
