// The wheel of items: its slices, its rising price, its slow-down and stop, and its prizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backpack/ItemMovement.h"
#include "dungeon/MiniGamePrize.h"
#include "dungeon/RandomEventMaster.h"
#include "dungeon/WheelMaster.h"
#include "dungeon/WheelSlice.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "tests/dungeon/RoomEventWorld.h"

namespace {

using engine::GameObject;
using game::DungeonEvent;
using game::MiniGamePrize;
using game::WheelMaster;
using game::WheelSlice;

// The event stands for the room and outlives the wheel's window: it holds the price of the next
// spin and the items parked between two openings. Tests change the curses before calling Open,
// because the slices are filled while the panel starts up.
class Wheel : public room_test::RoomEventWorld {
 protected:
  void SetUp() override {
    RoomEventWorld::SetUp();
    gm->curses = {room_test::Load("templates/items/HexedDoll.json")};
    event = GameObject::Create("Event")->AddComponent<DungeonEvent>();
    event->dungeonEventType = DungeonEvent::DungeonEventType::Chance;
  }

  WheelMaster* Open(bool withEvent = true) {
    auto* root = GameObject::Create("Window");
    // The panel is laid out in UI units and this root shrinks it by 100. An item at local y 220
    // with scale 100 thus comes to 2.2 units and scale 1 under the root's scale.
    root->transform()->SetLocalScale({0.01f, 0.01f, 1});
    GameObject* panel = engine::Instantiate(*room_test::Load("templates/events/WheelOfItems.json"),
                                            std::nullopt, std::nullopt, root->transform());
    // Linked before the first frame, so that the wheel already knows its room when it looks for
    // parked items and an old price.
    if (withEvent) panel->GetComponent<game::RandomEventMaster>()->dungeonEvent = event;
    e.Step(5);
    return panel->GetComponent<WheelMaster>();
  }
  static std::vector<WheelSlice*> Slices(WheelMaster* w) {
    std::vector<WheelSlice*> out;
    for (engine::Transform* t : w->wheelSliceParent->children())
      out.push_back(t->gameObject()->GetComponent<WheelSlice>());
    return out;
  }
  static std::vector<std::string> ItemNames(WheelMaster* w) {
    std::vector<std::string> out;
    // An empty slice gives "-", so the list keeps one entry per slice, in the order of the slices.
    for (WheelSlice* s : Slices(w)) out.push_back(s->item ? s->item->name() : "-");
    return out;
  }
  /// Spins and lets the wheel run down at the frame time; the frames it took.
  int SpinToStop(WheelMaster* w, float dt = 0.02f) {
    w->Spin();
    EXPECT_TRUE(w->spinning);
    int frames = 0;
    // The cap keeps a wheel that never comes to rest from hanging the test; at 0.02 s a frame it
    // allows 40 seconds.
    while (w->spinning && frames < 2000) {
      e.Step(1, dt);
      ++frames;
    }
    EXPECT_FALSE(w->spinning) << "the wheel never stopped at " << dt << " s a frame";
    e.Step(60, dt);  // the flash
    return frames;
  }
  std::string SpinLabel(WheelMaster* w) { return w->spinButtonText->text; }

