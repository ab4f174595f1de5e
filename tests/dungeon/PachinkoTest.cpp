// The pachinko board: its set-up, aim, stall kick and prize, then one real drop through the pegs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "backpack/ItemMovement.h"
#include "dungeon/EventNPC.h"
#include "dungeon/MiniGamePrize.h"
#include "dungeon/PlinkoBall.h"
#include "dungeon/PlinkoMaster.h"
#include "dungeon/RandomEventMaster.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/dungeon/RoomEventWorld.h"

namespace {

using engine::GameObject;
using engine::PlatformEvents;
using engine::PointerEvent;
using engine::Vec2;
using game::DungeonEvent;
using game::MiniGamePrize;
using game::PlinkoBall;
using game::PlinkoMaster;
using Property = DungeonEvent::EventProperty::Type;

// Opens the shipped pachinko board and plays it through pushed pointer events, checking the slot
// layout, the aim limits, the stall kick, the prize and the leave button. The fixture sets up a
// camera of known size, so its helpers can turn world points into screen points and tests can
// speak in world units. Tests that set the ball's place or speed by hand switch its body off
// first, while the last test leaves the solver on. Where a test opens several boards, the old one
// is gone before the next opens, because the panel and its items are looked up across the whole
// world.
constexpr float kSlotX[] = {-275, -165, -55, 55, 165, 275};  // the markers, board units

class Pachinko : public room_test::RoomEventWorld {
 protected:
  void SetUp() override {
    RoomEventWorld::SetUp();
    gm->curses = {room_test::Load("templates/items/HexedDoll.json")};
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Half the view height is 9.6 units, so 1920 reference pixels cover 19.2 units. That is the
    // 100 pixels per unit that Screen counts on; change both together.
    cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    cam->transform()->SetPosition({0, 0, -10});
  }

  /// The shipped board, at the world's scale of the event window (a hundredth).
  PlinkoMaster* OpenBoard(bool withEvent = true) {
    auto* root = GameObject::Create("Window");
    root->transform()->SetLocalScale({0.01f, 0.01f, 1});
    GameObject* board = engine::Instantiate(*room_test::Load("templates/events/Pachinko.json"),
                                            std::nullopt, std::nullopt, root->transform());
    panel = board->GetComponent<game::RandomEventMaster>();
    // Without an event the panel keeps none, and the fixture's event pointer still holds the one
    // from an earlier call, so read it only after opening with an event.
    if (withEvent) {
      event = GameObject::Create("Event")->AddComponent<DungeonEvent>();
      event->dungeonEventType = DungeonEvent::DungeonEventType::Chance;
      panel->dungeonEvent = event;
    }
    auto* master = board->GetComponent<PlinkoMaster>();
    // Gives the board time to finish its set-up; a pointer event sent earlier could meet a board
    // that is not ready.
    e.Step(20);
    return master;
  }

  static engine::Rigidbody2D* Body(PlinkoMaster* m) {
    return m->plinkoBall->GetComponent<engine::Rigidbody2D>();
  }
  static Vec2 Ball(PlinkoMaster* m) {
    auto p = m->plinkoBall->transform()->position();
    return {p.x, p.y};
  }
  // The screen point (reference pixels) of a world point, for the main camera above.
  static Vec2 Screen(Vec2 world) { return {540 + world.x * 100, 960 + world.y * 100}; }
  // Each event gets a frame of its own, so a press and its release are never handled in the same
  // step.
  void Pointer(PointerEvent::Type t, Vec2 world) {
    PlatformEvents::PushPointer({t, Screen(world), -1});
    e.Step(1);
  }
  /// Drops the ball at world x with the solver off: the rules alone act on it.
  void DropStill(PlinkoMaster* m, float x) {
    // Must come before the release: with the body still simulated, gravity and the pegs would
    // change the velocity and position the tests go on to set or compare.
    Body(m)->SetSimulated(false);
    Pointer(PointerEvent::Type::Move, {x, 0});
    Pointer(PointerEvent::Type::Down, {x, 0});
    Pointer(PointerEvent::Type::Up, {x, 0});
  }
  // Children without an item component are skipped, and so are items already marked as destroyed,
  // so the count is of live items only.
  std::vector<GameObject*> SlotItems(PlinkoMaster* m) {
    std::vector<GameObject*> out;
    for (engine::Transform* t : m->itemsPositionParent->children())
      if (t->gameObject()->GetComponent<game::Item2>() && !t->gameObject()->IsDestroyed())
        out.push_back(t->gameObject());
    return out;
  }
  // Slots lie 110 units apart, so a tolerance of half a unit can match one marker at most. For
  // example, x = -55.2 gives 2, and x = 0 lies between markers and gives -1.
  static int SlotOf(GameObject* item) {
    float x = item->transform()->localPosition().x;
    for (int i = 0; i < 6; ++i)
      if (std::abs(kSlotX[i] - x) < 0.5f) return i;
    return -1;
  }

