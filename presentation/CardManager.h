// The keyword glossary: each glossary word with its explanation, shown on a small card.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Template;
}  // namespace engine

namespace game {

/// One per scene (a second one destroys its own object at creation; it is not kept across scene
/// loads). Builds the dictionary from the text keys in `strings` once a language is loaded, and
/// can show a word's explanation on a small card. Nothing in the game detects a hover over a
/// word yet, so the small card is only shown when code asks for it.
class CardManager : public engine::Component {
 public:
  /// The live glossary, or null.
  static CardManager* main();

  /// Rebuilds `stringsDict`: the text of every key of `strings`, lower-cased, to the text of the
  /// key followed by "d". A word already present keeps its first explanation.
  void SetUpDescriptions();
  /// Replaces the small card by one for `text` (any case) when the glossary knows the word; its
  /// card belongs to `callingObject`. Nothing is shown for an unknown word.
  void CreateCard(const std::string& text, engine::GameObject* callingObject);
  void DeleteCard();

  void Describe(engine::FieldVisitor& v) override;

  std::vector<std::string> strings;
  std::map<std::string, std::string> stringsDict;
  std::shared_ptr<engine::Template> simpleCardPrefab;
  engine::Ref<engine::GameObject> currentCard;
  std::string savedText;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
};

}  // namespace game
