// Value changers: rewriting a modifier effect from the game state, and restoring every
// placeholder before a run save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "items/Item2.h"
#include "items/Status.h"
#include "items/ValueChanger.h"
#include "progression/Player.h"

using game::Item2;
using game::ValueChanger;
using Kind = ValueChanger::ReplaceWithValue;

namespace {

// Adds one modifier with one effect per value and returns the last effect, which is why the
// callers put the placeholder last. The effect is shared with the item, so the returned pointer
// sees later changes to its value.
std::shared_ptr<Item2::Effect> AddModifier(Item2& item, std::vector<float> values) {
  auto modifier = std::make_shared<Item2::Modifier>();
  std::shared_ptr<Item2::Effect> last;
  for (float value : values) {
    last = std::make_shared<Item2::Effect>();
    last->value = value;
    modifier->effects->push_back(last);
  }
  item.modifiers.push_back(modifier);
  return last;
}

// The changer links to its effect by the placeholder, so the fields are filled in before the
// engine's next step. With the block kind the result is the player's armour times the multiplier.
ValueChanger* AddChanger(engine::GameObject* object, float placeholder, float multiplier) {
  auto* changer = object->AddComponent<ValueChanger>();
  changer->replaceWithValue = Kind::block;
  changer->valueToReplace = placeholder;
  changer->multiplier = multiplier;
  return changer;
}

// The player with some armour, and an item parent to hold item objects.
class ValueChangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* player = engine::GameObject::Create("Player");
    // A combatant's status lives on an object of its own that follows its owner.
    status = engine::GameObject::Create("PlayerStatus")->AddComponent<game::Status>();
    status->parent = player;
    player->AddComponent<game::Player>()->stats = status;
    status->health = 10;
    status->maxHealth = 10;
    // The expected values below derive from this 7, for example 7 x 2 = 14.
    status->armor = 7;
    itemParent = engine::GameObject::Create("Items");
    itemParent->SetTag("ItemParent");
  }

  Item2* NewItem(const std::string& name) {
    return engine::GameObject::Create(name, itemParent->transform())->AddComponent<Item2>();
  }

  // Being a member, the engine is already there when SetUp creates the first object.
  engine::Engine e;
  game::Status* status = nullptr;
  engine::GameObject* itemParent = nullptr;
};

TEST_F(ValueChangerTest, FollowsArmourAndReportsChangesOnce) {
  Item2* item = NewItem("Shield");
  // Both modifiers hold the placeholder as their second effect, so the link has two candidates to
  // choose from.
  AddModifier(*item, {1, -999});
  auto modifier = item->modifiers.back();
  std::shared_ptr<Item2::Effect> target = AddModifier(*item, {3, -999});
  auto winner = item->modifiers.back();
  ValueChanger* changer = AddChanger(item->gameObject(), -999, 2);
  changer->descriptionOverrideKey = "vc1";
  changer->triggerOverrideKey = "t";  // shorter than 2 characters: not used
  e.Step(1);
  ASSERT_EQ(changer->storedEffect, target) << "the last modifier with a match wins";
  EXPECT_EQ(winner->descriptionKey, "vc1");
  EXPECT_EQ(winner->triggerKey, "");
  EXPECT_EQ(winner->replaceXOverrideValue, -999.0f);

  // True because the value moved from -999 to 7 x 2 = 14. The second call computes 14 again and
  // reports no change.
  EXPECT_TRUE(changer->ChangeValue());
  EXPECT_EQ(target->value, 14.0f);
  EXPECT_FALSE(changer->ChangeValue()) << "same armour, same value";
  // Armour is read anew on each call: 2 x 2 = 4.
  status->armor = 2;
  EXPECT_TRUE(changer->ChangeValue());
  EXPECT_EQ(target->value, 4.0f);
  EXPECT_EQ(modifier->effects[1]->value, -999.0f) << "an earlier match is left alone";
}

TEST_F(ValueChangerTest, UnmatchedPlaceholderStaysUnlinked) {
  Item2* item = NewItem("Sword");
  auto effect = AddModifier(*item, {5});
  ValueChanger* changer = AddChanger(item->gameObject(), -999, 2);
  e.Step(1);
  EXPECT_EQ(changer->storedEffect, nullptr);
  // Without a linked effect there is nothing to write, so the call reports no change, and the
  // reset below must leave the 5 alone as well.
  EXPECT_FALSE(changer->ChangeValue());
  ValueChanger::ResetAllValueChangesForSaving();
  EXPECT_EQ(effect->value, 5.0f);
}