  game::RandomEventMaster* panel = nullptr;
  DungeonEvent* event = nullptr;
};

// Thirty fixed seeds make the run repeatable. With even draws a given slot is missed with a chance
// of (5/6)^30, about 0.4 percent, so seeing all six is a fair demand.
TEST_F(Pachinko, TheCurseTakesADrawnSlotAndThePrizesFillTheOthersLeftToRight) {
  std::set<int> curseSlots;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    PlinkoMaster* m = OpenBoard();
    std::vector<GameObject*> items = SlotItems(m);
    ASSERT_EQ(items.size(), 6u) << "seed " << seed;
    // Starting at -1 lets the first prize pass in slot 0.
    int curses = 0, lastPrizeSlot = -1;
    for (GameObject* item : items) {
      const int slot = SlotOf(item);
      ASSERT_GE(slot, 0) << item->name() << " lies in no slot";
      EXPECT_EQ(item->transform()->localPosition().z, 0);
      // A local scale of 100 offsets the window's hundredth.
      EXPECT_EQ(item->transform()->localScale().x, 100);
      EXPECT_FALSE(item->GetComponent<game::ItemMovement>()->moveToItemTransform);
      auto* sprite = item->GetComponent<game::Item2>()->spriteRenderer.Get();
      EXPECT_EQ(sprite->sortingLayerName, "ItemOnUI");
      EXPECT_EQ(sprite->sortingOrder, 14);
      EXPECT_EQ(item->layer(), engine::LayerMask::NameToLayer("Items"));
      if (MiniGamePrize::IsCurse(item)) {
        ++curses;
        curseSlots.insert(slot);
      }
    }
    EXPECT_EQ(curses, 1);
    ASSERT_EQ(m->preSpawnedITems.size(), 5u);
    // Five strictly rising slots out of six leave one gap for the curse: with the curse in slot 2
    // the prizes take 0, 1, 3, 4 and 5.
    for (const auto& prize : m->preSpawnedITems) {
      EXPECT_GT(SlotOf(prize.Get()), lastPrizeSlot) << "prizes go left to right";
      lastPrizeSlot = SlotOf(prize.Get());
    }
    EXPECT_FALSE(m->dropped) << "the board is ready";
    engine::Destroy(m->gameObject());
    e.Step(1);
  }
  EXPECT_EQ(curseSlots.size(), 6u) << "every slot can hold the curse";
}

