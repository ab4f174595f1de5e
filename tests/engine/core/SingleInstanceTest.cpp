/*
 * Claims one static reference from two components in turn and checks that the first claimant
 * survives a scene load.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"

using namespace engine;

namespace {

struct Service : Component {
  static inline Ref<Service> instance;
  void OnCreate() override { ClaimSingleInstance(instance, this); }
};

TEST(SingleInstance, TheFirstStaysThroughSceneLoadsAndALaterOneGoes) {
  Engine e;
  // Static, so a value from earlier use would otherwise be met by the first claim.
  Service::instance = nullptr;
  GameObject* first = GameObject::Create("first");
  first->AddComponent<Service>();
  // A Ref can be asked whether its object is gone.
  Ref<GameObject> second = GameObject::Create("second");
  second->AddComponent<Service>();
  EXPECT_EQ(Service::instance->gameObject(), first);
  EXPECT_TRUE(second.IsNull()) << "the duplicate's whole object is destroyed";
  SceneManager::LoadEmptyScene("Next");
  ASSERT_TRUE(Service::instance);
  EXPECT_EQ(Service::instance->gameObject(), first);
}

}  // namespace
