// The random-event panel and its options: one number per option for its label, story and NPC
// lines, the remembered subset, weighted draws, the gold and key branches, and the panel's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ADEvent.h"
#include "dungeon/EventButton.h"
#include "dungeon/EventGrantStandIn.h"
#include "dungeon/EventNPC.h"
#include "dungeon/RandomEventMaster.h"
#include "dungeon/UIADEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/service/EventBus.h"
#include "engine/text/Label.h"
#include "engine/text/WorldLabel.h"
#include "framework/IUI.h"
#include "items/StackableItem.h"
#include "progression/TutorialManager.h"
#include "tests/dungeon/RoomEventWorld.h"

namespace {

using game::EventButton;
using game::RandomEventMaster;
using nlohmann::json;
using room_test::Outcome;
using room_test::PanelChild;
using Prop = game::DungeonEvent::EventProperty::Type;
using Type = game::DungeonEvent::DungeonEventType;

// Builds small event panels from JSON, presses their options and checks what the player sees, pays
// and gains. Most of the options used raise maximum health by 5, so the change since the panel
// opened tells how often an outcome was applied. The usual path is to open a panel through its
// room event, press an option, let a few frames pass while the outcome is drawn and shown, and
// then end the event. The room event outlives its panels and keeps the remembered subset of
// options, which lets a test open the same room twice.
json Action(const char* action, int value = 0) { return {{"action", action}, {"value", value}}; }

// An option with one outcome that raises the maximum health by 5.
json HardierOption(json extra = json::object()) {
  // The outcome goes in first and the extra fields are merged over it, so an extra field with the
  // same key replaces the whole value instead of adding to it.
  json fields = {
      {"possibleOutcomes", json::array({Outcome(json::array({Action("gainMaxHP", 5)}))})}};
  fields.update(extra);
  return fields;
}

class EventPanel : public room_test::RoomEventWorld {
 protected:
  // A room event without a figure opens the panel built from `children`, as a room does.
  RandomEventMaster* Open(const std::vector<PanelChild>& children, int maxButtons = -1,
                          const std::string& key = "wand") {
    // Created once per test and then reused: what the event remembers has to survive the panel, or
    // the reload test would start afresh.
    if (!event) {
      event = engine::GameObject::Create("Event")->AddComponent<game::DungeonEvent>();
      event->dungeonEventType = Type::EventNoNPC;
    }
    // The counter gives each panel a template path of its own, test/Panel1.json, then
    // test/Panel2.json, so a second opening does not share a path with the first.
    event->itemsToSpawn = {
        room_test::MakeTemplate("test/Panel" + std::to_string(++panels) + ".json",
                                room_test::PanelJson(key, children, maxButtons))};
    event->Play();
    e.Step(1);
    // The baseline is taken on every opening, so tests compare gains and not absolute health.
    maxHealth = status->maxHealth;
    // Returns whichever panel the search finds, so destroy the old panel and step a frame before
    // opening another. Null means that no panel opened.
    return engine::World::FindObjectOfType<RandomEventMaster>();
  }
  // The options of the open panels by object name, hidden ones too (the column goes when an
  // outcome is shown).
  static EventButton* Option(const std::string& name) {
    // The true also takes in inactive objects; without it an option could not be read once its
    // column is hidden. An unknown name gives null, which Press does not check for.
    for (EventButton* option : engine::World::FindObjectsOfType<EventButton>(true))
      if (option->gameObject()->name() == name) return option;
    return nullptr;
  }
  // The option itself must be showing, since the search by name does not find hidden objects and
  // its result is used unchecked. Only the label below it may be inactive.
  static std::string LabelOf(const std::string& name) {
    return engine::World::Find(name)->GetComponentInChildren<engine::Label>(true)->text;
  }
  // Presses the option and lets its routine draw and show the outcome.
  void Press(const std::string& name) {
    Option(name)->ButtonPress();
    e.Step(3);
  }