TEST_F(Pachinko, TheBallFollowsThePointerWithinTheAimAndDropsOnRelease) {
  PlinkoMaster* m = OpenBoard();
  const float startY = Ball(m).y;
  struct Case {
    float pointerX, ballX;
  };
  // The aim is held within 2.1 on either side: 3.5 becomes 2.1 and -9 becomes -2.1, while -1 and
  // the limit itself pass unchanged.
  for (Case c : {Case{3.5f, 2.1f}, Case{-1, -1}, Case{-9, -2.1f}, Case{2.1f, 2.1f}}) {
    Pointer(PointerEvent::Type::Move, {c.pointerX, 0});
    EXPECT_NEAR(Ball(m).x, c.ballX, 1e-4f) << "pointer at " << c.pointerX;
  }
  EXPECT_EQ(Ball(m).y, startY) << "aiming moves the ball sideways only";
  // This has to come before any press in the test, or the release would count as a real drop.
  Pointer(PointerEvent::Type::Up, {0.5f, 0});
  EXPECT_FALSE(m->dropped) << "a release without a press on the board does nothing";
  Pointer(PointerEvent::Type::Down, {0.5f, 0});
  EXPECT_FALSE(m->dropped);
  // Switched off between press and release, so the launch velocity can be compared exactly, before
  // gravity adds to it.
  Body(m)->SetSimulated(false);
  Pointer(PointerEvent::Type::Up, {0.5f, 0});
  EXPECT_TRUE(m->dropped);
  EXPECT_TRUE(m->plinkoBallScript->dropped);
  EXPECT_EQ(Body(m)->velocity(), Vec2(0, -2));
  EXPECT_FLOAT_EQ(Body(m)->gravityScale(), 0.9f);
  Pointer(PointerEvent::Type::Move, {-1.5f, 0});
  EXPECT_NEAR(Ball(m).x, 0.5f, 1e-4f) << "a dropped ball no longer follows";
}

TEST_F(Pachinko, AStalledBallIsKickedUpAndSideways) {
  PlinkoMaster* m = OpenBoard();
  DropStill(m, 0);
  PlinkoBall* ball = m->plinkoBallScript.Get();
  // The view is 9.6 * 1080 / 1920 = 5.4 units wide on each side of the centre, so 4.6 is expected.
  EXPECT_FLOAT_EQ(ball->x, 5.4f - 0.8f) << "half the screen less 0.8";
  std::set<float> sideways;
  for (int i = 0; i < 20; ++i) {
    // Set again in every round, because the kick just given leaves the ball too fast to count as
    // stalled.
    Body(m)->SetVelocity({0.003f, 0.004f});  // speed 0.005: resting on a peg
    e.Step(1);
    EXPECT_EQ(Body(m)->velocity().y, PlinkoBall::kKickUp);
    EXPECT_LE(std::abs(Body(m)->velocity().x), ball->x);
    sideways.insert(Body(m)->velocity().x);
  }
  // A fixed sideways speed would leave a single entry in the set.
  EXPECT_GT(sideways.size(), 10u) << "the sideways part is drawn";
  Body(m)->SetVelocity({0, -0.5f});
  e.Step(1);
  EXPECT_EQ(Body(m)->velocity(), Vec2(0, -0.5f)) << "a moving ball is left alone";
}

TEST_F(Pachinko, ABallOverAPrizeWinsACopyAndTheBoardEnds) {
  for (bool withEvent : {true, false}) {
    PlinkoMaster* m = OpenBoard(withEvent);
    GameObject* prize = m->preSpawnedITems[2].Get();
    const std::string name = prize->name();
    DropStill(m, 0);
    engine::Vec3 at = prize->transform()->position();
    // The solver is off, so the ball is put right on the prize; the win has to come from the
    // board's own check of where the ball is.
    m->plinkoBall->transform()->SetPosition({at.x, at.y, at.z});
    e.Step(2);
    EXPECT_TRUE(m->plinkoBallScript->gottenItem);
    EXPECT_FLOAT_EQ(Body(m)->gravityScale(), 3);
    EXPECT_TRUE(panel->finished);
    EXPECT_FALSE(gm->viewingEvent);
    EXPECT_EQ(gm->inventoryPhase, game::GameManager::InventoryPhase::open);
    if (withEvent) {
      EXPECT_TRUE(event->IsFinished()) << "the room is done";
    }
    EXPECT_FALSE(prize->IsDestroyed()) << "the board keeps its item";
    GameObject* copy = nullptr;
    // The board's own item is skipped by pointer, and the copy is known by the suffix that
    // instantiating adds to the name.
    for (auto* item : engine::World::FindObjectsOfType<game::Item2>())
      if (item->gameObject() != prize && item->gameObject()->name() == name + "(Clone)")
        copy = item->gameObject();
    ASSERT_NE(copy, nullptr) << "no copy of " << name;
    EXPECT_TRUE(copy->GetComponent<game::ItemMovement>()->moveToItemTransform);
    EXPECT_EQ(copy->transform()->localScale().x, 1);
    EXPECT_EQ(copy->layer(), 0);
    EXPECT_EQ(copy->GetComponent<game::Item2>()->spriteRenderer->sortingLayerName, "Default");
    e.Step(120);
    EXPECT_EQ(engine::World::FindObjectOfType<PlinkoMaster>(), nullptr) << "the panel goes";
    // The copy outlives the panel, and a leftover one could be taken for the second round's prize.
    engine::Destroy(copy);
    e.Step(1);
  }
}

