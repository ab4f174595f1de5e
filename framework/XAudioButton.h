// A button that plays its clip when clicked, wrapping the engine button on its object.
#pragma once

#include <string>

#include "framework/XWrapButton.h"

namespace game {

/// A click invokes OnClick, then plays `AudioName` with `AudioSuffix` through the audio service.
class XAudioButton final : public XWrapButton {
 public:
  std::string AudioName = "click";
  std::string AudioSuffix = "mp3";

  void Describe(engine::FieldVisitor& v) override;

 protected:
  void OnButtonClick() override;
};

}  // namespace game
