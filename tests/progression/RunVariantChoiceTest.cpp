// The run-variant choice screen: the description text of a variant (its modifier lines, the won
// and lock lines), the buttons it makes for the current character and the choice they write; and
// the character and costume selector's slides on fixed steps and its start of the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/IApp.h"
#include "app/IL12N.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "presentation/LanguageManager.h"
#include "progression/ButtonMark.h"
#include "progression/CostumeSelector.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/RunType.h"
#include "progression/RunTypeButton.h"
#include "progression/RunTypeSelector.h"
#include "run/Singleton.h"
#include "tests/support/FakeApp.h"

namespace {

using game::CharacterName;
using game::RunType;
using game::RunTypeSelector;
using Kind = RunType::RunProperty::Type;

// Stands in for the translation service with a fixed table, so expected strings can be written out
// in full in the tests.
class Texts final : public game::IL12N {
 public:
  // The modifier entries with /x are patterns: the value takes the place of /x, so "HP /x" with 20
  // is expected as "HP +20" and "Width /x" with 5 as "Width 5". Only "rt1" has a partner key
  // ending in d, which holds the long description. "rt2" and "rt3" have none, so their
  // descriptions go straight from the name to the modifiers.
  std::map<std::string, std::string> texts{
      {"rt1", "Rising"},   {"rt1d", "Grows."},   {"rt2", "Hearty"},     {"rt3", "Keeper"},
      {"rtd1", "No XP"},   {"rtd2", "Keep:"},    {"rtd4", "HP /x"},     {"rtd8", "Width /x"},
      {"rtd14", "Never:"}, {"rte1", "Won!"},     {"rte2", "Locked"},    {"rte2b", "Unlocked by"},
      {"sword", "Sword"},  {"shield", "Shield"}, {"weapon", "Weapons"}, {"armor", "Armour"}};
  std::string GetText(const std::string& key) override {
    auto it = texts.find(key);
    // An unknown key comes back unchanged, so a text missing from the table shows up as its raw
    // key in a failed comparison.
    return it == texts.end() ? key : it->second;
  }
  bool ExistKey(const std::string& key) override { return texts.count(key) != 0; }
};

// The name goes in through the path alone, and Won records completions by name(), so two variants
// used in the same test need different names.
std::shared_ptr<RunType> Variant(const std::string& name, const std::string& key) {
  auto v = std::make_shared<RunType>();
  v->SetPath("runtypes/" + name + ".json");
  v->runTypeLanguageKey = key;
  return v;
}

// The value can be left out for modifiers that carry a list of items or types instead of a number.
std::shared_ptr<RunType::RunProperty> Property(Kind type, int value = 0) {
  auto p = std::make_shared<RunType::RunProperty>();
  p->type = type;
  p->value = value;
  return p;
}

class RunVariantChoice : public ::testing::Test {
 protected:
  // Both services are bound before any component is created, so a component that looks one up
  // finds it.
  RunVariantChoice() : engine_(engine::EngineOptions{}) {
    core_.Bind<game::IL12N>(std::make_unique<Texts>());
    // The service core takes ownership of the fake. The pointer kept here is borrowed and lets the
    // tests read the recorded starts.
    app = core_.Bind<game::IApp>(std::make_unique<testing_support::FakeApp>());
    engine::GameObject::Create("Text")->AddComponent<game::LanguageManager>();
    settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
    progress =
        engine::GameObject::Create("Progress")->AddComponent<game::MetaProgressSaveManager>();
    // Wins count per character, so this choice decides which of the records added by Won apply
    // until a test changes it.
    settings->character = CharacterName::Purse;
  }

  // Builds an item template from nothing but a name. A failed build is reported with its first
  // error but does not stop the test, and the caller then receives null.
  std::shared_ptr<engine::Template> ItemTemplate(const std::string& name) {
    std::vector<std::string> errors;
    auto t = engine::Template::Create("templates/" + name + ".json", nlohmann::json{{"name", name}},
                                      errors);
    EXPECT_TRUE(t) << (errors.empty() ? "" : errors[0]);
    return t;
  }

  // Appends one completion record: variant name, character and whether iron man was on. Repeated
  // calls add further records, so call it before the code that reads the progress.
  void Won(const RunType& v, CharacterName who, bool ironMan) {
    progress->runsCompleted.push_back({v.name(), who, ironMan});
  }