  game::DungeonEvent* event = nullptr;
  int panels = 0;
  // The player's maximum health when the last panel opened.
  int maxHealth = 0;
};

TEST_F(EventPanel, EachOptionIsNumberedOnceForItsLabelItsStoryAndItsNpcLines) {
  // Pictures before and between the options: the options are still the event's first and second.
  auto* npcFigure = engine::GameObject::Create("Npc");
  auto* npc = npcFigure->AddComponent<game::EventNPC>();
  npc->eventPrefab = room_test::Load("templates/events/Wanderer.json");  // its greetings
  auto* bubble = engine::GameObject::Create("Bubble", npcFigure->transform());
  npc->conversationText =
      engine::GameObject::Create("Text", bubble->transform())->AddComponent<engine::WorldLabel>();
  RandomEventMaster* panel = Open({{"Picture", nullptr},
                                   {"First", HardierOption()},
                                   {"Rule", nullptr},
                                   {"Second", HardierOption()}});
  ASSERT_TRUE(panel);
  // The event opened without a figure, so the panel is given one here, before the press, for the
  // outcome to have someone to speak it.
  panel->npc = npc;
  EXPECT_TRUE(gm->viewingEvent);
  EXPECT_EQ(panel->dungeonEvent.Get(), event);
  EXPECT_EQ(panel->eventName->text, "A Weary Wanderer");
  // Finding the text at position 0 means the story starts with it; whatever follows is left open.
  EXPECT_EQ(panel->story().line().rfind("A traveller sits by a dying fire.", 0), 0u);
  EXPECT_EQ(LabelOf("First"), "Share your gold");
  EXPECT_EQ(LabelOf("Second"), "Share a meal");
  // Only options are counted: First is the second child and Second the fourth, yet they get the
  // numbers 1 and 2.
  EXPECT_EQ(Option("First")->optionNumber, 1);
  EXPECT_EQ(Option("Second")->optionNumber, 2);

  Press("First");
  EXPECT_EQ(panel->chosenButton.Get(), Option("First"));
  EXPECT_EQ(panel->story().line(), "The wanderer blesses you. You feel hardier. (+5 max HP)")
      << "the story of the option labelled first";
  EXPECT_TRUE(panel->doneButton->activeSelf());
  EXPECT_EQ(LabelOf("Done"), "Done");
  panel->EndEvent();
  // The NPC's ten candidates: the first option's own line, then the event's fallback for the rest.
  const auto& lines = Option("First")->ChosenOutcome()->npcConversationText;
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Bless you, friend.");
  // One line of its own and nine fallbacks fill the ten places.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "The wanderer nods."), 9);
  // Either text may be the one spoken, so both are accepted.
  EXPECT_TRUE(npc->line().line() == "Bless you, friend." ||
              npc->line().line() == "The wanderer nods.");
}

TEST_F(EventPanel, AGoldOptionSaysItsPriceAndAnOptionForAnotherCharacterHidesButKeepsItsNumber) {
  RandomEventMaster* panel =
      Open({{"Gold", HardierOption({{"requiredGold", 12}})},
            {"Other", HardierOption({{"validForCharacters", json::array({"Tote"})}})},
            {"Third", HardierOption()}});
  ASSERT_TRUE(panel);
  EXPECT_EQ(LabelOf("Gold"), "<color=\"yellow\">[Pay 12 gold]</color> Share your gold");
  EXPECT_FALSE(engine::World::Find("Other")) << "hidden from this character";
  // Other is hidden but still holds number 2, so Third shows the third text. Numbering only the
  // visible options would give it "Share a meal".
  EXPECT_EQ(LabelOf("Third"), "Ask about his pack");
}

TEST_F(EventPanel, TheDrawnSubsetIsRememberedAndShownAgainAfterAReload) {
  const std::vector<PanelChild> children = {{"A", HardierOption()},
                                            {"B", HardierOption()},
                                            {"C", HardierOption()},
                                            {"D", HardierOption()},
                                            {"Always1", HardierOption({{"alwaysOn", true}})},
                                            {"Always2", HardierOption({{"alwaysOn", true}})}};
  engine::Random::InitState(7);
  // Two are drawn from A to D, and the two marked as always on come on top, which makes four
  // shown.
  RandomEventMaster* panel = Open(children, 2);
  ASSERT_TRUE(panel);
  const auto shown = [] {
    std::vector<std::string> names;
    for (const char* n : {"A", "B", "C", "D", "Always1", "Always2"})
      if (engine::World::Find(n)) names.push_back(n);
    return names;
  };
  const std::vector<std::string> first = shown();
  EXPECT_EQ(first.size(), 4u);
  EXPECT_TRUE(std::find(first.begin(), first.end(), "Always1") != first.end());
  const auto* seed = event->GetEventProperty(Prop::randomSeed);
  ASSERT_TRUE(seed);
  ASSERT_EQ(seed->values.size(), 2u);
  // The first draw is out of the four candidates and the second out of the three left. The options
  // that are always on take no part, or the first limit would be six.
  EXPECT_LT(seed->values[0], 4);
  EXPECT_LT(seed->values[1], 3);

  // The room is visited again with other draws coming: the same options show.
  engine::Destroy(panel->gameObject());
  e.Step(1);
  // A different seed, so that a fresh draw would be unlikely to match; the same options have to
  // come from the stored values.
  engine::Random::InitState(99);
  ASSERT_TRUE(Open(children, 2));
  EXPECT_EQ(shown(), first);

  // The panel is looked up again because the earlier pointer refers to the one already destroyed.
  engine::Destroy(engine::World::FindObjectOfType<RandomEventMaster>()->gameObject());
  e.Step(1);
  // Without this the two stored values would be used again and the new limit of nine would have no
  // effect.
  event->RemoveEventProperty(Prop::randomSeed);
  ASSERT_TRUE(Open(children, 9));
  EXPECT_EQ(shown().size(), 6u) << "more draws than candidates show every option";
  // Nine draws are asked for but only four candidates exist, so four values are stored.
  EXPECT_EQ(event->GetEventProperty(Prop::randomSeed)->values.size(), 4u);
}

TEST_F(EventPanel, TheDeveloperModeCanShowEveryOptionAndDrawsNoSubsetThen) {
  using PlayType = game::TutorialManager::PlayType;
  const std::vector<PanelChild> children = {
      {"A", HardierOption()},
      {"B", HardierOption()},
      {"C", HardierOption()},
      {"Other", HardierOption({{"validForCharacters", json::array({"Tote"})}})}};
  struct Case {
    const char* name;
    PlayType playType;
    bool showAll;
    size_t shown;
  } cases[] = {{"testing, every option", PlayType::testing, true, 3},
               {"testing without the switch", PlayType::testing, false, 1},
               {"the switch outside testing", PlayType::release, true, 1}};
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tutorial->playType = c.playType;
    tutorial->showAllEventOptions = c.showAll;
    // The event does not exist in the first round. Later its stored subset must go, or it would
    // hide whether this round drew one.
    if (event) event->RemoveEventProperty(Prop::randomSeed);
    RandomEventMaster* panel = Open(children, 1);
    ASSERT_TRUE(panel);
    size_t shown = 0;
    for (const char* n : {"A", "B", "C"}) shown += engine::World::Find(n) ? 1 : 0;
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(engine::World::Find("Other")) << "still hidden from this character";
    // True for the last two rows, where one option of three is drawn, and false for the first,
    // where all three show and nothing is drawn.
    EXPECT_EQ(event->GetEventProperty(Prop::randomSeed) != nullptr,
              !c.showAll || c.playType != PlayType::testing)
        << "a subset is remembered only when one is drawn";
    engine::Destroy(panel->gameObject());
    e.Step(1);
  }
}

