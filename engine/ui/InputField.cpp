/*
 * Keeps the text of an input field, filters what is added to it and mirrors it into a label and a
 * placeholder. Typed and assigned text both pass through Accept, and each edit ends in Show so the
 * display follows text_. Clicking or activating gives the field focus, which TypeText and
 * Backspace require; losing focus, also through disabling, reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ITextDisplay.h"

namespace engine {

PD_REGISTER_COMPONENT(InputField) {
  TypeRegistry::Base(typeid(InputField), typeid(Selectable));
  TypeRegistry::Method<InputField>("ActivateInputField", &InputField::ActivateInputField);
  TypeRegistry::Method<InputField>("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
// UTF-8 continuation bytes have the bit pattern 10xxxxxx; counting the other bytes counts code
// points.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}
}  // namespace

// Takes `typed` one code point at a time: unsuitable ones are skipped, while a full field ends the
// loop. With limit 4 and IntegerNumber, "12" plus "a345" drops the a, adds 3 and 4, then stops at
// 5, giving "1234".
std::string InputField::Accept(const std::string& current, const std::string& typed) const {
  std::string out = current;
  size_t count = CodePoints(out);
  size_t i = 0;
  while (i < typed.size()) {
    size_t len = 1;
    while (i + len < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + len])))
      ++len;
    std::string ch = typed.substr(i, len);
    i += len;
    if (characterLimit > 0 && count >= size_t(characterLimit)) break;
    if (contentType == ContentType::IntegerNumber) {
      bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
      // Tests `out`, not the position in `typed`, so "x-5" still yields "-5": the x was dropped
      // and nothing precedes the minus.
      bool leadingMinus = ch == "-" && out.empty();
      if (!digit && !leadingMinus) continue;
    }
    out += ch;
    ++count;
  }
  return out;
}

void InputField::SetText(const std::string& text) {
  text_ = Accept("", text);
  Show();
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || focused_) return;
  // Typing goes to one field at a time.
  for (InputField* other : World::FindObjectsOfType<InputField>())
    if (other != this) other->DeactivateInputField();
  // Set after the other fields are deactivated, so their onEndEdit listeners run before this field
  // has focus.
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again returns at the guard
  // instead of reporting twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& utf8) {
  if (!focused_ || !IsInteractable()) return;
  std::string next = Accept(text_, utf8);
  // Input that was rejected entirely leaves the text equal, and then no change is reported.
  if (next == text_) return;
  text_ = std::move(next);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  // Walks back to the first byte of the last code point so that no partial sequence remains. For
  // "aé" (3 bytes) end goes from 2 to 1, and erasing from there leaves "a".
  size_t end = text_.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
  text_.erase(end);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (auto* label = dynamic_cast<ITextDisplay*>(textComponent.Get()))
    label->SetDisplayedText(text_);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnEnable() { Show(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "text", text_);
  Field(v, "characterLimit", characterLimit);
  Field(v, "contentType", contentType);
  Field(v, "textComponent", textComponent);
  Field(v, "placeholder", placeholder);
  Field(v, "onValueChanged", onValueChanged);
  Field(v, "onEndEdit", onEndEdit);
}

}  // namespace engine
