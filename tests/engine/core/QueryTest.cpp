/*
 * Checks how components and objects are found, across the scene through World and from one object
 * through its own, child and parent lookups. Each test builds a fresh Engine, on which the static
 * World and SceneManager calls act, and most compare the ids of numbered markers. The recurring
 * pattern is search, change, search again, because answers are kept between calls and must follow
 * adds, destroys and frees. Destroy hides its target from searches at once, while the memory goes
 * in the following Step; DestroyImmediate does not wait for it. The last test covers what lives
 * through a scene change.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using engine::Engine;
using engine::GameObject;
using engine::SceneManager;
using engine::World;

namespace {

struct Marker : engine::Component {
  int id = 0;
  explicit Marker(int i = 0) : id(i) {}
};
struct Other : engine::Component {};
// A Special is also a Marker, so searches for Marker must return it in its creation place among
// the plain ones.
struct Special : Marker {
  explicit Special(int i) : Marker(i) {}
};
// A type that is not a component, reached from a component deriving from it as well.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
// Listener is the second base, so its part normally sits at another address than the component
// itself. A lookup by Listener has to return the converted pointer, not the component's address
// taken as a Listener.
struct Hearing : engine::Component, Listener {};

// Keeps the order of the search result, so comparing with a list of ids checks the order as well
// as the contents.
std::vector<int> Ids(const std::vector<Marker*>& v) {
  std::vector<int> out;
  for (auto* m : v) out.push_back(m->id);
  return out;
}

TEST(Query, SceneSearchesGoInCreationOrderAndSkipInactiveUnlessAsked) {
  Engine e;
  GameObject* late = GameObject::Create("late");
  GameObject* early = GameObject::Create("early");
  early->AddComponent<Marker>(1);
  late->AddComponent<Marker>(2);  // created after marker 1, although its object is older
  GameObject* hidden = GameObject::Create("hidden");
  hidden->AddComponent<Marker>(3);
  hidden->SetActive(false);
  // A disabled component on an active object is skipped just like one on an inactive object, which
  // leaves marker 2 as the sole default answer.
  early->GetComponent<Marker>()->SetEnabled(false);

  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>()), (std::vector<int>{2}));
  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(World::FindObjectOfType<Marker>()->id, 2);
  EXPECT_EQ(World::FindObjectOfType<Other>(), nullptr);
}

// The scene searches by type keep an index per type from their first use on; the answers must
// follow the adds, destructions and frees after it, and a type first asked for late must still
// see every component.
TEST(Query, SceneSearchesByTypeFollowAddsDestructionsAndFrees) {
  struct Late : engine::Component {};
  {
    Engine earlier;  // numbers the types' indexes: Listener's comes before Late's
    World::FindObjectsOfType<Listener>();
    World::FindObjectsOfType<Late>();
  }
  Engine e;
  // Here Late is asked for first and Listener only near the end, the reverse of the engine above,
  // so the indexes are first used out of their numbered order.
  World::FindObjectsOfType<Late>();
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Marker>(1);
  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>()), (std::vector<int>{1}));

  GameObject* b = GameObject::Create("b");
  auto* two = b->AddComponent<Special>(2);
  // Marker 3 joins the older object a after marker 2 went to b. The expected 1, 2, 3 shows that
  // results are not grouped by object.
  a->AddComponent<Marker>(3);
  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 3}));

  engine::Destroy(two);
  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>()), (std::vector<int>{1, 3}))
      << "a marked component is gone at once";
  e.Step(1);  // freed
  b->AddComponent<Marker>(4);
  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>()), (std::vector<int>{1, 3, 4}));
  // Takes markers 1 and 3 along with their object, without a Step in between; marker 4 lives on b
  // and stays.
  engine::DestroyImmediate(a);
  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>()), (std::vector<int>{4}));
  e.Step(1);

  // Asked for the first time after frees: the components made before them count too.
  auto* hearing = b->AddComponent<Hearing>();
  GameObject* c = GameObject::Create("c");
  // Leaves a freed component behind the Hearing one, so the first search for Listener has to cope
  // with it while catching up on older components.
  engine::Destroy(c->AddComponent<Other>());
  e.Step(1);
  EXPECT_EQ(World::FindObjectsOfType<Listener>(), std::vector<Listener*>{hearing})
      << "an interface is answered at its own address";
  EXPECT_EQ(World::FindObjectOfType<Marker>()->id, 4);
  EXPECT_EQ(World::FindObjectOfType<Special>(), nullptr);
}

TEST(Query, SceneSearchesStartAfreshWithEachEngine) {
  {
    Engine e;
    GameObject::Create("a")->AddComponent<Marker>(1);
    ASSERT_EQ(World::FindObjectsOfType<Marker>().size(), 1u);
  }
  // The first engine has to be gone before this one starts, hence the inner block. Its index held
  // marker 1, which must not show up here.
  Engine e;
  EXPECT_TRUE(World::FindObjectsOfType<Marker>().empty());
  GameObject::Create("b")->AddComponent<Marker>(2);
  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>()), (std::vector<int>{2}));
}

TEST(Query, TagsAndNames) {
  Engine e;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c", b->transform());
  a->SetTag("Enemy");
  c->SetTag("Enemy");
  // Both a and c carry the tag; the single search answers with a, which was created first.
  EXPECT_EQ(World::FindWithTag("Enemy"), a);
  EXPECT_EQ(World::FindGameObjectsWithTag("Enemy").size(), 2u);
  EXPECT_EQ(World::Find("b/c"), c);
  // A bare name also finds an object below the root level; the path form above names the parent
  // too.
  EXPECT_EQ(World::Find("c"), c);
  a->SetActive(false);
  EXPECT_EQ(World::FindWithTag("Enemy"), c);
  engine::Destroy(c);
  EXPECT_EQ(World::FindWithTag("Enemy"), nullptr) << "a marked object is gone for queries";
}

TEST(Query, ChildrenAndParents) {
  Engine e;
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  GameObject* other = GameObject::Create("other", root->transform());
  root->AddComponent<Marker>(0);
  leaf->AddComponent<Marker>(2);
  other->AddComponent<Marker>(3);
  // Deactivating mid also makes leaf inactive, although leaf's own flag is untouched. That is why
  // marker 2 appears below only when inactive objects are asked for.
  mid->SetActive(false);

  // The search starts at the object itself: marker 0 sits on root, not on a child.
  EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<int>{0, 3}));
  EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(leaf->GetComponentInParent<Marker>()->id, 0)
      << "inactive objects on the way are skipped";
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(true)->id, 2);
  // Counts leaf's own marker and root's; mid has none and adds nothing.
  EXPECT_EQ(leaf->GetComponentsInParent<Marker>(true).size(), 2u);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(true)->id, 2);
}

// Objects keep what earlier lookups by type found; the answers must still follow the adds,
// destructions and frees.
TEST(ComponentLookup, AnswersFollowAddsDestructionsAndFrees) {
  Engine e;
  GameObject* g = GameObject::Create("g");
  // Asking before anything is added lets the object record "none" for Marker, an answer that the
  // add below has to invalidate.
  EXPECT_EQ(g->GetComponent<Marker>(), nullptr);
  EXPECT_TRUE(g->GetComponents<Marker>().empty());

  auto* first = g->AddComponent<Marker>(1);
  g->AddComponent<Special>(2);
  EXPECT_EQ(g->GetComponent<Marker>(), first) << "a missing answer goes with the next add";
  EXPECT_EQ(Ids(g->GetComponents<Marker>()), (std::vector<int>{1, 2}));
  EXPECT_EQ(g->GetComponent<Special>()->id, 2);

  engine::Destroy(first);
  EXPECT_EQ(g->GetComponent<Marker>()->id, 2) << "destroyed counts at once, before the free";
  EXPECT_EQ(Ids(g->GetComponents<Marker>()), (std::vector<int>{2}));
  e.Step(1);
  EXPECT_EQ(g->GetComponent<Marker>()->id, 2);

  g->AddComponent<Marker>(3);
  EXPECT_EQ(Ids(g->GetComponents<Marker>()), (std::vector<int>{2, 3}));
  // Removes marker 2, the recorded answer for both Marker and Special. Marker moves on to 3, while
  // Special has nothing left.
  engine::DestroyImmediate(g->GetComponent<Special>());
  EXPECT_EQ(g->GetComponent<Marker>()->id, 3);
  EXPECT_EQ(g->GetComponent<Special>(), nullptr);
}

TEST(ComponentLookup, AFreedComponentIsNeverAnsweredByItsReusedSlot) {
  Engine e;
  GameObject* a = GameObject::Create("a");
  auto* gone = a->AddComponent<Marker>(1);
  // This lookup makes the object record the component, so there is a stale answer to guard against
  // once it is freed.
  ASSERT_EQ(a->GetComponent<Marker>(), gone);
  engine::Destroy(gone);
  e.Step(1);  // freed: its slot is free for the next object
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Marker>(2);
  EXPECT_EQ(a->GetComponent<Marker>(), nullptr);
  EXPECT_TRUE(a->GetComponents<Marker>().empty());
  EXPECT_EQ(b->GetComponent<Marker>()->id, 2);
}

TEST(ComponentLookup, AnInterfaceIsAnsweredAtItsOwnAddress) {
  Engine e;
  GameObject* g = GameObject::Create("g");
  auto* hearing = g->AddComponent<Hearing>();
  Listener* expected = hearing;
  for (int i = 0; i < 2; ++i) {  // the first lookup searches, the second is answered from record
    ASSERT_EQ(g->GetComponent<Listener>(), expected);
    // Writes through the interface pointer. The total of 2 is read back through the component, so
    // both lookups must have reached the same Listener part.
    g->GetComponent<Listener>()->heard += 1;
    ASSERT_EQ(g->GetComponents<Listener>(), std::vector<Listener*>{expected});
  }
  EXPECT_EQ(hearing->heard, 2);
}

TEST(Scene, LoadingASceneDestroysAllButSurvivors) {
  Engine e;
  // Held by Ref because the load destroys objects: a Ref then turns false, where a raw pointer
  // would dangle.
  engine::Ref<GameObject> keeper = GameObject::Create("keeper");
  GameObject::Create("keeper-child", keeper->transform());
  engine::Ref<GameObject> plain = GameObject::Create("plain");
  keeper->DontDestroyOnLoad();
  SceneManager::LoadEmptyScene("Next");
  EXPECT_EQ(SceneManager::ActiveScene().name, "Next");
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(plain);
  GameObject* fresh = GameObject::Create("fresh");
  EXPECT_EQ(fresh->scene(), SceneManager::ActiveScene().handle);
  // The child survived along with keeper but is no root, so one root is counted.
  EXPECT_EQ(SceneManager::RootObjects(SceneManager::kSurvivorScene).size(), 1u);
  EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene")) << "no scene builder is installed here";
  EXPECT_EQ(SceneManager::ActiveScene().name, "Next") << "a failed load changes nothing";
}

}  // namespace