  // Members are constructed in this order and destroyed in reverse, so the engine exists before
  // the services and outlives them. The three raw pointers below own nothing.
  engine::Engine engine_;
  engine::ServiceCore core_;
  testing_support::FakeApp* app = nullptr;
  game::Singleton* settings = nullptr;
  game::MetaProgressSaveManager* progress = nullptr;
};

TEST_F(RunVariantChoice, DescriptionTextsByModifierMarksAndRequirements) {
  auto rising = Variant("Rising", "rt1");
  auto hearty = Variant("Hearty", "rt2");
  // An iron man win satisfies a requirement too: in the locked case below Rising stays uncoloured
  // while Hearty, won only by Tote, turns red.
  Won(*rising, CharacterName::Purse, true);
  Won(*hearty, CharacterName::Tote, false);  // another character's win counts for nothing

  const std::string head = "<br><b><size=140%>Keeper<br></size></b>";
  const std::string risingHead = "<br><b><size=140%>Rising<br></size></b><br>Grows.<br>";
  struct Case {
    const char* name;
    std::shared_ptr<RunType> variant;
    // Both flags are handed straight to the text functions and need not agree with the recorded
    // progress. The records matter only for colouring single requirements.
    bool hasWon;
    bool isLocked;
    std::vector<std::shared_ptr<RunType>> required;
    std::string expected;
  };
  // Makes a new Keeper for each case, so no case sees the modifiers of another.
  auto keeper = [](std::vector<std::shared_ptr<RunType::RunProperty>> properties) {
    auto v = Variant("Keeper", "rt3");
    v->runProperties = std::move(properties);
    return v;
  };
  auto names = Property(Kind::mustKeep);
  // The "(Clone)" suffix is ignored when names are compared, so the first and third entries merge
  // into "2x Sword". The merged line keeps the place of the first one, ahead of Shield.
  names->assignedPrefabs = {ItemTemplate("Sword"), ItemTemplate("Shield"),
                            ItemTemplate("Sword(Clone)")};
  auto types = Property(Kind::cannotFindItemOfType);
  // Types are shown through their translated names, so Armor has to appear as "Armour", the text
  // of the key "armor".
  types->itemTypes = {game::Item2Types::ItemType::Weapon, game::Item2Types::ItemType::Armor};
  // Each modifier case adds one line below the same Keeper heading. A plus sign appears only for a
  // signed modifier above zero: 20 gives "+20", while 0 and -20 stay bare. noXP is given 7 to show
  // that a line without a placeholder drops its value.
  const Case cases[] = {
      {"name and long description", rising, false, false, {}, risingHead + "<br>"},
      {"won", rising, true, false, {}, risingHead + "<br><color=#DD9D40>Won!</color><br>"},
      {"+v of 20",
       keeper({Property(Kind::increaseHP, 20)}),
       false,
       false,
       {},
       head + "<br>HP +20<br><br>"},
      {"+v of 0 is bare",
       keeper({Property(Kind::increaseHP, 0)}),
       false,
       false,
       {},
       head + "<br>HP 0<br><br>"},
      {"+v of -20 is bare",
       keeper({Property(Kind::increaseHP, -20)}),
       false,
       false,
       {},
       head + "<br>HP -20<br><br>"},
      {"plain value has no plus",
       keeper({Property(Kind::limitBackpackWidth, 5)}),
       false,
       false,
       {},
       head + "<br>Width 5<br><br>"},
      {"a line without value",
       keeper({Property(Kind::noXP, 7)}),
       false,
       false,
       {},
       head + "<br>No XP<br><br>"},
      {"item names, a repeated one counted",
       keeper({names}),
       false,
       false,
       {},
       head + "<br>Keep:<br><size=80%>  •2x Sword</size><br><size=80%>  •Shield</size><br><br>"},
      {"item types",
       keeper({types}),
       false,
       false,
       {},
       head + "<br>Never:<br><size=80%>  •Weapons</size><br><size=80%>  •Armour</size><br><br>"},
      {"locked: the unwon requirement in red",
       keeper({}),
       false,
       true,
       {rising, hearty},
       head + "<br><br><color=#DD2222>Locked</color>" + "<br><size=80%> •Rising</size>" +
           "<color=#DD2222><br><size=80%> •Hearty</size></color><br>"},
      {"unlocked: requirements listed, none red",
       keeper({}),
       false,
       false,
       {rising},
       head + "<br><br>Unlocked by<br><size=80%> •Rising</size><br>"},
  };
  for (const Case& c : cases) {
    // Adds the case name to every failure inside the loop, since the strings alone are hard to
    // tell apart.
    SCOPED_TRACE(c.name);
    // No object tagged "RunTypeText" exists in this fixture, so SetText is judged by its return
    // value, which must equal that of GetText. The ChoiceScreen tests cover the text that reaches
    // a label.
    EXPECT_EQ(RunTypeSelector::SetText(c.variant, c.hasWon, c.isLocked, c.required), c.expected);
    EXPECT_EQ(RunTypeSelector::GetText(c.variant, c.hasWon, c.isLocked, c.required), c.expected);
  }
  // Without a variant the result is empty, even when the other arguments ask for won, locked and
  // requirement lines.
  EXPECT_EQ(RunTypeSelector::SetText(nullptr, true, true, {rising}), "");
}

// A screen with a container, a description box tagged "RunTypeText", a switch and a button
// template with its three marks.
class ChoiceScreen : public RunVariantChoice {
 protected:
  ChoiceScreen() {
    selector = engine::GameObject::Create("Screen")->AddComponent<RunTypeSelector>();
    selector->runTypeButtonParentTransform = engine::GameObject::Create("List")->transform();
    auto* box = engine::GameObject::Create("Box");
    // The selector is given no pointer to the description. The tag is what links the two, so it
    // must be set before a load or a choice writes text.
    box->SetTag("RunTypeText");
    description =
        engine::GameObject::Create("Text", box->transform())->AddComponent<engine::Label>();
    selector->ironManToggle = engine::GameObject::Create("Iron")->AddComponent<engine::Toggle>();
    std::vector<std::string> errors;
    // The refs in the fields name the child nodes listed further down, so a renamed child needs
    // its ref changed as well. The Label child shows the variant's name.
    nlohmann::json button = {{"name", "Button"},
                             {"components",
                              {{{"type", "RunTypeButton"},
                                {"fields",
                                 {{"hasWonImage", {{"ref", "Won"}}},
                                  {"hasWonIronManImage", {{"ref", "Iron"}}},
                                  {"isLockedImage", {{"ref", "Lock"}}}}}}}},
                             {"children",
                              {{{"name", "Label"}, {"components", {{{"type", "Label"}}}}},
                               {{"name", "Won"}},
                               {{"name", "Iron"}},
                               {{"name", "Lock"}}}}};
    selector->runTypePrefab = engine::Template::Create("templates/Button.json", button, errors);
    EXPECT_TRUE(selector->runTypePrefab) << (errors.empty() ? "" : errors[0]);
  }

