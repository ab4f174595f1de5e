// The rows of action buttons a character gets: which button goes where with which keys, making
// them again for another character, the run-on-its-own labels and the energy character's
// reorganise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backpack/CR8Manager.h"
#include "combat/ActionButtonManager.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "progression/Character.h"
#include "progression/Player.h"
#include "progression/ReplacementText.h"
#include "progression/SimpleHoverText.h"
#include "tests/support/CombatWorld.h"
#include "tests/support/InlineTemplate.h"

namespace {

using combat_test::CombatWorld;
using game::ActionButtonManager;
using Type = ActionButtonManager::Type;

/// A button as a player sees it: its object's name, the key of its label and of its hover text.
struct Shown {
  // Label and hover are text keys, not displayed words, so the expectations do not depend on a
  // language.
  std::string name, label, hover;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "{" << s.name << ", " << s.label << ", " << s.hover << "}";
}

// A whole combat scene built as a local object, not a gtest fixture, so a test can make a fresh
// one for each row of its table. The base class is constructed first, so its engine exists when
// the rows below are created.
struct ButtonWorld : CombatWorld {
  ActionButtonManager* manager = nullptr;
  game::CR8Manager* circuit = nullptr;
  game::Player* player = nullptr;
  engine::GameObject* battleRow = engine::GameObject::Create("Battle Row");
  engine::GameObject* outRow = engine::GameObject::Create("Out Row");

