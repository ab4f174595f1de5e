/*
 * Turns a list of text keys into a lookup from lower-cased words to explanations, and shows one
 * explanation at a time on a small card. The first live component becomes the shared instance, and
 * on its first frame it fills the lookup if a language is loaded. CreateCard depends on that
 * lookup: until SetUpDescriptions has run, it finds no word and only removes the old card.
 */
#include "presentation/CardManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/data/TextKeyField.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"

namespace game {

namespace {
CardManager* instance = nullptr;
}  // namespace

PD_REGISTER_COMPONENT(CardManager) {
  // Registered under its name, so the rebuild can also be called through the type registry.
  engine::TypeRegistry::Method<CardManager>("SetUpDescriptions", &CardManager::SetUpDescriptions);
}

CardManager* CardManager::main() { return instance; }

void CardManager::OnCreate() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void CardManager::OnDestroy() {
  // A rejected duplicate is destroyed too, and must not clear the pointer to the instance that
  // stays.
  if (instance == this) instance = nullptr;
}

void CardManager::OnFirstFrame() {
  if (LanguageManager* texts = LanguageManager::main(); texts && texts->loadedLanguage)
    SetUpDescriptions();
}

void CardManager::SetUpDescriptions() {
  // Without this, emplace would keep the explanations of the language loaded before.
  stringsDict.clear();
  for (const std::string& key : strings)
    stringsDict.emplace(engine::ToLower(LanguageManager::TextOf(key)),
                        LanguageManager::TextOf(key + "d"));
}

void CardManager::CreateCard(const std::string& text, engine::GameObject* callingObject) {
  // Runs before the lookup, so an unknown word still removes the card on show.
  DeleteCard();
  auto it = stringsDict.find(engine::ToLower(text));
  if (it == stringsDict.end() || !simpleCardPrefab) return;
  engine::GameObject* card =
      engine::Instantiate(*simpleCardPrefab, engine::Vec3{0, 0, 0}, 0.0f, transform());
  currentCard = card;
  if (Card* c = card ? card->GetComponentInChildren<Card>(true) : nullptr)
    c->GetDescriptionsSimple({it->second}, callingObject, true);
}

void CardManager::DeleteCard() {
  savedText = "";
  if (engine::GameObject* card = currentCard.Get()) engine::Destroy(card);
  currentCard = nullptr;
}

// Text keys the content gives it (each keyword's description is its key with "d" added);
// --check-content looks each one up in the text table.
const engine::TextKeyField kKeywordTextKeys{"CardManager", "strings/*"};

void CardManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "strings", strings);
  engine::Field(v, "simpleCardPrefab", simpleCardPrefab);
  engine::Field(v, "currentCard", currentCard, engine::kNoTemplate | engine::kNoSave);
  engine::Field(v, "savedText", savedText, engine::kNoTemplate | engine::kNoSave);
}

}  // namespace game
