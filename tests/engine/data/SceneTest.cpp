/*
 * Loads scenes by name through SceneManager and checks the world before and after. A name such as
 * Town stands for scenes/Town.json in the content folder. A good scene replaces the objects of the
 * last one, except those kept with DontDestroyOnLoad, while a refused scene leaves the world and
 * the active scene as they were.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

EngineOptions Content(const std::string& dir = "content") {
  EngineOptions o;
  o.contentDir = datatest::FixtureDir(dir);
  return o;
}

// Lists the active scene's roots only, so Keeper, once marked to survive, doesn't appear among
// them.
std::vector<std::string> RootNames() {
  std::vector<std::string> out;
  for (GameObject* g : SceneManager::RootObjects(SceneManager::ActiveScene().handle))
    out.push_back(g->name());
  return out;
}

TEST(SceneFiles, LoadingASceneBuildsItsFileAndReplacesTheLastScene) {
  Engine e(Content());
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->DontDestroyOnLoad();
  // A Ref turns false when its object is destroyed, so it can be tested after the load.
  Ref<GameObject> old = GameObject::Create("Old");

  ASSERT_TRUE(SceneManager::LoadScene("Town"));
  EXPECT_EQ(SceneManager::ActiveScene().name, "Town");
  EXPECT_FALSE(old) << "the last scene's objects are destroyed";
  EXPECT_EQ(RootNames(), (Lines{"Mayor", "TownGem"}));
  GameObject* mayor = World::Find("Mayor");
  ASSERT_TRUE(mayor);
  EXPECT_EQ(mayor->GetComponent<datatest::Glow>()->intensity, 3.0f);
  GameObject* gem = World::Find("TownGem");
  ASSERT_TRUE(gem) << "a template instance takes the name the scene gives it";
  EXPECT_EQ(gem->transform()->localPosition(), Vec3(5, 0, 0));
  EXPECT_TRUE(gem->transform()->Find("Spark"));

  Ref<GameObject> mayorRef = mayor;
  ASSERT_TRUE(SceneManager::LoadScene("Field"));
  e.Step(1);
  EXPECT_FALSE(mayorRef);
  EXPECT_EQ(RootNames(), Lines{"Scarecrow"});
  EXPECT_FALSE(keeper->IsDestroyed()) << "survivors outlive scene loads";
  EXPECT_EQ(World::Find("Keeper"), keeper);
}

TEST(SceneFiles, AnUnknownOrBrokenSceneChangesNothing) {
  Engine e(Content("broken"));
  Ref<GameObject> here = GameObject::Create("Here");
  Log::StartCapture();
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // The entry at index 1 names a missing template, and the whole scene is refused because of it.
  EXPECT_FALSE(SceneManager::LoadScene("Bad"));
  Lines log = Log::StopCapture();
  EXPECT_TRUE(here);
  EXPECT_EQ(SceneManager::ActiveScene().name, "Untitled");
  // The one object is Here.
  EXPECT_EQ(World::Get().LiveObjectCount(), 1u) << "a refused scene leaves nothing behind";
  // Two refused loads give four lines; the causes are at 0 and 2.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].rfind("error: scenes/Nowhere.json: no such file", 0), 0u) << log[0];
  EXPECT_EQ(log[2],
            "error: scenes/Bad.json: /1/template: bad template reference (templates/Nowhere.json: "
            "no such "
            "file in the content folder '" +
                datatest::FixtureDir("broken") + "')");
}

}  // namespace