  ButtonWorld() {
    AddPlayer(20);
    player = engine::World::FindObjectOfType<game::Player>();
    circuit = director->gameObject()->AddComponent<game::CR8Manager>();
    // The rows are given both to the director and, further down, to the manager, which fills them.
    // They start hidden, so a later active row must have been switched on by the code under test.
    director->battleActionButtons = battleRow;
    director->outOfBattleButtons = outRow;
    battleRow->SetActive(false);
    outRow->SetActive(false);
    manager = director->gameObject()->AddComponent<ActionButtonManager>();
    // A minimal button: the key, hover and click components sit on the root, the visible Label on
    // a child. It has no animator.
    manager->actionButtonPrefab = testing_support::MakeTemplate(
        "test/ActionButton.json",
        {{"name", "ActionButton"},
         {"components",
          {{{"type", "Button"}}, {{"type", "ReplacementText"}}, {{"type", "SimpleHoverText"}}}},
         {"children", {{{"name", "Text"}, {"components", {{{"type", "Label"}}}}}}}});
    manager->combatButtonsParent = battleRow;
    manager->outOfCombatButtonsParent = outRow;
    engine.Step(1);
  }
  // Sets the character on the player; it does not make buttons, so a test calls it before Create.
  void Choose(game::CharacterName name) {
    auto character = std::make_shared<game::Character>();
    character->characterName = name;
    player->chosenCharacter = character;
  }
  /// Makes the buttons and lets the destruction and the physics step pass.
  void Create(std::vector<Type> types) {
    manager->StartRoutine(manager->CreateButtons(std::move(types)));
    engine.Step(2);
  }
  // Reads the children in order, so position in the row is compared too. The hover text is
  // searched for with inactive objects included, as the rows are hidden unless a test shows them.
  // An empty hover list reads as "".
  static std::vector<Shown> Row(engine::GameObject* row) {
    std::vector<Shown> out;
    for (engine::Transform* child : row->transform()->children()) {
      engine::GameObject* g = child->gameObject();
      const auto& hovers = g->GetComponentInChildren<game::SimpleHoverText>(true)->textToDisplay;
      out.push_back({g->name(), g->GetComponent<game::ReplacementText>()->key,
                     hovers.empty() ? "" : hovers.front()});
    }
    return out;
  }
  // The text on screen, as opposed to the key that Row reports. The index must be that of an
  // existing child.
  static std::string LabelOf(engine::GameObject* row, size_t i) {
    return row->transform()
        ->children()[i]
        ->gameObject()
        ->GetComponentInChildren<engine::Label>()
        ->text;
  }
  // Invokes the click event itself, so it works on a hidden row too.
  static void Press(engine::GameObject* row, size_t i) {
    row->transform()->children()[i]->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST(ActionButtons, EachKindGoesToItsRowInListOrderWithItsLabelAndHoverKeys) {
  struct Case {
    const char* name;
    std::vector<Type> types;
    std::vector<Shown> battle, outOfBattle;
  };
  // RunForever makes a button in both rows, with a hover text in the out-of-battle one alone, so
  // five kinds give six buttons. The unknown kind 9 is passed over and the Test button after it is
  // still made.
  const Case cases[] = {
      {"scratch listed first comes first",
       {Type::Scratch, Type::Reorganize},
       {{"Scratch", "b6", "bd1"}, {"Reorganize", "b5", "bd2"}},
       {}},
      {"the energy character's five",
       {Type::Reorganize, Type::Scratch, Type::Test, Type::RunOnce, Type::RunForever},
       {{"Reorganize", "b5", "bd2"},
        {"Scratch", "b6", "bd1"},
        {"RunOnce", "b11", "bd4"},
        {"RunForever", "b13", ""}},
       {{"Test", "b10", "bd3"}, {"RunForever", "b13", "bd5"}}},
      {"a kind outside the table makes nothing",
       {static_cast<Type>(9), Type::Test},
       {},
       {{"Test", "b10", "bd3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonWorld w;
    w.Create(c.types);
    EXPECT_EQ(ButtonWorld::Row(w.battleRow), c.battle);
    EXPECT_EQ(ButtonWorld::Row(w.outRow), c.outOfBattle);
  }
}

TEST(ActionButtons, ChoosingAgainLeavesOnlyTheNewButtonsOnceTheOldAreGone) {
  ButtonWorld w;
  w.Create({Type::Reorganize, Type::Scratch, Type::RunForever});
  const engine::Ref<engine::GameObject> old = w.battleRow->transform()->children()[0]->gameObject();
  // Started without the Create helper, whose two frames would hide the state in between. The old
  // buttons read as gone at once, the row is empty after one frame, and the new button appears
  // after the second.
  w.manager->StartRoutine(w.manager->CreateButtons({Type::Scratch}));
  EXPECT_FALSE(old) << "marked for destruction at once";
  w.engine.Step(1);
  EXPECT_TRUE(ButtonWorld::Row(w.battleRow).empty()) << "the old ones are gone, the new not made";
  w.engine.Step(1);
  EXPECT_EQ(ButtonWorld::Row(w.battleRow), (std::vector<Shown>{{"Scratch", "b6", "bd1"}}));
  EXPECT_TRUE(ButtonWorld::Row(w.outRow).empty());
}

TEST(ActionButtons, RunOnItsOwnSwitchesBothLabelsAndEveryKeyLabelIsRefreshed) {
  ButtonWorld w;
  w.Create({Type::RunForever});
  // A label the manager did not make, with text that differs from its key. Its change to "gm15"
  // shows that the refresh reaches other keyed labels as well.
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->AddComponent<game::ReplacementText>()->key = "gm15";
  auto* otherLabel = other->AddComponent<engine::Label>();
  otherLabel->text = "stale";
  // Set directly and not by a press, so the labels are brought up to date by the enabling calls
  // that follow.
  w.circuit->setToRunForever = true;
  w.manager->EnableOutOfBattleButtons();
  EXPECT_TRUE(w.outRow->activeSelf());
  w.manager->EnableBattleButtons();
  EXPECT_TRUE(w.battleRow->activeSelf()) << "both shown: without animators no row plays out";
  EXPECT_EQ(ButtonWorld::LabelOf(w.battleRow, 0), "b12");
  EXPECT_EQ(ButtonWorld::LabelOf(w.outRow, 0), "b12");
  EXPECT_EQ(otherLabel->text, "gm15");

  // Both buttons share the one flag on the circuit: a press on either row flips it, and both
  // labels must follow, from b12 to b13 and back.
  ButtonWorld::Press(w.outRow, 0);
  EXPECT_FALSE(w.circuit->setToRunForever);
  EXPECT_EQ(ButtonWorld::Row(w.battleRow).front().label, "b13");
  EXPECT_EQ(ButtonWorld::LabelOf(w.battleRow, 0), "b13");
  EXPECT_EQ(ButtonWorld::LabelOf(w.outRow, 0), "b13");
  ButtonWorld::Press(w.battleRow, 0);
  EXPECT_TRUE(w.circuit->setToRunForever);
  EXPECT_EQ(ButtonWorld::LabelOf(w.outRow, 0), "b12");
}

TEST(ActionButtons, TheEnergyCharactersReorganiseGivesUpItsTurnEvenWhenRefused) {
  // The second character is the control: the same refused press must leave the flag unset.
  for (game::CharacterName who : {game::CharacterName::CR8, game::CharacterName::Purse}) {
    ButtonWorld w;
    w.Choose(who);
    w.Create({Type::Reorganize});
    ButtonWorld::Press(w.battleRow, 0);  // out of battle: the run director refuses it
    EXPECT_EQ(w.circuit->skippedTurnToReorg, who == game::CharacterName::CR8);
  }
}

}  // namespace
