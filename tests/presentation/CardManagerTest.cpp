// The keyword glossary: its dictionary, the small card of a word, and one glossary per scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/text/Label.h"
#include "presentation/CardManager.h"
#include "tests/presentation/CardFixture.h"

using game::CardManager;

namespace {

// The glossary takes each entry of strings as a key and finds its explanation under the same key
// plus "d", so "se1" leads to "se1d". "Poison" and "POISON" both become the dictionary key
// "poison", and the entry listed first keeps its explanation.
TEST(CardManager, WordsAreFoundInAnyCaseAndTheFirstExplanationStays) {
  cardtest::CardWorld w;
  w.texts->texts = {
      {"se1", "Poison"}, {"se1d", "Hurts each turn."}, {"dup", "POISON"}, {"dupd", "Second"}};
  auto* glossary = engine::GameObject::Create("Glossary")->AddComponent<CardManager>();
  glossary->strings = {"se1", "dup"};
  glossary->simpleCardPrefab =
      engine::AssetDatabase::Load<engine::Template>("templates/cards/Card.json");
  glossary->SetUpDescriptions();
  ASSERT_EQ(glossary->stringsDict.size(), 1u);
  EXPECT_EQ(glossary->stringsDict["poison"], "Hurts each turn.");

  glossary->CreateCard("PoIsOn", nullptr);
  ASSERT_TRUE(glossary->currentCard);
  bool shown = false;
  for (engine::Label* l : glossary->currentCard->GetComponentsInChildren<engine::Label>(true))
    shown = shown || l->text == "Hurts each turn.";
  EXPECT_TRUE(shown);
  // The raw pointer is taken now because currentCard is empty after the next call, while the test
  // still has to ask the old card whether it was destroyed.
  engine::GameObject* first = glossary->currentCard.Get();
  glossary->CreateCard("nothing", nullptr);
  // An unknown word still takes down the card on show, and nothing replaces it.
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_FALSE(glossary->currentCard);
}

// The check happens while the component is being added: no frame is stepped before the second
// object counts as destroyed, and main() still names the first.
TEST(CardManager, ASecondGlossaryDestroysItsOwnObject) {
  cardtest::CardWorld w;
  auto* first = engine::GameObject::Create("A")->AddComponent<CardManager>();
  auto* second = engine::GameObject::Create("B")->AddComponent<CardManager>();
  EXPECT_EQ(CardManager::main(), first);
  EXPECT_TRUE(second->gameObject()->IsDestroyed());
}

}  // namespace