  // Collects the live buttons in display order. A child already destroyed can still hang under its
  // parent, so it is skipped; otherwise a second load could count old buttons. The pointers are
  // good only until the next load.
  std::vector<game::RunTypeButton*> Buttons() {
    std::vector<game::RunTypeButton*> out;
    for (engine::Transform* child : selector->runTypeButtonParentTransform->children())
      if (!child->gameObject()->IsDestroyed())
        out.push_back(child->gameObject()->GetComponent<game::RunTypeButton>());
    return out;
  }
  // Reads the mark's own switch, whatever the state of its parents.
  static bool Shown(const engine::Ref<engine::GameObject>& mark) { return mark->activeSelf(); }

  RunTypeSelector* selector = nullptr;
  engine::Label* description = nullptr;
};

TEST_F(ChoiceScreen, ButtonsForTheCharacterWithTheirMarksAndTheChoiceTheyWrite) {
  auto rising = Variant("Rising", "rt1");
  auto hearty = Variant("Hearty", "rt2");
  // The three variants cover the ways to match Purse: Rising leaves the list empty and is open to
  // everyone, Hearty names only Tote and is left out, Keeper admits Any.
  hearty->validForCharacters = {CharacterName::Tote};
  auto keeper = Variant("Keeper", "rt3");
  keeper->validForCharacters = {CharacterName::Any};
  keeper->requiredToUnlock = {rising};
  selector->runTypes = {rising, hearty, keeper};
  Won(*rising, CharacterName::Purse, false);
  // Set before the load, because loading copies this setting into the toggle.
  settings->ironMan = true;

  selector->LoadRunTypes();
  EXPECT_TRUE(selector->ironManToggle->isOn());
  auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u) << "the variant of another character has no button";
  EXPECT_EQ(buttons[0]->runType, rising);
  EXPECT_EQ(buttons[1]->runType, keeper);
  // Loading writes the choice and the description immediately, before any engine step.
  EXPECT_EQ(settings->runType, rising) << "the first button is selected at once";
  EXPECT_EQ(description->text,
            "<br><b><size=140%>Rising<br></size></b><br>Grows.<br><br>"
            "<color=#DD9D40>Won!</color><br>");

