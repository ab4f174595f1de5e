// What an applied event outcome does, one row per action, and the event people's lines.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "dungeon/EventButton.h"
#include "dungeon/EventNPC.h"
#include "dungeon/LockDoor.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/text/WorldLabel.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/IUI.h"
#include "items/StackableItem.h"
#include "tests/dungeon/RoomEventWorld.h"

namespace {

using game::EventButton;
using game::Item2;
using Action = EventButton::EventButtonAction::Action;
using ItemType = Item2::ItemType;
using Rarity = Item2::Rarity;
using Type = game::DungeonEvent::DungeonEventType;

// Each outcome test puts an action into an option, applies it to a chance room with FullEffect and
// reads the result back from the scene. The engine, the player with its status and the item
// helpers come from the base fixture, so its SetUp has to run before the room is made.
class Outcomes : public room_test::RoomEventWorld {
 protected:
  void SetUp() override {
    RoomEventWorld::SetUp();
    event = engine::GameObject::Create("Event")->AddComponent<game::DungeonEvent>();
    event->dungeonEventType = Type::Chance;
    e.Step(1);
  }
  // An option whose one drawn outcome does `a`, with `picked` as the item the player gave.
  EventButton* OptionDoing(const EventButton::EventButtonAction& a, Item2* picked = nullptr) {
    auto* option = engine::GameObject::Create("Option")->AddComponent<EventButton>();
    option->goldPrefab = room_test::Load("templates/items/Gold.json");
    option->possibleOutcomes.resize(1);
    option->possibleOutcomes[0].eventButtonActions = {a};
    // The number counts from 1, so 1 means possibleOutcomes[0]. Setting it here takes the place of
    // the random draw.
    option->chosenOutComeNumber = 1;
    // The item and its acceptance are set together. Without a picked item both stay untouched, and
    // actions that work on an item are skipped.
    if (picked) {
      option->sacrificedItem = picked;
      option->sacrificeAccepted = true;
    }
    return option;
  }
  // Counts the items of the whole scene, not just the player's, and leaves out those already
  // marked destroyed. It is static so that the rows' checks, which capture nothing, can call it.
  static int CountItems() {
    int n = 0;
    for (Item2* item : engine::World::FindObjectsOfType<Item2>())
      if (!item->destroyed) ++n;
    return n;
  }

  game::DungeonEvent* event = nullptr;
};

// What a row's check sees: the scene after the outcome, and the numbers before it.
struct After {
  game::Status* status;
  game::GameManager* gm;
  game::IUI* ui;
  // A Ref and not a plain pointer, because the openLockedDoor row destroys the event: the Ref then
  // tests false, where a pointer would dangle.
  engine::Ref<game::DungeonEvent> event;
  int health, maxHealth, items;
};

TEST_F(Outcomes, EachActionDoesWhatItsKindSays) {
  struct Row {
    const char* name;
    Action action;
    int value;
    std::vector<std::string> items;
    std::function<void(const After&)> check;
  };
  const Row rows[] = {
      {"gainMaxHP",
       Action::gainMaxHP,
       5,
       {},
       [](const After& a) {
         EXPECT_EQ(a.status->maxHealth, a.maxHealth + 5);
         EXPECT_EQ(a.status->health, a.health + 5);
       }},
      {"heal (no talent service: the plain amount)",
       Action::heal,
       7,
       {},
       [](const After& a) { EXPECT_EQ(a.status->health, a.health + 7); }},
      {"getGold",
       Action::getGold,
       12,
       {},
       [](const After& a) {
         int gold = 0;
         // The amounts are summed, so the row holds whether the 12 comes as one stack or as
         // several.
         for (auto* stack : engine::World::FindObjectsOfType<game::StackableItem>()) {
           EXPECT_EQ(stack->transform()->parent(), a.gm->itemsParent->transform());
           gold += stack->amount;
         }
         EXPECT_EQ(gold, 12);
       }},
      {"getSpecificItems",
       Action::getSpecificItems,
       0,
       {"templates/items/Dagger.json", "templates/items/Sword.json"},
       [](const After& a) { EXPECT_EQ(CountItems(), a.items + 2); }},
      {"getRandomItems",
       Action::getRandomItems,
       0,
       {"templates/items/Dagger.json"},
       [](const After& a) {
         // The list has a single entry, so the random pick is certain to be the dagger.
         EXPECT_EQ(CountItems(), a.items + 1);
         EXPECT_TRUE(engine::World::Find("Dagger(Clone)"));
       }},
      {"getItemOfTypeAndRarity",
       Action::getItemOfTypeAndRarity,
       0,
       {},
       [](const After& a) { EXPECT_EQ(CountItems(), a.items + 1); }},
      {"removeAllHazards",
       Action::removeAllHazards,
       0,
       {},
       [](const After& a) { EXPECT_EQ(CountItems(), a.items - 1) << "the curse goes"; }},
      {"newGame",
       Action::newGame,
       0,
       {},
       [](const After& a) { EXPECT_EQ(a.ui->FindUI("Prefabs/UI/UIADGameEnd").size(), 1u); }},
      {"openLockedDoor",
       Action::openLockedDoor,
       0,
       {},
       [](const After& a) { EXPECT_FALSE(a.event) << "the door's event is gone"; }},
      {"allowReopen",
       Action::allowReopen,
       0,
       {},
       [](const After& a) { EXPECT_FALSE(a.event->IsFinished()); }},
      {"winRun",
       Action::winRun,
       0,
       {},
       [](const After& a) {
         EXPECT_EQ(a.status->health, a.health);
         EXPECT_EQ(a.status->maxHealth, a.maxHealth);
         EXPECT_EQ(CountItems(), a.items);
         EXPECT_TRUE(a.event->IsFinished()) << "the room is over all the same";
       }},
      {"addNewModifier",
       Action::addNewModifier,
       0,
       {},
       [](const After& a) { EXPECT_EQ(CountItems(), a.items); }},
  };
  // Kept beside the plain event pointer because a row may destroy the room itself. The reset below
  // asks this Ref before it destroys the room, so it never touches one that is gone.
  engine::Ref<game::DungeonEvent> room(event);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh room for each row: the items and the windows of the last one go.
    for (Item2* item : engine::World::FindObjectsOfType<Item2>(true))
      engine::Destroy(item->gameObject());
    for (uint64_t id : core.Get<game::IUI>()->FindUI("Prefabs/UI/UIADGameEnd"))
      core.Get<game::IUI>()->CloseUI(id);
    if (room) engine::Destroy(room->gameObject());
    // Lets the destruction take effect before the new room is made and the items are counted.
    e.Step(1);
    event = engine::GameObject::Create("Event")->AddComponent<game::DungeonEvent>();
    room = event;
    // Gives removeAllHazards something to remove. It is made before the count is taken, so the
    // other rows include it on both sides of the comparison.
    MakeItem("Hex", Rarity::Common, true, {ItemType::Curse});
    EventButton::EventButtonAction act;
    act.action = row.action;
    act.value = row.value;
    for (const std::string& path : row.items) act.items.push_back(room_test::Load(path));
    EventButton* option = OptionDoing(act);
    // With 10 points missing, a heal of 7 isn't cut off at the maximum: 40 of 50 becomes 47. It
    // must come before the numbers are recorded in After.
    status->health = status->maxHealth - 10;  // room to heal
    After after{status,      gm, core.Get<game::IUI>(), event, status->health, status->maxHealth,
                CountItems()};
    option->FullEffect(event);
    e.Step(1);
    row.check(after);
  }
}