TEST_F(EventPanel, WeightsDrawInProportionAndAWeightOfZeroNever) {
  auto* option = engine::GameObject::Create("Option")->AddComponent<EventButton>();
  // The option stands alone without a panel, as drawing needs only the weights.
  option->possibleOutcomes.resize(3);
  option->possibleOutcomes[0].probability = 50;
  option->possibleOutcomes[1].probability = 0;
  option->possibleOutcomes[2].probability = 50;
  int counts[3] = {0, 0, 0};
  engine::Random::InitState(3);
  for (int i = 0; i < 4000; ++i) {
    ASSERT_TRUE(option->DrawOutcome());
    // The chosen number counts from 1, the array from 0.
    ++counts[option->chosenOutComeNumber - 1];
  }
  EXPECT_EQ(counts[1], 0);
  // Each weight is 50 out of 100, so 2000 of 4000 draws are expected. The standard deviation is
  // about 32, which puts the margin of 150 at more than four times that.
  EXPECT_NEAR(counts[0], 2000, 150);
  EXPECT_NEAR(counts[2], 2000, 150);
  option->possibleOutcomes[0].probability = 0;
  option->possibleOutcomes[2].probability = 0;
  // With a total weight of zero nothing can be drawn, and the choice left by the 4000 earlier
  // draws must be cleared as well.
  EXPECT_FALSE(option->DrawOutcome());
  EXPECT_EQ(option->ChosenOutcome(), nullptr);
}

