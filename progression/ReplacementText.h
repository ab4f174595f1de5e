// A label bound to a text key: it shows the key's text in the chosen language.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Sits on (or above) a text label whose words come from the text table. The key is normalised
/// (lower case, trimmed) at creation and the text is set at the first frame and whenever the
/// language changes.
class ReplacementText : public engine::Component {
 public:
  /// Sets the first text label among its children (screen-space first, else world-space) to the
  /// key's text; nothing when the key is empty.
  void ReplaceText();

  void Describe(engine::FieldVisitor& v) override;

  std::string key;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace game
