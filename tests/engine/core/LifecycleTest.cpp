/*
 * Checks when the lifecycle hooks of components run, and in which order, as objects are created,
 * activated, enabled, moved, destroyed or torn down with the engine. Most tests attach probes that
 * write "name:hook" to a journal, step the engine by whole frames and compare the journal with an
 * exact list. The journal is declared before the engine, because locals are destroyed in reverse
 * order and the teardown hooks still write to it. Destruction has two stages that the tests keep
 * apart: an object is marked at once, which turns its Refs null, and freed at the end of the
 * frame.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using engine::Destroy;
using engine::DestroyImmediate;
using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::World;
using enginetest::Probe;
using Journal = std::vector<std::string>;

namespace {

// Drops the per-frame noise so a test can look at the lifecycle hooks alone.
Journal Lifecycle(const Journal& j) {
  // Keeps create, enable, first, disable and destroy. The colon in the patterns matters: "p:first"
  // has no ":frame" or ":fixed" in it and stays.
  Journal out;
  for (auto& s : j)
    if (s.find(":frame") == std::string::npos && s.find(":fixed") == std::string::npos &&
        s.find(":late") == std::string::npos)
      out.push_back(s);
  return out;
}

TEST(Lifecycle, CreateAndEnableRunInsideAddComponentFirstFrameWaitsForNextFrame) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Probe>(&j, "p");
  EXPECT_EQ(j, (Journal{"p:create", "p:enable"}));
  e.Step(1);
  EXPECT_EQ(j, (Journal{"p:create", "p:enable", "p:first", "p:fixed", "p:frame", "p:late"}))
      << "the first-frame hook comes before the fixed steps, so the first fixed step is in the "
         "same frame";
  j.clear();
  e.Step(1);
  EXPECT_EQ(j, (Journal{"p:fixed", "p:frame", "p:late"}));
}

TEST(Lifecycle, ComponentAddedDuringAFrameStartsOnTheNextFrame) {
  struct Spawner : engine::Component {
    Journal* j;
    explicit Spawner(Journal* jj) : j(jj) {}
    void OnFrame() override {
      // The flag is needed because this hook runs again in the second step, where another probe
      // would add its own create and enable to the journal.
      if (!spawned) gameObject()->AddComponent<Probe>(j, "late-comer");
      spawned = true;
    }
    bool spawned = false;
  };
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  GameObject::Create("a")->AddComponent<Spawner>(&j);
  e.Step(1);  // the spawner starts and, in its first OnFrame, adds the probe
  EXPECT_EQ(j, (Journal{"late-comer:create", "late-comer:enable"}));
  j.clear();
  e.Step(1);
  EXPECT_EQ(
      j, (Journal{"late-comer:first", "late-comer:fixed", "late-comer:frame", "late-comer:late"}));
}

TEST(Lifecycle, InactiveObjectDefersCreationUntilActivated) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  // The child's own flag stays on while the parent is off, and the probe's hooks follow the state
  // of the whole hierarchy and not that flag.
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>(&j, "c");
  e.Step(2);
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c:create", "c:enable"}));
  // Creation happens once in a component's life; switching the parent off and on again brings only
  // disable and enable.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Lifecycle(j), (Journal{"c:create", "c:enable", "c:disable", "c:enable"}));
}

TEST(Lifecycle, EnabledFlagFiresEnableAndDisableOnlyOnChange) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  auto* p = GameObject::Create("a")->AddComponent<Probe>(&j, "p");
  p->SetEnabled(false);
  // The repeated call changes nothing and so adds no second "p:disable".
  p->SetEnabled(false);
  e.Step(1);
  EXPECT_EQ(j, (Journal{"p:create", "p:enable", "p:disable"}))
      << "a disabled component gets no frames";
  // The first-frame hook was not used up by the frame spent disabled; it comes in the first frame
  // that finds the component enabled.
  p->SetEnabled(true);
  e.Step(1);
  EXPECT_EQ(Lifecycle(j), (Journal{"p:create", "p:enable", "p:disable", "p:enable", "p:first"}));
}

TEST(Lifecycle, DestroyMarksNowAndFreesAtTheEndOfTheFrame) {
  struct Killer : engine::Component {
    Ref<GameObject> victim;
    bool sawNullRef = false, stillEnumerated = false;
    void OnFrame() override {
      if (!victim) return;
      // The raw pointer has to be taken before Destroy, because the Ref gives null from then on.
      // It stays usable here, since the object is freed only at the end of the frame.
      GameObject* v = victim.Get();
      Destroy(v);
      sawNullRef = victim.IsNull();
      for (GameObject* g : World::Get().Objects()) stillEnumerated |= (g == v);
    }
  };
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Probe>(&j, "v");
  GameObject::Create("child", victim->transform())->AddComponent<Probe>(&j, "child");
  auto* k = GameObject::Create("killer")->AddComponent<Killer>();
  k->victim = victim;
  e.Step(1);
  EXPECT_TRUE(k->sawNullRef);
  EXPECT_TRUE(k->stillEnumerated);
  Journal life = Lifecycle(j);
  ASSERT_GE(life.size(), 4u);
  // Only the tail is compared, as creation and first-frame entries come before it. Each object
  // finishes its disable and destroy before the next one starts, the parent ahead of its child.
  EXPECT_EQ(Journal(life.end() - 4, life.end()),
            (Journal{"v:disable", "v:destroy", "child:disable", "child:destroy"}));
  EXPECT_EQ(World::Get().LiveObjectCount(), 1u);
  EXPECT_EQ(World::Get().Objects().size(), 1u) << "freed at the end of the frame";
}

TEST(Lifecycle, TimedDestroyWaitsForScaledTime) {
  Engine e;
  Ref<GameObject> g = GameObject::Create("a");
  Destroy(g.Get(), 0.1f);
  // The wait of 0.1 is not over after four steps of the default length and is over within the
  // fifth.
  e.Step(4);
  EXPECT_TRUE(g);
  e.Step(1);
  EXPECT_FALSE(g);
}

TEST(Lifecycle, DestroyImmediateRunsHooksInsideTheCallAndUnlinks) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>(&j, "c");
  // Both hooks and the unlinking from the parent are complete when the call returns, with no frame
  // in between.
  DestroyImmediate(child);
  EXPECT_EQ(j, (Journal{"c:create", "c:enable", "c:disable", "c:destroy"}));
  EXPECT_EQ(parent->transform()->childCount(), 0u);
  e.Step(1);
  // Four entries, as before the step: the freeing at the end of the frame doesn't call the hooks
  // again.
  EXPECT_EQ(j.size(), 4u) << "hooks never run twice";
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  GameObject* g = GameObject::Create("a");
  auto* p = g->AddComponent<Probe>(&j, "p");
  Destroy(p);
  // The lookup already skips the component although its hooks and its removal come with the next
  // step.
  EXPECT_EQ(g->GetComponent<Probe>(), nullptr) << "a marked component is not found any more";
  e.Step(1);
  EXPECT_EQ(Lifecycle(j), (Journal{"p:create", "p:enable", "p:disable", "p:destroy"}));
  EXPECT_EQ(g->RawComponents().size(), 1u) << "only the Transform is left";
}

TEST(Lifecycle, EngineTeardownRunsDestructionHooks) {
  Journal j;
  {
    Engine e;
    GameObject::Create("a")->AddComponent<Probe>(&j, "p");
  }
  EXPECT_EQ(j, (Journal{"p:create", "p:enable", "p:disable", "p:destroy"}));
}

// An object placed under a dying parent shares its fate even when it joins after the mark. It is
// still a live object until the end of the frame, so it is created, enabled and given its
// first-frame hook before it goes.
TEST(Lifecycle, ObjectsPutUnderAParentMarkedForDestructionGoWithIt) {
  struct Tree {
    GameObject* parent;
    GameObject* child;
  };
  struct Case {
    const char* name;
    // The cases are lambdas without captures, which convert to this plain function pointer; all
    // they need is passed in the Tree.
    GameObject* (*act)(Tree&);  // destroys the parent and returns the object put under it
  };
  const Case cases[] = {
      {"created under it",
       [](Tree& t) {
         Destroy(t.parent);
         return GameObject::Create("kid", t.parent->transform());
       }},
      {"moved under it",
       [](Tree& t) {
         GameObject* kid = GameObject::Create("kid");
         Destroy(t.parent);
         kid->transform()->SetParent(t.parent->transform());
         return kid;
       }},
      {"created under its child",
       [](Tree& t) {
         Destroy(t.parent);
         return GameObject::Create("kid", t.child->transform());
       }},
      {"created under it after DestroyImmediate",
       [](Tree& t) {
         // The parent's transform is still used after the immediate destruction: the hooks have
         // run, but the object itself stays until the frame ends.
         DestroyImmediate(t.parent);
         return GameObject::Create("kid", t.parent->transform());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine e;
    Tree t{GameObject::Create("parent"), nullptr};
    t.child = GameObject::Create("child", t.parent->transform());
    GameObject* kid = c.act(t);
    kid->AddComponent<Probe>(&j, "kid");
    Ref<GameObject> kidRef = kid;
    EXPECT_TRUE(kidRef) << "it lives until its parent is freed";
    e.Step(1);
    EXPECT_FALSE(kidRef);
    EXPECT_EQ(Lifecycle(j),
              (Journal{"kid:create", "kid:enable", "kid:first", "kid:disable", "kid:destroy"}));
    // The parent, its child and the kid are all gone after one frame.
    EXPECT_TRUE(World::Get().Objects().empty());
  }
}

TEST(Lifecycle, AnObjectMovedOutOfADyingParentInTimeSurvives) {
  Engine e;
  GameObject* parent = GameObject::Create("parent");
  Destroy(parent);
  Ref<GameObject> kid = GameObject::Create("kid", parent->transform());
  // This must come before the step, because what counts is where the object hangs when the frame
  // ends.
  kid->transform()->SetParent(nullptr);
  e.Step(1);
  ASSERT_TRUE(kid);
  EXPECT_EQ(kid->transform()->parent(), nullptr);
  EXPECT_EQ(World::Get().Objects().size(), 1u);
}

// Teardown also reaches a child of an object that was marked but never freed, and an object that
// is born while teardown is running.
TEST(Lifecycle, EngineTeardownRunsTheHooksOfEveryObjectStillAlive) {
  // Spawns an object with a probe from its destruction hook, as a death effect would.
  struct Spawner : engine::Component {
    Journal* j = nullptr;
    void OnDestroy() override { GameObject::Create("spawned")->AddComponent<Probe>(j, "spawned"); }
  };
  Journal j;
  {
    Engine e;
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>(&j, "parent");
    GameObject::Create("spawner")->AddComponent<Spawner>()->j = &j;
    e.Step(1);
    // Drops the entries of the first frame, so the parent's creation is not in the list expected
    // below.
    j.clear();
    Destroy(parent);  // no frame ends before the engine does
    GameObject::Create("kid", parent->transform())->AddComponent<Probe>(&j, "kid");
  }
  // The kid is created and enabled at once, before the engine ends. Teardown then handles the
  // marked parent, next the spawner, whose hook creates and enables "spawned", then the kid, and
  // last the newcomer, which gets its disable and destroy as well.
  EXPECT_EQ(Lifecycle(j), (Journal{"kid:create", "kid:enable", "parent:disable", "parent:destroy",
                                   "spawned:create", "spawned:enable", "kid:disable", "kid:destroy",
                                   "spawned:disable", "spawned:destroy"}));
}

TEST(Lifecycle, CreationBatchHoldsHooksUntilTheTreeIsComplete) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  {
    engine::CreationBatch batch;
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Probe>(&j, "root");
    GameObject::Create("child", root->transform())->AddComponent<Probe>(&j, "child");
    EXPECT_TRUE(j.empty());
  }
  // The hooks run when the batch goes out of scope, object by object: the root gets both create
  // and enable before the child gets its first.
  EXPECT_EQ(j, (Journal{"root:create", "root:enable", "child:create", "child:enable"}));
}

TEST(Lifecycle, CreationBatchAlsoHoldsHooksOfWhatItAddsToOrActivatesOnOlderObjects) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  GameObject* old = GameObject::Create("old");
  GameObject* asleep = GameObject::Create("asleep");
  asleep->AddComponent<Probe>(&j, "asleep");
  // The probe was created and enabled before the batch, so activating the object inside it owes
  // only "asleep:enable" and no second create.
  asleep->SetActive(false);
  j.clear();
  {
    engine::CreationBatch batch;
    old->AddComponent<Probe>(&j, "added");
    asleep->SetActive(true);
    GameObject::Create("new")->AddComponent<Probe>(&j, "new");
    EXPECT_TRUE(j.empty());
  }
  EXPECT_EQ(j,
            (Journal{"new:create", "new:enable", "added:create", "added:enable", "asleep:enable"}))
      << "the batch's own objects first, then the older ones, each hook once";
}

}  // namespace
