/*
 * Checks that a Ref finds its object only while that very object lives. A slot is used again once
 * its object is freed, also by a later engine, so the slot number alone cannot identify the
 * target.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;

namespace {

struct Base : engine::Component {};
struct Derived : Base {};

TEST(Ref, StaleHandleNeverReachesTheObjectThatReusesItsSlot) {
  Engine e;
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> ra = a;
  uint32_t slot = a->SlotIndex();
  engine::Destroy(a);
  e.Step(1);
  // Make objects until one lands in the freed slot.
  GameObject* reuse = nullptr;
  for (int i = 0; i < 8 && !reuse; ++i) {
    GameObject* g = GameObject::Create("b");
    // An object and its transform each take a slot, so the freed one may come back as either.
    if (g->SlotIndex() == slot || g->transform()->SlotIndex() == slot) reuse = g;
  }
  ASSERT_NE(reuse, nullptr);
  EXPECT_TRUE(ra.IsNull());
  // A Ref whose target is gone reads as null but still differs from one that was never set.
  EXPECT_TRUE(ra.WasSet());
}

TEST(Ref, CastsComparesAndSurvivesEngines) {
  Ref<GameObject> fromOldEngine;
  {
    Engine e;
    GameObject* g = GameObject::Create("a");
    auto* d = g->AddComponent<Derived>();
    Ref<Base> asBase = Ref<Derived>(d);
    EXPECT_EQ(asBase.Get(), static_cast<Base*>(d));
    EXPECT_EQ(engine::RefCast<Derived>(asBase).Get(), d);
    auto* plain = g->AddComponent<Base>();
    // The cast looks at the object's real type: a plain Base gives a null Ref.
    EXPECT_TRUE(engine::RefCast<Derived>(Ref<Base>(plain)).IsNull());
    EXPECT_TRUE(asBase == Ref<Derived>(d));
    EXPECT_FALSE(asBase == Ref<Base>(plain));
    EXPECT_TRUE(Ref<Base>() == nullptr);
    fromOldEngine = g;
  }
  Engine e2;
  // Gives the new engine an object that could occupy the old slot, which the old Ref must not pick
  // up.
  GameObject::Create("x");
  EXPECT_TRUE(fromOldEngine.IsNull());
}

}  // namespace
