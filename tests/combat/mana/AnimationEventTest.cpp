// The animation-event relay: its operations as the content's animation events call them, by name.
#include <gtest/gtest.h>

#include <string>

#include "combat/AnimationEvent.h"
#include "dungeon/EventNPC.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/ManaWorld.h"

namespace mana_test {
namespace {

using engine::Ref;
using game::AnimationEvent;

// Each row: the operation, whether the relay's object has a room-event character below it, and
// whether the parent, the object and the character's object are still there, and the object
// active, a frame later.
TEST(AnimationEventRelay, DestroysOrHidesItsObjectsAsAsked) {
  struct Row {
    const char* operation;
    bool withCharacter;
    bool parentLives, objectLives, objectActive;
  };
  const Row rows[] = {
      {"DestroyMe", false, true, false, false},
      {"DestroyMyParent", false, false, false, false},
      {"Disable", false, true, true, false},
      {"DisableAndNestUnderDungeon", false, true, false, false},
      {"DisableAndNestUnderDungeon", true, true, true, false},
      {"DontFindMe", false, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.operation) + (row.withCharacter ? " with character" : ""));
    ManaWorld w;
    GameObject* parent = GameObject::Create("Room");
    GameObject* object = GameObject::Create("Visual", parent->transform());
    auto* relay = object->AddComponent<AnimationEvent>();
    Ref<GameObject> character;
    if (row.withCharacter) {
      character = GameObject::Create("Keeper", object->transform());
      character->AddComponent<game::EventNPC>();
    }
    Ref<GameObject> parentRef = parent, objectRef = object;
    w.engine.Step(1);
    ASSERT_TRUE(engine::TypeRegistry::Call(*relay, row.operation));
    w.engine.Step(1);
    EXPECT_EQ(!parentRef.IsNull(), row.parentLives);
    EXPECT_EQ(!objectRef.IsNull(), row.objectLives);
    if (objectRef) {
      EXPECT_EQ(objectRef->activeSelf(), row.objectActive);
      EXPECT_EQ(objectRef->GetComponent<AnimationEvent>()->dontFindMe,
                std::string(row.operation) == "DontFindMe");
    }
    if (row.withCharacter) {
      EXPECT_TRUE(character);
    }
  }
}

TEST(AnimationEventRelay, DestroyingTheParentOfARootDoesNothing) {
  ManaWorld w;
  GameObject* root = GameObject::Create("Root");
  auto* relay = root->AddComponent<AnimationEvent>();
  Ref<GameObject> ref = root;
  relay->DestroyMyParent();
  w.engine.Step(1);
  EXPECT_TRUE(ref);
}

// The relay finds the combat flow at its first frame and hands the two moments of an action on.
TEST(AnimationEventRelay, TellsTheCombatFlowThatTheActionTookEffectAndEnded) {
  ManaWorld w;
  auto* relay = GameObject::Create("Player")->AddComponent<AnimationEvent>();
  w.engine.Step(1);
  EXPECT_EQ(relay->gameFlowManager.Get(), w.flow);
  ASSERT_TRUE(engine::TypeRegistry::Call(*relay, "PerformActionEffect"));
  EXPECT_TRUE(w.flow->actionPerformed);
  EXPECT_FALSE(w.flow->actionFinished);
  ASSERT_TRUE(engine::TypeRegistry::Call(*relay, "CompleteAction"));
  EXPECT_TRUE(w.flow->actionFinished);
}

}  // namespace
}  // namespace mana_test
