/*
 * Object trees are saved to JSON and loaded back, either as new objects or into ones that already
 * exist, and the results are compared with the scene they came from. Build makes that scene,
 * SaveThroughText turns named trees into parsed JSON, and a reader given the same names hands back
 * the loaded roots. An Engine has to exist before objects are made, and trees have to be added
 * before Write or Read is called. Child indices and JSON paths in the tests depend on the order in
 * which Build creates objects, so a change there has to be followed through the tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ObjectArchiveTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/save/ObjectArchiveReader.h"
#include "engine/save/ObjectArchiveWriter.h"

using namespace engine;
using nlohmann::ordered_json;
using savetest::Cell;
using savetest::Cost;
using savetest::Effect;
using savetest::Loot;
using savetest::Probe;
using savetest::Rarity;
using savetest::Treasure;
using Lines = std::vector<std::string>;

namespace {

// Asset paths in the tests, such as "templates/Crate.json", are relative to this content folder.
EngineOptions Content() {
  EngineOptions o;
  o.contentDir = savetest::FixtureDir();
  return o;
}

// The index-th child that is not destroyed (destroyed ones stay listed until the frame ends).
GameObject* Child(GameObject* g, size_t index) {
  // The destroyed check comes first and short-circuits, so index counts down only on live
  // children: with a destroyed first child, index 0 gives the second one. The test for 0 uses the
  // value before the decrement, so the unsigned index is returned on before a wrapped value could
  // matter.
  for (Transform* t : g->transform()->children())
    if (!t->gameObject()->IsDestroyed() && index-- == 0) return t->gameObject();
  // Reached when there are index or fewer live children; most callers use the result without a
  // check, so a missing child ends in a null access rather than a failed expectation.
  return nullptr;
}

// Skips destroyed children just as Child does, so the name at position i belongs to Child(g, i).
std::vector<std::string> ChildNames(GameObject* g) {
  std::vector<std::string> names;
  for (Transform* t : g->transform()->children())
    if (!t->gameObject()->IsDestroyed()) names.push_back(t->gameObject()->name());
  return names;
}

// Counts lines, not occurrences: a line that holds the part twice adds 1.
size_t CountWith(const Lines& lines, const std::string& part) {
  size_t n = 0;
  for (const std::string& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

// A floor of two rooms and a backpack with a grid of three cells and two crates made from a
// template, one of them changed in play: a child destroyed, one added, fields changed.
struct Scene {
  // Plain pointers that own nothing. Once a test has called DestroyImmediate on the roots, it has
  // to take its objects from the reader instead.
  GameObject* rooms = nullptr;
  GameObject* backpack = nullptr;
  GameObject* grid = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
};

// The backpack's live children end up as Grid (0), the crate a (1) and the crate b (2), which is
// what paths like "/children/1" rely on. Each crate has its Loot as component 0.
Scene Build() {
  Scene s;
  s.rooms = GameObject::Create("Rooms");
  s.rooms->SetTag("RoomsParent");
  GameObject* room0 = GameObject::Create("Room", s.rooms->transform());
  GameObject* room1 = GameObject::Create("Room", s.rooms->transform());
  // The rooms refer to each other, so the first one's record holds a reference to an object that
  // comes later in the tree.
  room0->AddComponent<Cell>()->next = room1;
  room1->AddComponent<Cell>()->next = room0;

  s.backpack = GameObject::Create("Inventory");
  s.backpack->SetTag("Inventory");
  s.backpack->SetLayer(2);
  s.grid = GameObject::Create("Grid", s.backpack->transform());
  // Cell i sits at x = i, and only cell 0 is not runic. The 5 visits differ from the default of 0,
  // so a load that carried them over would be noticed.
  for (int i = 0; i < 3; ++i) {
    GameObject* cell = GameObject::Create("Cell", s.grid->transform());
    cell->transform()->SetLocalPosition(Vec3(float(i), 0.5f, 0));
    Cell* c = cell->AddComponent<Cell>();
    c->runic = i != 0;
    c->visits = 5;
  }
  // The Probe sits beside a Cell that is runic, so its journal lines end in "runic=1" once the
  // saved fields are in place.
  Child(s.grid, 2)->AddComponent<Probe>();

  auto crate = AssetDatabase::Load<Template>("templates/Crate.json");
  // The first crate is made without a position or rotation of its own, the second with both, so
  // the load has to bring back values that came from the call and not from the template.
  s.a = Instantiate(*crate, std::nullopt, std::nullopt, s.backpack->transform());
  s.b = Instantiate(*crate, Vec3(2, 1, 0), 90.0f, s.backpack->transform());
  auto shared = std::make_shared<Effect>();
  shared->value = 3;
  shared->target = Rarity::Legendary;

  Loot* la = s.a->GetComponent<Loot>();
  la->cost = 12;
  // 0.1 has no exact binary form, and the test compares with plain equality, so the text has to
  // carry enough digits to give the same float again.
  la->weight = 0.1f;
  la->label = "sword";
  la->rarity = Rarity::Rare;
  la->kinds = {Rarity::Rare, Rarity::Legendary};
  la->flags = {true, false, true};
  Cost cost;
  cost.type = 1;
  cost.baseValue = 2.5f;
  cost.costModifiers = {{2, 0.25f}, {1, -1}};
  // A transient field inside a record inside a list: it is set to 9 here and is back at -1 after a
  // load.
  cost.currentValue = 9;
  la->costs = {cost};
  la->effect = shared;
  // A sibling, an object deeper in the tree and a null: the null has to keep its slot, or the list
  // would come back shorter.
  la->neighbours = {s.b, Child(s.grid, 1), nullptr};
  // The next three references cover the other targets: a component, a Transform, and an object in
  // the other tree, which resolves only if that tree is loaded too.
  la->partner = s.b->GetComponent<Loot>();
  la->anchor = s.grid->transform();
  la->room = room1;
  la->treasure = AssetDatabase::Load<Treasure>("data/Gold.json");
  la->spawn = crate;
  la->hits = 4;
  // Left out of saves, so a loaded crate shows the template's 0.5 and not this 9.
  la->shine = 9;

  Loot* lb = s.b->GetComponent<Loot>();
  lb->effect = shared;
  lb->cost = 7;
  lb->partner = la;
  // Destroy only marks the lid, which stays in the child list until the frame ends. The tests save
  // without a Step in between, so the writer meets a destroyed child and has to leave it out.
  Destroy(s.b->transform()->Find("Lid")->gameObject());
  // No template holds this child, so a load can make it only from its own record.
  GameObject* sticker = GameObject::Create("Sticker", s.b->transform());
  sticker->AddComponent<Loot>()->label = "sticker";
  // The charm is an instance of a template of its own inside the crate, so this change lands on a
  // nested instance.
  s.b->transform()->Find("Charm")->gameObject()->GetComponent<Loot>()->label = "charm+";
  return s;
}

// Saves the trees and hands back what a file would give: the values after a trip through text.
std::vector<ordered_json> SaveThroughText(
    const std::vector<std::pair<std::string, GameObject*>>& trees) {
  // Names have to be unique and roots not null, since Add refuses anything else. The checks here
  // are expectations, so a failure is reported but the helper still returns.
  ObjectArchiveWriter writer;
  for (auto& [name, root] : trees) EXPECT_TRUE(writer.Add(name, root));
  // Values come in the order the trees were added: with dungeon first and backpack second,
  // saved[1] is the backpack.
  std::vector<ordered_json> values = writer.Write();
  EXPECT_EQ(writer.errors(), Lines{});
  for (ordered_json& v : values) v = ordered_json::parse(v.dump());
  return values;
}

// The originals are destroyed before the read, so each match below comes from the JSON. The second
// save compares everything at once; the single checks after it cover what two equal saves can't
// show, such as unsaved fields and the exact targets of references.
TEST(ObjectArchive, ATreeComesBackWithItsTemplatesFieldsAndReferences) {
  Engine e(Content());
  Scene s = Build();
  std::vector<ordered_json> saved =
      SaveThroughText({{"dungeon", s.rooms}, {"backpack", s.backpack}});
  ASSERT_EQ(saved.size(), 2u);
  DestroyImmediate(s.rooms);
  DestroyImmediate(s.backpack);

  ObjectArchiveReader reader;
  reader.Add("dungeon", saved[0]);
  reader.Add("backpack", saved[1]);
  EXPECT_TRUE(reader.Read());
  EXPECT_EQ(reader.errors(), Lines{});
  GameObject* rooms = reader.Root("dungeon");
  GameObject* backpack = reader.Root("backpack");
  // Both roots are used without a check from here on, so a missing one has to end the test.
  ASSERT_TRUE(rooms && backpack);

  // Saving what was loaded gives the same values: every object, component, saved field,
  // template mark and reference came back where it was.
  EXPECT_EQ(SaveThroughText({{"dungeon", rooms}, {"backpack", backpack}}), saved);

  EXPECT_EQ(backpack->tag(), "Inventory");
  EXPECT_EQ(backpack->layer(), 2);
  ASSERT_EQ(ChildNames(backpack), (Lines{"Grid", "Crate(Clone)", "Crate(Clone)"}));
  GameObject* grid = Child(backpack, 0);
  GameObject* a = Child(backpack, 1);
  GameObject* b = Child(backpack, 2);
  EXPECT_EQ(a->templatePath(), "templates/Crate.json");
  EXPECT_EQ(a->tag(), "Item") << "from the template, and saved";
  // The untouched crate has both template children, each of them once: the saved children are
  // matched with those the template makes, not added to them.
  EXPECT_EQ(ChildNames(a), (Lines{"Lid", "Charm"}));
  EXPECT_EQ(ChildNames(b), (Lines{"Charm", "Sticker"}))
      << "the child destroyed in play stays gone; the one added in play is back";
  EXPECT_EQ(b->transform()->Find("Charm")->gameObject()->templatePath(), "templates/Charm.json");
  EXPECT_EQ(b->transform()->Find("Charm")->gameObject()->GetComponent<Loot>()->label, "charm+");
  EXPECT_EQ(b->transform()->localPosition(), Vec3(2, 1, 0));
  EXPECT_EQ(b->transform()->localRotation(), 90.0f);
  EXPECT_EQ(Child(grid, 2)->transform()->localPosition(), Vec3(2, 0.5f, 0));

  Loot* la = a->GetComponent<Loot>();
  EXPECT_EQ(la->cost, 12);
  EXPECT_EQ(la->weight, 0.1f);
  EXPECT_EQ(la->label, "sword");
  EXPECT_EQ(la->rarity, Rarity::Rare);
  EXPECT_EQ(la->kinds, (std::vector<Rarity>{Rarity::Rare, Rarity::Legendary}));
  EXPECT_EQ(la->flags, (std::vector<bool>{true, false, true}));
  ASSERT_EQ(la->costs.size(), 1u);
  EXPECT_EQ(la->costs[0].baseValue, 2.5f);
  ASSERT_EQ(la->costs[0].costModifiers.size(), 2u);
  // The second modifier was given as {1, -1}, so this checks both its place in the list and its
  // sign.
  EXPECT_EQ(la->costs[0].costModifiers[1].value, -1.0f);
  EXPECT_EQ(la->costs[0].currentValue, -1) << "transient: at its default";
  EXPECT_EQ(la->hits, 4) << "runtime state that saves keep";
  EXPECT_EQ(la->shine, 0.5f) << "not saved: the template's value";
  EXPECT_EQ(Child(grid, 0)->GetComponent<Cell>()->visits, 0) << "not saved: the type's default";
  EXPECT_TRUE(Child(grid, 1)->GetComponent<Cell>()->runic);
  EXPECT_TRUE(Child(grid, 2)->GetComponent<Probe>());

  Loot* lb = b->GetComponent<Loot>();
  ASSERT_TRUE(la->effect && lb->effect);
  // The values of the effects are compared, not their pointers, because each crate carries its own
  // copy in the save.
  EXPECT_EQ(la->effect->value, 3.0f);
  EXPECT_EQ(lb->effect->target, Rarity::Legendary) << "a shared record is saved by value";
  ASSERT_EQ(la->neighbours.size(), 3u);
  EXPECT_EQ(la->neighbours[0].Get(), b);
  EXPECT_EQ(la->neighbours[1].Get(), Child(grid, 1));
  EXPECT_TRUE(la->neighbours[2].IsNull());
  // The crates point at each other, so the reference in the first record names a component that
  // appears only later in the text.
  EXPECT_EQ(la->partner.Get(), lb);
  EXPECT_EQ(lb->partner.Get(), la);
  EXPECT_EQ(la->anchor.Get(), grid->transform());
  EXPECT_EQ(la->room.Get(), Child(rooms, 1)) << "a reference into the other tree of the file";
  EXPECT_EQ(Child(rooms, 0)->GetComponent<Cell>()->next.Get(), Child(rooms, 1));
  EXPECT_EQ(la->treasure, AssetDatabase::Load<Treasure>("data/Gold.json"))
      << "assets come back by identity";
  ASSERT_TRUE(la->spawn);
  EXPECT_EQ(la->spawn->path(), "templates/Crate.json");
}

// The scene is changed in as many ways as a load has to undo: something missing, something extra,
// changed fields, a changed flag and a changed order. Afterwards the kept objects must still be
// the same ones, not equal copies.
TEST(ObjectArchive, LoadingIntoAnExistingObjectKeepsMatchingObjectsAndRemakesTheRest) {
  Engine e(Content());
  Scene s = Build();
  std::vector<ordered_json> saved = SaveThroughText({{"backpack", s.backpack}});

  // Play goes on after the save: a crate goes, an object and a component come, fields change.
  Ref<GameObject> grid = s.grid, cell0 = Child(s.grid, 0), cell2 = Child(s.grid, 2);
  // This crate is gone for good after the Step below, so the load has to make it again.
  Destroy(s.a);
  GameObject* old = GameObject::Create("Old", s.backpack->transform());
  // The grid had no Cell when it was saved, so the load has to take this one away.
  s.grid->AddComponent<Cell>();
  // Of the three changes to this cell, visits is not saved and has to stay 7, while runic and the
  // enabled flag have to go back to false and true.
  cell0->GetComponent<Cell>()->visits = 7;
  cell0->GetComponent<Cell>()->runic = true;
  cell0->GetComponent<Cell>()->SetEnabled(false);
  // With the Probe gone, the load has to create a new one, which is what the journal check below
  // watches.
  Destroy(cell2->GetComponent<Probe>());
  // The save holds true here. Were the new Probe started before the fields are loaded, its lines
  // would read "runic=0".
  cell2->GetComponent<Cell>()->runic = false;
  // Puts the grid behind the crate and "Old", so finding it at index 0 later shows that the load
  // restored the order.
  s.grid->transform()->SetAsLastSibling();
  // Ends the frame, so the destroyed crate and Probe are really gone before the load looks for
  // matches.
  e.Step(1);
  // Clears what building the scene and destroying the Probe wrote, so only lines from the load
  // remain.
  savetest::Journal().clear();

  ObjectArchiveReader reader;
  // The third argument is the object to load into; without it the reader makes a new root.
  reader.Add("backpack", saved[0], s.backpack);
  EXPECT_TRUE(reader.Read());
  EXPECT_EQ(reader.errors(), Lines{});
  EXPECT_EQ(reader.Root("backpack"), s.backpack);
  EXPECT_EQ(savetest::Journal(), (Lines{"Cell:create runic=1", "Cell:enable runic=1"}))
      << "the component the load adds starts once its fields hold the saved values";

  EXPECT_EQ(Child(s.backpack, 0), grid.Get())
      << "matched objects are kept, not remade, and put back in their saved order";
  // No frame has run since the load, so the object is still there to be asked.
  EXPECT_TRUE(old->IsDestroyed()) << "an object the save doesn't hold goes";
  EXPECT_EQ(grid->GetComponents<Cell>().size(), 0u) << "so does a component it doesn't hold";
  EXPECT_EQ(ChildNames(s.backpack), (Lines{"Grid", "Crate(Clone)", "Crate(Clone)"}))
      << "the destroyed crate is made again from its template, in its saved place";
  EXPECT_EQ(Child(grid.Get(), 0), cell0.Get());
  EXPECT_EQ(Child(grid.Get(), 2), cell2.Get());
  EXPECT_FALSE(Child(grid.Get(), 0)->GetComponent<Cell>()->runic);
  EXPECT_EQ(cell0->GetComponent<Cell>()->visits, 7) << "a field saves don't carry keeps its value";
  EXPECT_TRUE(cell0->GetComponent<Cell>()->enabled());
  EXPECT_EQ(Child(s.backpack, 1)->GetComponent<Loot>()->label, "sword");
  // The remade crate refers to the one that was kept, so references work between new and old
  // objects.
  EXPECT_EQ(Child(s.backpack, 1)->GetComponent<Loot>()->partner.Get(),
            Child(s.backpack, 2)->GetComponent<Loot>());
  // Destruction the load put off is carried out here and must not change names or order.
  e.Step(1);
  EXPECT_EQ(ChildNames(s.backpack), (Lines{"Grid", "Crate(Clone)", "Crate(Clone)"}));
}

// The Probe is saved enabled and then disabled, so the load has to turn it on again through its
// hook and not just set a flag.
TEST(ObjectArchive, AnEnabledFlagChangedByALoadReachesTheComponentsHooks) {
  Engine e(Content());
  GameObject* root = GameObject::Create("Cell");
  root->AddComponent<Probe>();
  std::vector<ordered_json> saved = SaveThroughText({{"cell", root}});
  root->GetComponent<Probe>()->SetEnabled(false);
  // Cleared after the disable, which writes a line of its own.
  savetest::Journal().clear();

  ObjectArchiveReader reader;
  reader.Add("cell", saved[0], root);
  EXPECT_TRUE(reader.Read());
  // One line and no "create": the existing component was kept. The object has no Cell, so the
  // runic part is missing although the object is named "Cell".
  EXPECT_EQ(savetest::Journal(), Lines{"Cell:enable"});
  EXPECT_TRUE(root->GetComponent<Probe>()->enabled());
}

TEST(ObjectArchive, AReferenceOutOfTheSavedTreesIsSavedAsNullAndNotedOnce) {
  Engine e(Content());
  Scene s = Build();
  Loot* la = s.a->GetComponent<Loot>();
  // Two of the three targets are in the rooms tree, which isn't saved, and the grid is inside the
  // backpack. With room set to null below, exactly 2 references leave the tree.
  la->neighbours = {s.rooms, Child(s.rooms, 0), s.grid};
  la->room = nullptr;
  Log::StartCapture();
  ObjectArchiveWriter writer;
  writer.Add("backpack", s.backpack);
  std::vector<ordered_json> saved = writer.Write();
  Lines log = Log::StopCapture();
  EXPECT_EQ(writer.errors(), Lines{}) << "leaving the saved trees is not an error";
  // Both lost references share a single log line, which gives their number.
  EXPECT_EQ(CountWith(log, "outside the saved trees"), 1u);
  EXPECT_EQ(CountWith(log, "2 reference(s)"), 1u);

  ObjectArchiveReader reader;
  reader.Add("backpack", saved[0]);
  EXPECT_TRUE(reader.Read());
  Loot* loaded = Child(reader.Root("backpack"), 1)->GetComponent<Loot>();
  // Lost references keep their slots as nulls, so the grid is still at index 2.
  ASSERT_EQ(loaded->neighbours.size(), 3u);
  EXPECT_TRUE(loaded->neighbours[0].IsNull());
  EXPECT_TRUE(loaded->neighbours[1].IsNull());
  EXPECT_EQ(loaded->neighbours[2].Get(), Child(reader.Root("backpack"), 0));
}

TEST(ObjectArchive, AReferenceIntoATreeThatIsNotLoadedReadsAsNullNotedOnce) {
  Engine e(Content());
  Scene s = Build();
  std::vector<ordered_json> saved =
      SaveThroughText({{"dungeon", s.rooms}, {"backpack", s.backpack}});
  Log::StartCapture();
  ObjectArchiveReader reader;
  // Only the backpack is added, so the crate's room, which lies in the dungeon, has no target.
  // Read still succeeds, because this counts as a note and not as an error.
  reader.Add("backpack", saved[1]);
  EXPECT_TRUE(reader.Read());
  Lines log = Log::StopCapture();
  EXPECT_EQ(CountWith(log, "trees that were not loaded"), 1u);
  EXPECT_TRUE(Child(reader.Root("backpack"), 1)->GetComponent<Loot>()->room.IsNull());
}

// Each case puts one bad value into a good save and expects exactly one error, a matching log line
// and an otherwise complete load.
TEST(ObjectArchive, BadSavedTreesAreReportedAndTheRestLoads) {
  struct Case {
    const char* what;
    const char* pointer;  // in the saved backpack tree
    // Replaces what the pointer leads to, or adds it when the key is absent, as with "shine" and
    // "colour". A braced list of key and value pairs becomes a JSON object, so {{"a", 1}} is not a
    // list.
    ordered_json value;
    const char* message;
  };
  const Case cases[] = {
      {"unknown template", "/children/1/template", "templates/Gone.json",
       "/children/1/template: unknown template 'templates/Gone.json'"},
      {"unknown component type", "/children/0/children/0/components/0/type", "Ghost",
       "/children/0/children/0/components/0/type: unknown component type 'Ghost'"},
      {"reference that does not resolve",
       "/children/1/components/0/fields/partner",
       {{"object", 99}, {"component", "Loot"}},
       "fields/partner: no object 99 in tree 'backpack'"},
      {"reference into a broken object",
       "/children/1/components/0/fields/anchor",
       {{"object", 1}, {"component", "Transform"}, {"index", 3}},
       "fields/anchor: object 'Grid' has no Transform component number 3"},
      {"field of the wrong type", "/children/1/components/0/fields/cost", "twelve",
       "fields/cost: expected a whole number"},
      {"list of the wrong type",
       "/children/1/components/0/fields/costs",
       {{"a", 1}},
       "fields/costs: expected a list"},
      {"children that are not a list", "/children/0/children/0/children", 5,
       "/children/0/children/0/children: expected a list of objects"},
      {"a child that is not an object", "/children/0/children/0", "cell",
       "/children/0/children/0: expected a saved object"},
      {"a field saves leave out", "/children/1/components/0/fields/shine", 4,
       "fields/shine: not a saved field"},
      {"an unknown key", "/children/1/colour", "red", "/children/1/colour: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine and scene for each case, so nothing damaged or logged in one reaches the next.
    Engine e(Content());
    Scene s = Build();
    std::vector<ordered_json> saved =
        SaveThroughText({{"dungeon", s.rooms}, {"backpack", s.backpack}});
    DestroyImmediate(s.rooms);
    DestroyImmediate(s.backpack);
    saved[1][ordered_json::json_pointer(c.pointer)] = c.value;

    Log::StartCapture();
    ObjectArchiveReader reader;
    reader.Add("dungeon", saved[0]);
    reader.Add("backpack", saved[1]);
    EXPECT_FALSE(reader.Read());
    Lines log = Log::StopCapture();
    // Has to stop the case on failure, since the lines below read errors()[0].
    ASSERT_EQ(reader.errors().size(), 1u) << ::testing::PrintToString(reader.errors());
    EXPECT_NE(reader.errors()[0].find("tree 'backpack'"), std::string::npos) << reader.errors()[0];
    EXPECT_NE(reader.errors()[0].find(c.message), std::string::npos) << reader.errors()[0];
    EXPECT_EQ(CountWith(log, c.message), 1u);

    // The rest loads: the crate with its saved fields, and the reference into the other tree.
    GameObject* backpack = reader.Root("backpack");
    // These checks hold for every case because none of them damages the label, the room or the
    // second crate's partner. A new case has to leave those alone too.
    ASSERT_TRUE(backpack);
    ASSERT_EQ(ChildNames(backpack), (Lines{"Grid", "Crate(Clone)", "Crate(Clone)"}));
    Loot* la = Child(backpack, 1)->GetComponent<Loot>();
    ASSERT_TRUE(la);
    EXPECT_EQ(la->label, "sword");
    EXPECT_EQ(la->room.Get(), Child(reader.Root("dungeon"), 1));
    EXPECT_EQ(Child(backpack, 2)->GetComponent<Loot>()->partner.Get(), la);
  }
}

TEST(ObjectArchive, AnObjectWhoseTemplateIsGoneIsBuiltFromItsSavedState) {
  Engine e(Content());
  Scene s = Build();
  std::vector<ordered_json> saved = SaveThroughText({{"backpack", s.backpack}});
  // Child 2 is the second crate, whose lid was destroyed, whose cost is 7 and which has an added
  // sticker, so its saved state differs clearly from the template's.
  saved[0]["children"][2]["template"] = "templates/Gone.json";
  ObjectArchiveReader reader;
  reader.Add("backpack", saved[0]);
  EXPECT_FALSE(reader.Read());
  GameObject* b = Child(reader.Root("backpack"), 2);
  EXPECT_EQ(ChildNames(b), (Lines{"Charm", "Sticker"}));
  EXPECT_EQ(b->GetComponent<Loot>()->cost, 7);
  EXPECT_EQ(b->GetComponent<Loot>()->shine, 0.0f) << "no template: the type's default";
  EXPECT_EQ(b->templatePath(), "templates/Gone.json") << "kept, so that a later save keeps it";
}

TEST(ObjectArchive, ACopyOfAnInstanceIsSavedAsAnInstanceOfTheSameTemplate) {
  Engine e(Content());
  auto crate = AssetDatabase::Load<Template>("templates/Crate.json");
  // The inner call makes an instance of the template and the outer one copies that live object.
  // Only the copy is saved, so the template mark must have come along with it.
  GameObject* copy = Instantiate(Instantiate(*crate));
  GameObject* plain = Instantiate(GameObject::Create("Plain"));
  std::vector<ordered_json> saved = SaveThroughText({{"copy", copy}, {"plain", plain}});
  EXPECT_EQ(saved[0]["template"], "templates/Crate.json");
  // Child 1 is the charm, which has a template of its own; child 0 is a plain part of the crate
  // and carries no mark.
  EXPECT_EQ(saved[0]["children"][1]["template"], "templates/Charm.json");
  EXPECT_FALSE(saved[0]["children"][0].contains("template"));
  EXPECT_FALSE(saved[1].contains("template"));
}

TEST(ObjectArchive, AddRefusesNullRootsAndTakenNames) {
  Engine e(Content());
  GameObject* g = GameObject::Create("g");
  ObjectArchiveWriter writer;
  Log::StartCapture();
  EXPECT_TRUE(writer.Add("one", g));
  EXPECT_FALSE(writer.Add("one", g));
  EXPECT_FALSE(writer.Add("two", nullptr));
  Log::StopCapture();
  // Each refusal leaves one error, and neither stops Write from giving the one tree that was
  // accepted.
  EXPECT_EQ(writer.errors().size(), 2u);
  EXPECT_EQ(writer.Write().size(), 1u);
}

}  // namespace
