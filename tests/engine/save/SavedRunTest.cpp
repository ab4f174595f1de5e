// Object trees and the random state through one save file and back: what a run save does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "ObjectArchiveTestTypes.h"
#include "SaveFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/save/ObjectArchiveReader.h"
#include "engine/save/ObjectArchiveWriter.h"

using namespace engine;
using savetest::Cell;
using savetest::Loot;

namespace {

class SavedRun : public engine::testing::SaveFixture {};

// Draws from the global random state and so advances it by n. Two calls give equal lists when they
// start from the same state, which lets the list serve as a fingerprint of that state.
std::vector<int> Draws(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
  return out;
}

TEST_F(SavedRun, TreesWithCrossReferencesAndTheRandomStateComeBackFromTheFile) {
  Engine e;
  GameObject* rooms = GameObject::Create("Rooms");
  GameObject* room = GameObject::Create("Room", rooms->transform());
  room->AddComponent<Cell>()->runic = true;
  GameObject* pack = GameObject::Create("Backpack");
  GameObject* sword = GameObject::Create("Sword", pack->transform());
  GameObject* shield = GameObject::Create("Shield", pack->transform());
  Loot* swordLoot = sword->AddComponent<Loot>();
  Loot* shieldLoot = shield->AddComponent<Loot>();
  swordLoot->label = "sword";
  swordLoot->cost = 12;
  swordLoot->partner = shieldLoot;  // a sibling
  swordLoot->room = room;           // into the other tree
  swordLoot->shine = 4;             // not saved
  shieldLoot->neighbours = {sword, room};
  // With this reference the trees point at each other: the sword's loot at the room, the room's
  // cell at the shield. Whichever tree is read first therefore refers to an object in the one read
  // after it.
  room->GetComponent<Cell>()->next = shield;

  Random::InitState(1234);
  // Moves the state past its seeded start, so a save that kept just the seed 1234 would fail the
  // comparison of draws below.
  Draws(3);
  {
    SaveFile file = SaveFile::Create(At("kvbRun0.sav"));
    ObjectArchiveWriter writer;
    // Both trees go into one writer before Write, because their references cross. The results come
    // back in the order of the Add calls: trees[0] is the dungeon, trees[1] the backpack.
    ASSERT_TRUE(writer.Add("dungeon", rooms));
    ASSERT_TRUE(writer.Add("backpack", pack));
    std::vector<nlohmann::ordered_json> trees = writer.Write();
    ASSERT_EQ(trees.size(), 2u);
    file.SetJson("dungeon", trees[0]);
    file.SetJson("backpack", trees[1]);
    // The state is stored before the five draws that fill expected, so restoring it must replay
    // exactly those five.
    file.Set("random", Random::state());
    file.Set("floor", 3);
    file.Commit();
  }
  const std::vector<int> expected = Draws(5);
  // The originals go and the generator gets another seed, so what is checked below has to come
  // from the file and not from leftovers in memory.
  DestroyImmediate(rooms);
  DestroyImmediate(pack);
  Random::InitState(99);

  SaveFile file = Open("kvbRun0.sav");
  ASSERT_TRUE(file.existed());
  // Keys come back in the order they were set; sorted, backpack would stand first.
  EXPECT_EQ(file.Keys(), (std::vector<std::string>{"dungeon", "backpack", "random", "floor"}));
  ObjectArchiveReader reader;
  ASSERT_NE(file.JsonAt("dungeon"), nullptr);
  ASSERT_NE(file.JsonAt("backpack"), nullptr);
  reader.Add("dungeon", *file.JsonAt("dungeon"));
  reader.Add("backpack", *file.JsonAt("backpack"));
  // One Read follows both Add calls, so references between the trees can be resolved.
  ASSERT_TRUE(reader.Read());
  EXPECT_TRUE(reader.errors().empty());
  Random::SetState(file.Get("random", Random::State{}));
  EXPECT_EQ(file.Get("floor", 0), 3);

  EXPECT_EQ(Draws(5), expected);
  GameObject* loadedRoom = reader.Root("dungeon")->transform()->Find("Room")->gameObject();
  GameObject* loadedPack = reader.Root("backpack");
  Loot* loadedSword = loadedPack->transform()->Find("Sword")->gameObject()->GetComponent<Loot>();
  Loot* loadedShield = loadedPack->transform()->Find("Shield")->gameObject()->GetComponent<Loot>();
  ASSERT_TRUE(loadedSword && loadedShield);
  EXPECT_EQ(loadedSword->label, "sword");
  EXPECT_EQ(loadedSword->cost, 12);
  EXPECT_EQ(loadedSword->shine, 0.0f) << "a field that does not persist keeps its default";
  // Compares addresses: the reference must lead to the very object that was loaded, not to an
  // equal copy.
  EXPECT_EQ(loadedSword->partner.Get(), loadedShield);
  EXPECT_EQ(loadedSword->room.Get(), loadedRoom);
  ASSERT_EQ(loadedShield->neighbours.size(), 2u);
  EXPECT_EQ(loadedShield->neighbours[0].Get(), loadedSword->gameObject());
  EXPECT_EQ(loadedShield->neighbours[1].Get(), loadedRoom);
  EXPECT_TRUE(loadedRoom->GetComponent<Cell>()->runic);
  EXPECT_EQ(loadedRoom->GetComponent<Cell>()->next.Get(), loadedShield->gameObject());
}

}  // namespace
