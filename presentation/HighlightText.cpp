/*
 * Puts icon tags in front of keywords in a label's text, once, at the component's first frame. The
 * table pairs a text key with a sprite name; each pair is one pass over the whole text, fed with
 * the result of the pass before. The label must already hold its final text by then, since nothing
 * here runs again.
 */
#include "presentation/HighlightText.h"

#include <cctype>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"
#include "run/Singleton.h"

namespace game {

PD_REGISTER_COMPONENT(HighlightText) {}

namespace {

struct Keyword {
  const char* key;
  const char* sprite;
};

// Applied in this order; there is no "se9".
constexpr Keyword kKeywords[] = {
    {"se1", "spriteemojiatlas_1"},       {"se2", "spriteemojiatlas_6"},
    {"se3", "spriteemojiatlas_0"},       {"se4", "spriteemojiatlas_4"},
    {"se5", "spriteemojiatlas_3"},       {"se6", "spriteemojiatlas_5"},
    {"se7", "spriteemojiatlas_2"},       {"se8", "spriteemojiatlas_14"},
    {"se10", "spriteemojiatlas_8"},      {"se11", "spriteemojiatlas_24"},
    {"damage", "spriteemojiatlas_9"},    {"block", "spriteemojiatlas_10"},
    {"energy", "spriteemojiatlas_17"},   {"hp", "spriteemojiatlas_18"},
    {"is5", "spriteemojiatlas_20"},      {"is6b", "spriteemojiatlas_21"},
    {"is7b", "spriteemojiatlas_22"},     {"is2b", "spriteemojiatlas_19"},
    {"disabled", "spriteemojiatlas_25"}, {"luck", "spriteemojiatlas_31"},
    {"is3b", "spriteemojiatlas_32"},     {"banished", "spriteemojiatlas_29"},
    {"mana", "spriteemojiatlas_33"},
};

// The cast matters: isalnum is undefined for a negative char, which bytes of non-ASCII text can
// be.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// Lower-cases even when the key's text is empty and no icon is added, so the result never keeps
// capitals. With the word "block", "Gain 5 Block." becomes "gain 5 ", the tag, then "block.";
// "blocked" stays bare.
std::string HighlightText::ReplaceText(const std::string& textStr, const std::string& key,
                                       const std::string& emojiName) {
  const std::string word = engine::ToLower(LanguageManager::TextOf(key));
  const std::string lower = engine::ToLower(textStr);
  if (word.empty()) return lower;
  const std::string tag = "<sprite name=\"" + emojiName + "\">";
  std::string out;
  size_t from = 0;
  // The search moves on by one character, so it can hit inside a keyword already copied; the
  // `from` test skips such hits, or text would be written twice.
  for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
    if (at < from) continue;
    const size_t end = at + word.size();
    const bool startsWord = at == 0 || !IsWordChar(lower[at - 1]);
    const bool endsWord = end == lower.size() || !IsWordChar(lower[end]);
    if (!startsWord || !endsWord) continue;
    out += lower.substr(from, at - from) + tag + word;
    from = end;
  }
  return out + lower.substr(from);
}

void HighlightText::ShowEmojis() {
  engine::Label* label = text.Get();
  if (!label) return;
  std::string t = label->text;
  for (const Keyword& k : kKeywords) t = ReplaceText(t, k.key, k.sprite);
  label->text = t;
}

void HighlightText::OnFirstFrame() {
  text = gameObject()->GetComponentInChildren<engine::Label>(true);
  canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
  cardParent = gameObject()->GetComponentInParent<Card>(true);
  engine::Label* label = text.Get();
  Singleton* settings = Singleton::Instance();
  // A bit test, so bold italic text counts as italic too.
  const bool italic = label && (static_cast<uint32_t>(label->fontStyle) &
                                static_cast<uint32_t>(engine::FontStyles::Italic)) != 0;
  if (label && !italic && settings && settings->showEmojis) ShowEmojis();
}

void HighlightText::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  // All three references are found anew at the first frame, so neither templates nor saves carry
  // them.
  engine::Field(v, "text", text, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "canvas", canvas, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "cardParent", cardParent, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
