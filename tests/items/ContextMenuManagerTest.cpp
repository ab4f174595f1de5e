// The context-menu manager: one live instance per scene, and nothing held once it is gone.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "items/ContextMenuManager.h"

namespace {

using engine::GameObject;
using game::ContextMenuManager;

TEST(ContextMenuManager, ALaterManagerDestroysItsOwnObjectAndTheInstanceGoesWithItsObject) {
  engine::Engine engine;
  EXPECT_EQ(ContextMenuManager::main(), nullptr);
  auto* first = GameObject::Create("A")->AddComponent<ContextMenuManager>();
  EXPECT_EQ(first->currentState, ContextMenuManager::CurrentState::noMenu);
  // Held through a Ref because the object is destroyed while the test still needs to ask about it.
  engine::Ref<GameObject> second = GameObject::Create("B");
  second->AddComponent<ContextMenuManager>();
  EXPECT_EQ(ContextMenuManager::main(), first);
  // No frame has run since `AddComponent`, so a surplus manager removes its object at once and
  // leaves `main()` pointing at the first.
  EXPECT_FALSE(second) << "the later manager's whole object goes";

  engine::Destroy(first->gameObject());
  // Checked before the step: the instance is cleared by the `Destroy` call and not a frame later.
  EXPECT_EQ(ContextMenuManager::main(), nullptr);
  engine.Step(1);
  auto* third = GameObject::Create("C")->AddComponent<ContextMenuManager>();
  EXPECT_EQ(ContextMenuManager::main(), third) << "a manager made after the first is gone leads";

  // The third manager is not destroyed by hand; loading the scene alone has to clear the instance.
  engine::SceneManager::LoadEmptyScene("Next");
  EXPECT_EQ(ContextMenuManager::main(), nullptr) << "each scene brings its own manager";
}

}  // namespace
