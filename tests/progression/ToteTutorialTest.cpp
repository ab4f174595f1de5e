// The carving character's guided battles: each turn start deals the battle's own carvings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backpack/Carving.h"
#include "backpack/Tote.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "progression/TutorialManager.h"

namespace {

using Step = game::TutorialManager::TutorialSequence;

// Builds a minimal carving in code: an item of type Carving with the movement, sprite and collider
// components beside it. Any template error is reported as a test failure, so a bad template is not
// mistaken for a wrong deal.
std::shared_ptr<engine::Template> CarvingTemplate(const std::string& name) {
  nlohmann::json root = {{"name", name},
                         {"tag", "Item"},
                         {"components",
                          {{{"type", "Item2"}, {"fields", {{"itemType", {"Carving"}}}}},
                           {{"type", "ItemMovement"}},
                           {{"type", "Carving"}},
                           {{"type", "SpriteRenderer"}},
                           {{"type", "BoxCollider2D"}}}}};
  std::vector<std::string> errors;
  auto t = engine::Template::Create("test/" + name + ".json", root, errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  return t;
}

TEST(ToteTutorial, EachGuidedBattleDealsItsOwnCarvingsUndrawn) {
  struct Case {
    Step step;
    std::vector<std::string> dealt;
  };
  // The digit in each name is the template's index in toteTutorialItems. Battle 3 deals entries 0,
  // 2 and 3, and battle 1 deals entry 0 three times. Names are listed in sorted order, since only
  // the dealt ones are sorted before the comparison.
  const std::vector<Case> cases = {
      {Step::toteBattle1, {"Carving0", "Carving0", "Carving0"}},
      {Step::toteBattle2, {"Carving1"}},
      {Step::toteBattle3, {"Carving0", "Carving2", "Carving3"}},
      {Step::toteBattle4, {"Carving0", "Carving2", "Carving4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    engine::Engine e;
    engine::GameObject* itemParent = engine::GameObject::Create("Items");
    itemParent->SetTag("ItemParent");
    auto* tote = engine::GameObject::Create("Tote")->AddComponent<game::Tote>();
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
    for (int i = 0; i < 5; ++i)
      tutorial->toteTutorialItems.push_back(CarvingTemplate("Carving" + std::to_string(i)));
    // A carving from before the battle goes.
    tote->AddCarvingToDeck(tutorial->toteTutorialItems[4]);
    // Watches the old carving by reference, which turns false when the object is destroyed.
    const engine::Ref<engine::GameObject> old = tote->undrawnCarvings[0];
    e.Step(1);
    // The step has to be set before the turn starts, because it decides which carvings are dealt.
    tutorial->tutorialSequence = c.step;
    tutorial->TutorialTurnStart();
    e.Step(3);
    EXPECT_FALSE(old);
    std::vector<std::string> names;
    for (const auto& card : tote->undrawnCarvings) names.push_back(card->name());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    // Instantiated objects carry their template's name with this ending.
    for (const auto& n : c.dealt) expected.push_back(n + "(Clone)");
    EXPECT_EQ(names, expected);
    // Dealing only fills the undrawn pile; drawing into the hand is a separate matter.
    EXPECT_EQ(tote->GetCarvingsInHand(), 0);
  }
}

}  // namespace
