// A control for text the player types.
#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

/// Holds `text`, at most characterLimit characters (0: no limit; characters are code points) and,
/// for IntegerNumber, only digits with an optional leading minus.
///
/// Only the player's edits are reported: typing or deleting while the field is focused invokes
/// onValueChanged with the new text, and losing focus invokes onEndEdit. Text written from code
/// (SetText) is filtered and limited the same way but reports nothing. A click focuses the field;
/// the input system then feeds it with TypeText and Backspace.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  PD_NESTED_ENUM(ContentType, int, Standard = 0, IntegerNumber = 1);

  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  /// The label that shows the text (any component implementing ITextDisplay).
  Ref<Component> textComponent;
  /// Shown while the text is empty.
  Ref<Graphic> placeholder;
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  /// Ends editing; reports onEndEdit when the field was focused.
  void DeactivateInputField();
  /// The player typed `utf8` (appended at the end). Ignored unless focused and interactable.
  void TypeText(const std::string& utf8);
  /// The player deleted the last character. Ignored unless focused and interactable.
  void Backspace();

  void OnPointerClick(PointerEventData& e) override;

  void Describe(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// `current` with as much of `typed` appended as the content type and limit accept.
  std::string Accept(const std::string& current, const std::string& typed) const;
  void Show();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