TEST_F(Outcomes, AFightPlacesItsEnemiesBesideThePlayerTwoUnitsApart) {
  EventButton::EventButtonAction a;
  a.action = Action::StartSpecialFight;
  a.items = {room_test::Load("templates/enemies/Slime.json"),
             room_test::Load("templates/enemies/Slime.json")};
  OptionDoing(a)->FullEffect(event);
  // No frame is stepped in between, so the enemies have to exist as soon as FullEffect returns.
  std::vector<game::Enemy*> enemies = engine::World::FindObjectsOfType<game::Enemy>();
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0]->transform()->parent(), player->transform()->parent());
  // The difference is signed: the enemy found first must stand at the greater x, so the check also
  // depends on the order in which the search returns them.
  EXPECT_FLOAT_EQ(
      enemies[0]->transform()->localPosition().x - enemies[1]->transform()->localPosition().x, 2);
  EXPECT_FLOAT_EQ(enemies[0]->transform()->localPosition().z, 1);
}

TEST_F(Outcomes, ThePickedItemIsUpgradedOrTradedUp) {
  Item2* picked = MakeItem("Blade", Rarity::Legendary, true, {ItemType::Weapon});
  auto modifier = std::make_shared<Item2::Modifier>();
  modifier->effects->push_back(std::make_shared<Item2::Effect>());  // a Damage effect
  EventButton::EventButtonAction upgrade;
  upgrade.action = Action::upgradeItem;
  upgrade.modifier = {modifier};
  OptionDoing(upgrade, picked)->FullEffect(event);
  ASSERT_EQ(picked->appliedModifiers.size(), 1u);
  EXPECT_EQ(picked->appliedModifiers[0], modifier) << "the same record, not a copy";
  // The test filled in neither list, yet after the upgrade the record aims at the item itself and
  // at any type. As the item shares the record, a later change to it would show on both sides.
  EXPECT_EQ(*modifier->areasToModify, (std::vector<Item2::Area>{Item2::Area::self}));
  EXPECT_EQ(*modifier->typesToModify, (std::vector<ItemType>{ItemType::Any}));

  // Without a picked item the item actions are skipped.
  const int before = CountItems();
  EventButton::EventButtonAction better;
  better.action = Action::getSameTypeBetterRarity;
  OptionDoing(better)->FullEffect(event);
  EXPECT_EQ(CountItems(), before);
  OptionDoing(better, picked)->FullEffect(event);
  // Only a lower bound: the action must add at least one item, and the check fixes neither the
  // exact number nor the rarity.
  EXPECT_GE(CountItems(), before + 1);
}

