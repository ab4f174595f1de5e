// Inline keyword icons on a card's text: a sprite in front of every keyword of the text table.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class FieldVisitor;
class Label;
}  // namespace engine

namespace game {

class Card;

/// Sits on a text object of a card template. At its first frame, when the player has switched
/// icons on (the run settings) and the text is not italic, it lower-cases the text and puts the
/// keyword's icon in front of every keyword. Texts written later on the same object keep no
/// icons. Lives and dies with its card.
class HighlightText : public engine::Component {
 public:
  /// `textStr` lower-cased, with the icon of `emojiName` in front of every whole-word occurrence
  /// of the text of `key` (lower-cased). The keyword is matched as plain text, so characters that
  /// mean something in a pattern match themselves; a keyword inside a longer word gets no icon.
  static std::string ReplaceText(const std::string& textStr, const std::string& key,
                                 const std::string& emojiName);
  /// Applies every keyword of the icon table to `text`, in the table's order.
  void ShowEmojis();

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Label> text;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<Card> cardParent;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