  // The labels and marks are read after a step, unlike the choice and description checked above.
  engine_.Step(1);
  EXPECT_EQ(buttons[0]->gameObject()->GetComponentInChildren<engine::Label>()->text, "Rising");
  EXPECT_TRUE(Shown(buttons[0]->hasWonImage));
  // The win was recorded without iron man, so it earns only the plain mark.
  EXPECT_FALSE(Shown(buttons[0]->hasWonIronManImage));
  EXPECT_FALSE(Shown(buttons[1]->isLockedImage)) << "its requirement is won";

  // Keeper locks again for a character who has not won Rising; pressing it still chooses it.
  settings->character = CharacterName::CR8;
  selector->LoadRunTypes();
  engine_.Step(1);
  // The earlier pointers belong to the replaced buttons and must be fetched again.
  buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u) << "a second load replaces the buttons";
  EXPECT_TRUE(Shown(buttons[1]->isLockedImage));
  buttons[1]->SetRunType();
  EXPECT_EQ(settings->runType, keeper);
  EXPECT_NE(description->text.find("<color=#DD2222>Locked</color>"), std::string::npos);
  // Two generations of buttons have been made for Keeper by now, and the search must return the
  // current one.
  EXPECT_EQ(game::RunTypeButton::FindRunTypeButton(keeper.get()), buttons[1]);

  // The fixture connects no listener to the toggle, so the handler is called by hand after the
  // switch changes.
  selector->ironManToggle->SetIsOn(false);
  selector->IronManToggle();
  EXPECT_FALSE(settings->ironMan);
}

// Two strips of three panels (950 apart) and a costume panel per character with two costume
// buttons; the second character's first costume button carries no mark.
class Selector : public RunVariantChoice {
 protected:
  Selector() {
    selector = engine::GameObject::Create("Selector")->AddComponent<game::CostumeSelector>();
    selector->standardRun = Variant("Standard", "rt0");
    selector->characterScroller = Strip("Characters");
    selector->skinScroller = Strip("Skins");
    for (int c = 0; c < 3; ++c) {
      // Panels are found by child index, so both strips must be built before this loop.
      engine::Transform* panel = selector->skinScroller->transform()->GetChild(c);
      for (int s = 0; s < 2; ++s) {
        auto* button = engine::GameObject::Create("Costume", panel);
        button->AddComponent<engine::Image>();
        // Leaving out this one mark makes the first marked costume of character 1 differ from its
        // first child: index 1 instead of 0.
        if (c != 1 || s != 0) button->AddComponent<game::ButtonMark>();
      }
    }
    runTypePanel = engine::GameObject::Create("RunTypes");
    selector->runTypeMaster = runTypePanel;
    selector->OnChangeCharacter.AddListener([this](int32_t c) { changes.push_back(c); });
    // The step comes last so that the selector starts with its strips, panel and listener already
    // in place.
    engine_.Step(1);
  }

  // Each panel gets an image because the slide fades panels through the image's alpha.
  engine::RectTransform* Strip(const std::string& name) {
    auto* strip = engine::GameObject::Create(name)->AddComponent<engine::RectTransform>();
    for (int c = 0; c < 3; ++c) {
      auto* panel = engine::GameObject::Create("Panel", strip->transform());
      panel->AddComponent<engine::Image>();
    }
    return strip;
  }

  // The indices are the same numbers that a start reports as characterNumber and costumeNumber.
  engine::Transform* Costume(int character, int costume) {
    return selector->skinScroller->transform()->GetChild(character)->GetChild(costume);
  }

