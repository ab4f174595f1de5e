// A small world for card tests: the engine over the shipped content, a text table that names the
// key it was asked for, and a card made from the shipped card template.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/IL12N.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"

namespace cardtest {

/// Answers every key: a text set in `texts`, else "<key>" so a test sees which key was chosen.
/// Only the keys in `texts` exist.
class KeyTexts : public game::IL12N {
 public:
  std::map<std::string, std::string> texts;
  std::string GetText(const std::string& key) override {
    auto it = texts.find(key);
    return it == texts.end() ? "<" + key + ">" : it->second;
  }
  bool ExistKey(const std::string& key) override { return texts.count(key) != 0; }
};

/// The live group objects below the card's area, top to bottom, by their first line.
inline std::vector<std::string> FirstLines(game::Card* card) {
  std::vector<std::string> out;
  for (engine::Transform* t : card->cardPropertiesParent->children()) {
    if (t->gameObject()->IsDestroyed()) continue;
    auto labels = t->gameObject()->GetComponentsInChildren<engine::Label>(true);
    out.push_back(labels.size() > 1 ? labels[1]->text : "");
  }
  return out;
}

struct CardWorld {
  engine::Engine engine;
  engine::ServiceCore core;
  KeyTexts* texts = core.Bind<game::IL12N>(std::make_unique<KeyTexts>());
  game::LanguageManager* language =
      engine::GameObject::Create("Texts")->AddComponent<game::LanguageManager>();

  game::Card* MakeCard() {
    auto source = engine::AssetDatabase::Load<engine::Template>("templates/cards/Card.json");
    EXPECT_TRUE(source);
    if (!source) return nullptr;
    return engine::Instantiate(*source)->GetComponent<game::Card>();
  }
};

}  // namespace cardtest