TEST_F(EventPanel, TooLittleGoldOffersTheAdUpToTwentyAndSaysSoAbove) {
  RandomEventMaster* panel =
      Open({{"Fifteen", HardierOption({{"requiredGold", 15}})},
            {"TwentyFive", HardierOption({{"requiredGold", 25}})},
            {"Eight", HardierOption({{"requirement", "goldCost"}, {"requiredGold", 8}})}});
  ASSERT_TRUE(panel);
  GiveGold(10);
  // With 10 gold held this option is only 15 short, yet no ad is offered: the limit of twenty
  // applies to the price and not to the shortfall.
  Press("TwentyFive");
  EXPECT_FALSE(WindowOpen("UIADAddCoin"));
  EXPECT_TRUE(WindowOpen("Prefabs/UI/UIPopup")) << "\"Not enough gold\"";
  EXPECT_FALSE(Option("TwentyFive")->played);
  Press("Fifteen");
  EXPECT_TRUE(WindowOpen("UIADAddCoin"));
  // Opening the ad window must not count as playing the option; the price is still unpaid.
  EXPECT_FALSE(Option("Fifteen")->played);
  // The ad's gold lands on the held gold.
  core.Get<game::IUI>()->GetUI<game::EventGrantStandIn>("UIADAddCoin")->Grant();
  e.Step(2);
  // The size of the grant is left open; the check is that the ten gold already held are not lost.
  EXPECT_GE(gm->GetCurrentGold(), 10);
  EXPECT_FALSE(WindowOpen("UIADAddCoin"));
}

TEST_F(EventPanel, AGoldCostOptionPaysExactlyWhatIsHeld) {
  ASSERT_TRUE(Open({{"Eight", HardierOption({{"requirement", "goldCost"}, {"requiredGold", 8}})}}));
  // Exactly the price: holding as much as is asked is enough, and 8 - 8 leaves 0.
  GiveGold(8);
  Press("Eight");
  EXPECT_TRUE(Option("Eight")->played);
  EXPECT_EQ(gm->GetCurrentGold(), 0);
  // The JSON names no item type, so the gold cost itself must have filled this in.
  EXPECT_EQ(Option("Eight")->requiredItemType,
            (std::vector<game::Item2::ItemType>{game::Item2::ItemType::Gold}));
}

TEST_F(EventPanel, AKeyOptionAsksForTheKeyHeldOrOffersTheUnlockWindow) {
  const json key =
      HardierOption({{"requirement", "itemSacrifice"}, {"requiredItemType", json::array({"Key"})}});
  ASSERT_TRUE(Open({{"Key", key}}));
  Press("Key");
  EXPECT_TRUE(WindowOpen("UIADUnlockDoor")) << "no key in the scene";
  // With no key to pick, the inventory must not be left waiting for a choice.
  EXPECT_NE(gm->inventoryPhase, game::GameManager::InventoryPhase::choose);
  auto* window = core.Get<game::IUI>()->GetUI<game::EventGrantStandIn>("UIADUnlockDoor");
  ASSERT_TRUE(window);
  window->Grant();
  e.Step(3);
  EXPECT_TRUE(Option("Key")->played) << "the unlock plays the option as if a key was given";

  MakeItem("Iron Key", game::Item2::Rarity::Common, true, {game::Item2::ItemType::Key});
  // Both marks from the unlock are taken back by hand, so that the same option can ask for its
  // cost a second time, now with a key in the scene.
  Option("Key")->played = false;
  Option("Key")->sacrificeAccepted = false;
  Option("Key")->PayCosts();
  // The game manager holds on to the option that is asking, and the inventory waits for the player
  // to choose.
  EXPECT_EQ(gm->eventButton.Get(), Option("Key"));
  EXPECT_EQ(gm->inventoryPhase, game::GameManager::InventoryPhase::choose);
}

TEST_F(EventPanel, TheDoneButtonAppliesTheOutcomeOnceAndThePanelGoes) {
  RandomEventMaster* panel = Open({{"First", HardierOption()}});
  ASSERT_TRUE(panel);
  Press("First");
  // Ended twice in a row, as a double press would do; a second application would show as 10 more
  // health instead of 5.
  panel->EndEvent();
  panel->EndEvent();
  EXPECT_EQ(status->maxHealth, maxHealth + 5) << "applied once";
  EXPECT_TRUE(panel->finished);
  EXPECT_FALSE(gm->viewingEvent);
  EXPECT_TRUE(event->IsFinished());
  // The panel stays for a while to play its closing animation, so it is looked for only after 30
  // frames.
  e.Step(30);
  EXPECT_FALSE(engine::World::FindObjectOfType<RandomEventMaster>()) << "gone after its Out";
}