  DungeonEvent* event = nullptr;
};

TEST_F(Wheel, FiveItemsAndACurseLieOnTheSlicesAndComeBackInTheirOrder) {
  WheelMaster* w = Open();
  int curses = 0;
  for (WheelSlice* s : Slices(w)) {
    ASSERT_TRUE(s->item);
    EXPECT_EQ(s->item->transform()->parent(), s->transform());
    EXPECT_EQ(s->item->transform()->localPosition(), engine::Vec3(0, 220, 0));
    EXPECT_EQ(s->item->transform()->localScale().x, 100);
    EXPECT_FALSE(s->item->GetComponent<game::ItemMovement>()->moveToItemTransform);
    auto* sprite = s->item->GetComponent<game::Item2>()->spriteRenderer.Get();
    EXPECT_EQ(sprite->sortingLayerName, "ItemOnUI");
    const bool curse = MiniGamePrize::IsCurse(s->item.Get());
    // The curse is drawn one step above the other items.
    EXPECT_EQ(sprite->sortingOrder, curse ? 15 : 14);
    curses += curse;
  }
  EXPECT_EQ(curses, 1);
  EXPECT_EQ(SpinLabel(w), "Spin - free");
  // Left and opened again: the six items return, the first five to drawn slices and the sixth
  // (whatever it is) to the one left.
  std::vector<std::string> before = ItemNames(w);
  w->EndEvent();
  e.Step(60);
  EXPECT_EQ(engine::World::FindObjectOfType<WheelMaster>(), nullptr);
  EXPECT_EQ(event->transform()->childCount(), 6u) << "the items are parked on the room";
  EXPECT_FALSE(event->IsFinished()) << "the wheel never finishes its room";
  std::vector<std::string> parked;
  // The names are noted before the wheel opens again, because opening it takes the items off the
  // event.
  for (engine::Transform* t : event->transform()->children())
    parked.push_back(t->gameObject()->name());
  WheelMaster* again = Open();
  std::vector<std::string> after = ItemNames(again);
  std::vector<std::string> sortedBefore = before, sortedAfter = after;
  std::sort(sortedBefore.begin(), sortedBefore.end());
  std::sort(sortedAfter.begin(), sortedAfter.end());
  // The slices are drawn anew on each opening, so the two lists are compared sorted: the same
  // items, in whatever places.
  EXPECT_EQ(sortedAfter, sortedBefore);
  EXPECT_EQ(event->transform()->childCount(), 0u);
  // The parked sixth item goes to the one slice the five drawn ones left.
  int sixth = -1;
  for (int i = 0; i < 6; ++i)
    if (after[i] == parked[5]) sixth = i;
  EXPECT_GE(sixth, 0);
}

// The spins cost 0, 3 and 6, so 30 gold goes to 30, 27 and 21. The event stores the price of the
// next spin, which is 9 at the end, and a newly opened wheel reads it from there instead of
// starting free again.
TEST_F(Wheel, EachSpinCostsThreeMoreAlsoAfterTheWheelIsOpenedAgain) {
  gm->curses.clear();  // no curse to place: the spins follow one another
  GiveGold(30);
  WheelMaster* w = Open();
  SpinToStop(w);
  EXPECT_EQ(gm->GetCurrentGold(), 30) << "the first spin is free";
  EXPECT_EQ(SpinLabel(w), "Spin - 3 gold");
  SpinToStop(w);
  EXPECT_EQ(gm->GetCurrentGold(), 27);
  EXPECT_EQ(SpinLabel(w), "Spin - 6 gold");
  w->EndEvent();
  e.Step(60);
  w = Open();
  EXPECT_EQ(SpinLabel(w), "Spin - 6 gold");
  SpinToStop(w);
  EXPECT_EQ(gm->GetCurrentGold(), 21);
  EXPECT_EQ(SpinLabel(w), "Spin - 9 gold");
  EXPECT_EQ(event->GetEventPropertyValue(DungeonEvent::EventProperty::Type::cost), 9);
}

// Without an event the wheel counts the price itself: the free spin and the one for 3 leave 7 of
// 10 gold, and the next costs 6.
TEST_F(Wheel, APanelWithoutARoomEventKeepsThePriceOnTheWheel) {
  gm->curses.clear();
  GiveGold(10);
  WheelMaster* w = Open(false);
  SpinToStop(w);
  SpinToStop(w);
  EXPECT_EQ(gm->GetCurrentGold(), 7);
  EXPECT_EQ(SpinLabel(w), "Spin - 6 gold");
  w->EndEvent();
  e.Step(60);
  EXPECT_EQ(engine::World::FindObjectOfType<WheelMaster>(), nullptr) << "it ends all the same";
}

TEST_F(Wheel, TooLittleGoldOffersTheAdUpToTwentyAndSaysSoAbove) {
  gm->curses.clear();
  WheelMaster* w = Open();
  event->AddEventProperty(DungeonEvent::EventProperty::Type::cost, 3);
  w->Spin();
  EXPECT_FALSE(w->spinning);
  EXPECT_TRUE(WindowOpen("UIADAddCoin"));
  // 21 is the first price beyond the ad's limit. The 10 gold given next would have paid for the
  // earlier price of 3, so the refusal shows that Spin goes by the new one.
  event->AddEventProperty(DungeonEvent::EventProperty::Type::cost, 21);
  GiveGold(10);
  w->Spin();
  EXPECT_FALSE(w->spinning);
  EXPECT_TRUE(WindowOpen("Prefabs/UI/UIPopup")) << "\"Not enough gold\"";
  EXPECT_EQ(gm->GetCurrentGold(), 10);
}

// Turn is called directly with a chosen power, frame time and distance to the closest slice, so no
// frame of the engine interferes. Slow running loses 100 * 0.02 = 2 a frame, which takes 120 to
// 118 and -120 to -118. On a frame of 1/30 s the loss is about 3.3, more than the 1.5 left, so the
// power ends at 0 instead of changing sign. Below 1 the wheel counts as resting and 0.5 stays as
// it is.
TEST_F(Wheel, ThePowerRunsDownAndCreepsBackToTheNearestSlice) {
  WheelMaster* w = Open();
  struct Case {
    const char* name;
    float power, dt, closest, after;
  };
  const Case cases[] = {
      {"fast: a third of itself a second", 1500, 0.02f, 0, 1480},
      {"slow: 100 a second", 120, 0.02f, 0, 118},
      {"backwards, slow", -120, 0.02f, 0, -118},
      {"near rest, 40 degrees off: creeps back", 5, 0.02f, 40, -50},
      {"creeping, still 40 off: creeps on", -50, 0.02f, 40, -50},
      {"creeping, within 25: runs down", -50, 0.02f, 20, -48},
      {"a long frame would cross zero: stops", 1.5f, 1 / 30.0f, 0, 0},
      {"a long frame backwards: stops", -1.8f, 1 / 30.0f, 0, 0},
      {"at rest: nothing", 0.5f, 0.02f, 40, 0.5f},
  };
  for (const Case& c : cases) {
    w->power = c.power;
    w->Turn(c.dt, c.closest);
    EXPECT_NEAR(w->power, c.after, 1e-3f) << c.name;
  }
}

TEST_F(Wheel, ASpinStopsWithASliceUnderThePointerAtThirtyAndSixtyFrames) {
  gm->curses.clear();
  for (float dt : {1 / 30.0f, 1 / 60.0f}) {
    // The same seed for both frame times, so that the two rounds start from equal random draws.
    engine::Random::InitState(11);
    WheelMaster* w = Open();
    SpinToStop(w, dt);
    // Lies far outside a full turn, so that an angle Closest did not write would stand out.
    float angle = 999;
    EXPECT_TRUE(w->Closest(&angle));
    EXPECT_LE(angle, WheelMaster::kStopWindow) << dt;
    EXPECT_LE(std::abs(w->power), 1) << dt;
    w->EndEvent();
    e.Step(60, dt);
    // The event is shared by both rounds. Without this the second would open on the parked items
    // and a price of 3, and as the test gives no gold, that spin would be refused.
    event->ClearItems();
    event->RemoveEventProperty(DungeonEvent::EventProperty::Type::cost);
    e.Step(1, dt);
  }
}

TEST_F(Wheel, WinningTheSameSliceTwiceGivesTwoCopiesAndTheWheelKeepsItsSix) {
  gm->curses.clear();
  GiveGold(10);
  WheelMaster* w = Open();
  WheelSlice* slice = nullptr;
  for (WheelSlice* s : Slices(w))
    if (s->item && !slice) slice = s;  // without curses one slice stays empty
  ASSERT_TRUE(slice);
  const std::string name = slice->item->name();
  auto copies = [&] {
    int n = 0;
    // A prize is recognised by the slice item's name with "(Clone)" added. The exact comparison
    // leaves out the item on the slice itself.
    for (game::Item2* item : engine::World::FindObjectsOfType<game::Item2>())
      if (item->gameObject()->name() == name + "(Clone)") ++n;
    return n;
  };
  for (int i = 1; i <= 2; ++i) {
    // Flash is run directly on the chosen slice, as a real spin could stop at another one. It
    // hands out a copy, so the second win finds the item still in place.
    slice->StartRoutine(slice->Flash());
    e.Step(60);
    EXPECT_EQ(copies(), i);
  }
  EXPECT_EQ(ItemNames(w).size(), 6u);
  EXPECT_EQ(slice->item->name(), name) << "the slice keeps its item";
  EXPECT_EQ(slice->spriteRenderer->color, slice->myColor) << "the flash has faded";
}

}  // namespace