  game::CostumeSelector* selector = nullptr;
  engine::GameObject* runTypePanel = nullptr;
  std::vector<int32_t> changes;
};

TEST_F(Selector, ASlideTakesTenFixedStepsAndEndsOnTheFirstMarkedCostume) {
  // This is the highest index, not a count: three panels give 2.
  EXPECT_EQ(selector->maxCharacterNumber, 2);
  // A variant is chosen first so that its clearing by the character change can be seen.
  settings->runType = Variant("Rising", "rt1");
  selector->ChooseNextCharacter(1);
  EXPECT_EQ(settings->characterNumber, 1);
  EXPECT_EQ(settings->character, CharacterName::Tote);
  EXPECT_FALSE(settings->runType) << "the variant must be chosen again";
  EXPECT_EQ(changes, std::vector<int32_t>{1});
  EXPECT_TRUE(selector->isChanging);
  EXPECT_FALSE(selector->targetDestination);

  engine_.Step(4);  // five of the ten steps done: half way
  // One panel is 950 wide in ten steps, 95 each, so five steps give -475. Four engine steps are
  // enough to reach the fifth.
  EXPECT_FLOAT_EQ(selector->skinScroller->anchoredPosition().x, -475);
  EXPECT_FLOAT_EQ(selector->characterScroller->anchoredPosition().x, -475);
  auto* leaving = selector->characterScroller->transform()->GetChild(0)->gameObject();
  auto* arriving = selector->characterScroller->transform()->GetChild(1)->gameObject();
  EXPECT_FLOAT_EQ(leaving->GetComponent<engine::Image>()->color.a, 0) << "gone after half";
  // The arriving panel fades in over the whole slide, 5 of 10 steps giving 0.5, while the leaving
  // one is already at 0 by then.
  EXPECT_FLOAT_EQ(arriving->GetComponent<engine::Image>()->color.a, 0.5f);

  // A second change mid-slide only hides the run-variant panel; a start is ignored.
  runTypePanel->SetActive(true);
  selector->ChooseNextCharacter(2);
  selector->StartGame();
  EXPECT_FALSE(runTypePanel->activeSelf());
  EXPECT_EQ(selector->characterNumber, 1);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_TRUE(app->starts.empty());

  // Five steps remain, and the sixth leaves room for the finishing work: hiding the other panels
  // and picking the costume.
  engine_.Step(6);
  EXPECT_FALSE(selector->isChanging);
  EXPECT_FLOAT_EQ(selector->skinScroller->anchoredPosition().x, -950);
  EXPECT_FALSE(leaving->activeSelf()) << "other character panels are hidden";
  EXPECT_TRUE(arriving->activeSelf());
  EXPECT_EQ(selector->targetDestination.Get(), Costume(1, 1)) << "the first marked costume";

  selector->StartGame();
  ASSERT_EQ(app->starts.size(), 1u);
  // The character change cleared the chosen variant, so the start falls back to the standard run.
  EXPECT_EQ(app->starts[0].runType, selector->standardRun);
  EXPECT_EQ(app->starts[0].characterNumber, 1);
  EXPECT_EQ(app->starts[0].costumeNumber, 1);

  // A costume chosen by hand is the one that starts.
  selector->SelectCostume(Costume(1, 0));
  selector->StartGame();
  ASSERT_EQ(app->starts.size(), 2u);
  EXPECT_EQ(app->starts[1].costumeNumber, 0);
}

TEST_F(Selector, SetupSlidesToTheCharacterAndAStartWaitsForTheCostume) {
  selector->Setup(2, 0);
  EXPECT_FALSE(runTypePanel->activeSelf());
  EXPECT_TRUE(selector->isChanging);
  selector->StartGame();
  EXPECT_TRUE(app->starts.empty()) << "mid-slide the start is ignored";
  // Moving two panels takes no longer than moving one: eleven steps again finish the slide.
  engine_.Step(11);
  selector->StartGame();
  ASSERT_EQ(app->starts.size(), 1u);
  EXPECT_EQ(app->starts[0].characterNumber, 2);
  EXPECT_EQ(app->starts[0].costumeNumber, 0);
  EXPECT_EQ(settings->character, CharacterName::CR8);
}

}  // namespace