TEST_F(EventPanel, AnOutcomeThatWasNeverDrawnIsNeverApplied) {
  // EndEvent2 on an option nobody pressed.
  RandomEventMaster* panel = Open({{"First", HardierOption()}});
  ASSERT_TRUE(panel);
  engine::Log::StartCapture();
  // Called directly, without a press before it. The log capture has to enclose this call, as the
  // message is the only sign of the refusal.
  panel->EndEvent2();
  const std::vector<std::string> log = engine::Log::StopCapture();
  EXPECT_EQ(status->maxHealth, maxHealth);
  EXPECT_FALSE(event->IsFinished());
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("no drawn outcome") != std::string::npos;
  }));
}

TEST_F(EventPanel, AnOptionWithoutADrawableOutcomeEndsCleanly) {
  // The only outcome has weight 0, so the draw fails, and the key has no texts to show. The done
  // button must still appear, or the player could not leave the panel.
  RandomEventMaster* panel = Open(
      {{"Empty",
        {{"possibleOutcomes", json::array({Outcome(json::array({Action("gainMaxHP", 5)}), 0)})}}}},
      -1, "nokey");
  ASSERT_TRUE(panel);
  Press("Empty");
  EXPECT_EQ(panel->chosenButton.Get(), Option("Empty")) << "chosen without a story of its own";
  EXPECT_TRUE(panel->doneButton->activeSelf());
  panel->EndEvent();
  EXPECT_EQ(status->maxHealth, maxHealth);
  EXPECT_TRUE(panel->finished);
  e.Step(30);
  EXPECT_FALSE(engine::World::FindObjectOfType<RandomEventMaster>());
}

TEST_F(EventPanel, ARepeatingOutcomeAppliesAtOnceAndLetsThePlayerChooseAgain) {
  RandomEventMaster* panel = Open(
      {{"Again",
        {{"possibleOutcomes", json::array({Outcome(json::array(
                                  {Action("gainMaxHP", 5), Action("repeatWithFlavorText")}))})}}}});
  ASSERT_TRUE(panel);
  Press("Again");
  // The gain is there without ending the event: a repeating outcome is applied as part of the
  // press.
  EXPECT_EQ(status->maxHealth, maxHealth + 5);
  // The choice, the played mark and the done button are all back as they were before the press,
  // which is what lets the option be pressed again.
  EXPECT_FALSE(panel->chosenButton);
  EXPECT_FALSE(panel->finished);
  EXPECT_FALSE(Option("Again")->played);
  EXPECT_FALSE(panel->doneButton->activeSelf());
}

TEST_F(EventPanel, TheRoomRestoreAdPlaysItsOptionsOnceUnderTheirOwnNumbersAndEndsThePanel) {
  RandomEventMaster* panel = Open({{"Picture", nullptr},
                                   {"First", HardierOption({{"requiredGold", 99}})},
                                   {"Second", HardierOption()}});
  ASSERT_TRUE(panel);
  auto* restore = panel->gameObject()->AddComponent<game::UIADEvent>();
  // Only Second is listed. First would add 5 as well, so a total gain of 5 also shows that it was
  // not played.
  restore->UsedButton = {Option("Second")};
  // The same grant is published twice, and the second one must change nothing: a gain of 10 would
  // mean that it was played again.
  for (const char* place : {"Room_Restore", "Room_Restore"})
    core.Events().Publish(engine::EventBus::kDefaultChannel,
                          game::ADEvent(place, place, {}, game::ADStatus::GIVEN, std::nullopt));
  EXPECT_TRUE(panel->finished);
  EXPECT_FALSE(gm->viewingEvent);
  e.Step(3);
  EXPECT_EQ(status->maxHealth, maxHealth + 5) << "applied at once, without its costs";
  EXPECT_TRUE(event->IsFinished());
  // Second is the third child but the second option, so the ad path has to number it just as a
  // press does.
  EXPECT_EQ(panel->story().line(), "You eat together by the fire; your wounds ease. (+10 HP)")
      << "the second option's story, as its label";
}

}  // namespace
