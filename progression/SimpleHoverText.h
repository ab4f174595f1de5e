// Texts shown on a card while the pointer rests on an object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Holds the texts of a hover card; the code that uses the component creates the card. Lives
/// with its scene object.
class SimpleHoverText : public engine::Component {
 public:
  /// Replaces the first text it shows (adds it when there is none yet).
  void SetText(const std::string& text);

  void Describe(engine::FieldVisitor& v) override;

  std::vector<std::string> textToDisplay;
  // TODO(widget work): the hover card itself (timeToDisplayCard, cardPrefab, previewCard) and
  // its removal when the pointer leaves.
};

}  // namespace game
