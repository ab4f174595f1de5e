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
  early->GetComponent<Marker>()->SetEnabled(false);

  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>()), (std::vector<int>{2}));
  EXPECT_EQ(Ids(World::FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(World::FindObjectOfType<Marker>()->id, 2);
  EXPECT_EQ(World::FindObjectOfType<Other>(), nullptr);
}

TEST(Query, TagsAndNames) {
  Engine e;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c", b->transform());
  a->SetTag("Enemy");
  c->SetTag("Enemy");
  EXPECT_EQ(World::FindWithTag("Enemy"), a);
  EXPECT_EQ(World::FindGameObjectsWithTag("Enemy").size(), 2u);
  EXPECT_EQ(World::Find("b/c"), c);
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
  mid->SetActive(false);

  EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<int>{0, 3}));
  EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(leaf->GetComponentInParent<Marker>()->id, 0)
      << "inactive objects on the way are skipped";
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(true)->id, 2);
  EXPECT_EQ(leaf->GetComponentsInParent<Marker>(true).size(), 2u);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(true)->id, 2);
}

TEST(Scene, LoadingASceneDestroysAllButSurvivors) {
  Engine e;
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
  EXPECT_EQ(SceneManager::RootObjects(SceneManager::kSurvivorScene).size(), 1u);
  EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene")) << "no scene builder is installed here";
  EXPECT_EQ(SceneManager::ActiveScene().name, "Next") << "a failed load changes nothing";
}

}  // namespace
