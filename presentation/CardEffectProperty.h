// One line group object of a description card: its header text and the template of its lines.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Label;
class Template;
}  // namespace engine

namespace game {

/// Sits on the group template a card creates for each line group (Card::SetPropertyTexts); the
/// card writes the header into `triggerText` and creates one line from `cardPropertyPrefab` per
/// line below this object. It dies with its group object when the card is rebuilt.
class CardEffectProperty : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// The header of the group: the trigger phrase, an override text or "".
  engine::Ref<engine::Label> triggerText;
  /// Template of one line; its first text below it receives the line.
  std::shared_ptr<engine::Template> cardPropertyPrefab;
};

}  // namespace game