TEST_F(Outcomes, AnNpcGreetsTypesItsLineAndSaysFarewell) {
  auto* figure = engine::GameObject::Create("Npc");
  auto* npc = figure->AddComponent<game::EventNPC>();
  auto* bubble = engine::GameObject::Create("Bubble", figure->transform());
  npc->conversationText =
      engine::GameObject::Create("Text", bubble->transform())->AddComponent<engine::WorldLabel>();
  npc->eventPrefab = room_test::Load("templates/events/Wanderer.json");
  npc->dungeonEvent = event;
  // The test sets no greetings or farewells itself. They are there after this first frame, so the
  // prefab has to be assigned before it.
  e.Step(1);
  ASSERT_EQ(npc->greetings.size(), 2u);
  EXPECT_EQ(npc->farewells, (std::vector<std::string>{"Safe roads to you."}));
  // Measured and not assumed to be 0, since typing may have begun in the first frame. The check
  // below needs a greeting with at least four characters left.
  const size_t typed = npc->conversationText->text.size();
  e.Step(4);
  EXPECT_EQ(npc->conversationText->text.size(), typed + 4) << "one character a frame";

  npc->Open();
  EXPECT_TRUE(npc->isOpen);
  EXPECT_TRUE(gm->viewingEvent);
  e.Step(1);
  auto* panel = engine::World::FindObjectOfType<game::RandomEventMaster>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->npc.Get(), npc);
  EXPECT_EQ(panel->dungeonEvent.Get(), event);
  npc->Open();
  EXPECT_EQ(engine::World::FindObjectsOfType<game::RandomEventMaster>().size(), 1u)
      << "a second tap while open does nothing";

  npc->GoodBye();
  EXPECT_TRUE(npc->isLeaving);
  // Reads the whole line the npc is to say, not the label, which fills one character a frame, so
  // no frames need to pass. With a single farewell the random choice is certain.
  EXPECT_EQ(npc->line().line(), "Safe roads to you.");
}

TEST_F(Outcomes, AnNpcWithoutGreetingsLosesItsBubbleButStillOpensItsPanel) {
  auto* figure = engine::GameObject::Create("Npc");
  auto* npc = figure->AddComponent<game::EventNPC>();
  auto* bubble = engine::GameObject::Create("Bubble", figure->transform());
  npc->conversationText =
      engine::GameObject::Create("Text", bubble->transform())->AddComponent<engine::WorldLabel>();
  npc->eventPrefab = room_test::MakeTemplate(
      "test/Quiet.json",
      room_test::PanelJson("quietevent",
                           {{"Only", {{"possibleOutcomes", nlohmann::json::array()}}}}));
  e.Step(2);
  // The label sits under the bubble and goes with it, and the npc's reference then tests false.
  EXPECT_FALSE(npc->conversationText) << "the bubble went";
  // Opening now happens with no label left, so the panel must not depend on the bubble.
  npc->Open();
  e.Step(1);
  EXPECT_TRUE(engine::World::FindObjectOfType<game::RandomEventMaster>());
}

TEST_F(Outcomes, ANpcPlaysOnceMoreOnlyOnce) {
  auto* npc = engine::GameObject::Create("Npc")->AddComponent<game::EventNPC>();
  npc->eventPrefab = room_test::Load("templates/events/Wanderer.json");
  npc->adPlayTwice = true;
  e.Step(1);
  // Uses up the permission and opens the npc in the same call, with no Open before it. The test
  // gives this npc neither a label nor a room event.
  npc->ForcePlayAgain();
  EXPECT_FALSE(npc->adPlayTwice);
  EXPECT_TRUE(npc->isOpen);
  EXPECT_TRUE(gm->viewingEvent);
  e.Step(1);
  EXPECT_TRUE(engine::World::FindObjectOfType<game::RandomEventMaster>());
}

TEST_F(Outcomes, TheLockedDoorHidesTheFinishTipWhileItStands) {
  auto* finish = engine::GameObject::Create("Finish Reorganizing Button");
  auto* animation =
      engine::GameObject::Create("Finish Reorganizing Animation", finish->transform());
  auto* tip = engine::GameObject::Create("FinishTipText", animation->transform());
  // Only the button is handed over, so the door has to reach the tip through it. That must be done
  // before the door is added, because the tip is expected to be hidden at once, without a frame in
  // between.
  gm->finishReorganizingButton = finish;
  auto* door = engine::GameObject::Create("Door")->AddComponent<game::LockDoor>();
  EXPECT_FALSE(tip->activeSelf());
  engine::Destroy(door->gameObject());
  // Destroying the door takes effect with this frame, and only then is the tip expected back.
  e.Step(1);
  EXPECT_TRUE(tip->activeSelf());
}

}  // namespace