// Every value changer of every item, on the item object or below it, active or not, gets its
// placeholder back, so each finds its effect again after a reload.
TEST_F(ValueChangerTest, SaveRestoresEveryPlaceholder) {
  Item2* item = NewItem("Amulet");
  // Each modifier has a placeholder of its own, so that each changer links to a different effect.
  auto first = AddModifier(*item, {-999});
  auto second = AddModifier(*item, {-998});
  auto below = AddModifier(*item, {-997});
  std::vector<ValueChanger*> changers{AddChanger(item->gameObject(), -999, 1),
                                      AddChanger(item->gameObject(), -998, 2)};
  // The gem has no item of its own. Its changer works on the amulet's modifier, so the link has to
  // look up to the item above it.
  engine::GameObject* child = engine::GameObject::Create("Gem", item->transform());
  changers.push_back(AddChanger(child, -997, 3));

  Item2* stored = NewItem("Ring");
  // Uses the same placeholder as the amulet's first modifier: a changer must link within its own
  // item only.
  auto inactive = AddModifier(*stored, {-999});
  changers.push_back(AddChanger(stored->gameObject(), -999, 4));

  e.Step(1);
  // The multipliers 1 to 4 turn armour 7 into 7, 14, 21 and 28, all different, so a mixed-up link
  // would show.
  for (ValueChanger* changer : changers) EXPECT_TRUE(changer->ChangeValue());
  EXPECT_EQ(first->value, 7.0f);
  EXPECT_EQ(second->value, 14.0f);
  EXPECT_EQ(below->value, 21.0f);
  EXPECT_EQ(inactive->value, 28.0f);
  // Switched off only after its changer has linked and written 28, so the reset has a value to
  // restore on an inactive object.
  stored->gameObject()->SetActive(false);

  ValueChanger::ResetAllValueChangesForSaving();
  EXPECT_EQ(first->value, -999.0f);
  EXPECT_EQ(second->value, -998.0f);
  EXPECT_EQ(below->value, -997.0f);
  EXPECT_EQ(inactive->value, -999.0f);
  EXPECT_FALSE(stored->gameObject()->activeSelf());

  // The placeholder is what a reloaded value changer links by.
  ValueChanger* reloaded = changers[1];
  // This changer looks for -998, which it can find only because the reset replaced the 14.
  reloaded->LinkEffect();
  EXPECT_EQ(reloaded->storedEffect, second);
}

TEST_F(ValueChangerTest, StatisticsWithoutRecordReadZero) {
  Item2* item = NewItem("Wand");
  auto effect = AddModifier(*item, {-999});
  ValueChanger* changer = AddChanger(item->gameObject(), -999, 3);
  e.Step(1);
  for (Kind kind : {Kind::carvingsPlayed, Kind::amountOfPoison, Kind::getSizeOfItem,
                    Kind::distanceChargeTraveled}) {
    changer->replaceWithValue = kind;
    changer->areas = {Item2::Area::board};
    // A value that no kind should produce, so the 0 must come from this pass and not from the one
    // before.
    effect->value = 99;
    changer->ChangeValue();
    EXPECT_EQ(effect->value, 0.0f) << static_cast<int>(kind);
  }
}

// Content names the kinds; each name must carry its fixed value both ways.
TEST(ValueChangerKinds, NamesAndValues) {
  // The null pointer only carries the type that selects the overload.
  const engine::EnumInfo& info = EnumInfoOf(static_cast<Kind*>(nullptr));
  const std::vector<std::string> names{"block",
                                       "numOfItem",
                                       "numOfItemType",
                                       "carvingsPlayed",
                                       "carvingsInDiscard",
                                       "getSizeOfItem",
                                       "distanceChargeTraveled",
                                       "amountOfPoison"};
  // Also fails when a kind is added to the enum without being added to this list.
  ASSERT_EQ(info.members.size(), names.size());
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    // Starts at -1 so that a failed lookup can't pass for the kind with value 0.
    int value = -1;
    EXPECT_TRUE(info.ValueOf(names[i], value)) << names[i];
    EXPECT_EQ(value, i) << names[i];
    ASSERT_NE(info.NameOf(i), nullptr);
    EXPECT_EQ(*info.NameOf(i), names[i]);
  }
  EXPECT_EQ(static_cast<int>(Kind::amountOfPoison), 7);
}

}  // namespace