TEST_F(Pachinko, LeavingEndsTheBoardOnlyBeforeTheDropAndNeverDropsTheBall) {
  {
    PlinkoMaster* m = OpenBoard();
    DropStill(m, 0);
    // Fast enough not to count as a stall, so no kick mixes with the check on leaving.
    Body(m)->SetVelocity({0, -3});
    m->Leave();
    e.Step(1);
    EXPECT_FALSE(panel->finished) << "a falling ball must land first";
    engine::Destroy(m->gameObject());
    e.Step(1);
  }
  PlinkoMaster* m = OpenBoard();
  // Set by hand, so that finding it false afterwards shows that leaving cleared it.
  gm->viewingEvent = true;
  Pointer(PointerEvent::Type::Down, {0, 0});
  m->Leave();  // the leave button answers the same press
  Pointer(PointerEvent::Type::Up, {0, 0});
  EXPECT_TRUE(panel->finished);
  EXPECT_FALSE(gm->viewingEvent);
  EXPECT_FALSE(m->dropped) << "the press that left does not drop the ball";
  EXPECT_FALSE(event->IsFinished()) << "the NPC may open the board again";
  e.Step(60);
  EXPECT_EQ(engine::World::FindObjectOfType<PlinkoMaster>(), nullptr) << "the panel goes";
}

TEST_F(Pachinko, ASeededDropThroughThePegsEndsOnAPrize) {
  // The real solver: the ball falls from each aim through the shipped board's pegs, is kicked
  // out of any stall, and comes to a prize within half a minute.
  for (float aim : {-2.1f, -0.9f, 0.0f, 0.37f, 1.6f}) {
    // The same seed for each aim, so the starting point is the only thing that differs between the
    // drops.
    engine::Random::InitState(7);
    PlinkoMaster* m = OpenBoard();
    Pointer(PointerEvent::Type::Move, {aim, 0});
    Pointer(PointerEvent::Type::Down, {aim, 0});
    Pointer(PointerEvent::Type::Up, {aim, 0});
    int frames = 0;
    // The cap keeps a ball that never lands from hanging the test; 1500 frames for half a minute
    // means 50 frames a second.
    while (!m->plinkoBallScript->gottenItem && frames < 1500) {
      e.Step(1);
      ++frames;
    }
    EXPECT_TRUE(m->plinkoBallScript->gottenItem) << "aim " << aim;
    EXPECT_TRUE(event->IsFinished()) << "aim " << aim;
    const float boardBottom = m->itemsPositionParent->position().y - 4.9f;  // the floor
    EXPECT_GT(Ball(m).y, boardBottom) << "the ball stayed on the board";
    EXPECT_LT(std::abs(Ball(m).x), 3.4f) << "between the walls";
    engine::Destroy(m->gameObject());
    e.Step(1);
  }
}

}  // namespace
