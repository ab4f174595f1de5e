/*
 * Checks how templates and live objects become new object trees, and how such a tree goes back to
 * JSON. A test starts an Engine on the fixture folder, gets a Template from AssetDatabase or from
 * inline text, or builds objects in code, and then looks at the resulting tree, the captured log
 * or the Journal that component hooks write to. The Journal outlives a single test, so the fixture
 * empties it first, and tests empty it again where setup would add lines to the part they measure.
 * The Engine comes first in each test, before assets are loaded or objects made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/data/TreeWriter.h"

using namespace engine;
using datatest::Glow;
using datatest::Journal;
using datatest::Weapon;
using datatest::ZoneData;
using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// Asset paths in these tests, such as templates/Sword.json, are looked up below this folder, and
// messages about missing files quote it.
EngineOptions Content() {
  EngineOptions o;
  o.contentDir = datatest::FixtureDir();
  return o;
}

// Follows a path of names separated by slashes, such as Gem/Spark, starting below g. Gives null
// when nothing is found, so callers assert on the result before they use it; g itself must not be
// null.
GameObject* Child(GameObject* g, const std::string& path) {
  Transform* t = g->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Creates a template from text under the name items/sword.json, which is why expected messages
// begin with that name. A caller that passes errors judges the list itself; without it, any error
// fails the test here. The text must be well-formed JSON, since json::parse throws otherwise,
// before Template::Create is reached.
std::shared_ptr<Template> Inline(const std::string& text, Lines* errors = nullptr) {
  Lines e;
  auto t = Template::Create("items/sword.json", json::parse(text), e);
  if (errors)
    *errors = e;
  else
    EXPECT_EQ(e, Lines{});
  return t;
}

class InstantiateTest : public ::testing::Test {
 protected:
  // Hook lines left by an earlier test in the same process would upset the checks that compare the
  // whole Journal, its size or its emptiness.
  void SetUp() override { Journal().clear(); }
};

// Makes two instances of one template, so that the checks can tell what belongs to each instance,
// its objects and the references between them, from what both share, its assets.
TEST_F(InstantiateTest, TemplateInstanceHoldsItsFieldsAndRefersToItsOwnObjects) {
  Engine e(Content());
  auto sword = AssetDatabase::Load<Template>("templates/Sword.json");
  ASSERT_TRUE(sword);
  GameObject* a = Instantiate(*sword);
  GameObject* b = Instantiate(*sword);
  ASSERT_TRUE(a && b);

  EXPECT_EQ(a->name(), "Sword(Clone)");
  EXPECT_EQ(a->tag(), "Item");
  EXPECT_EQ(a->layer(), 3);
  EXPECT_EQ(a->transform()->localPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(a->transform()->localRotation(), 90.0f);
  GameObject* blade = Child(a, "Blade");
  GameObject* gem = Child(a, "Gem");
  GameObject* spark = Child(a, "Gem/Spark");
  ASSERT_TRUE(blade && gem && spark)
      << "children keep their names; a nested template keeps its root's";
  EXPECT_EQ(gem->transform()->localPosition(), Vec3(0, 1, 0))
      << "the override replaces the position";
  EXPECT_EQ(gem->transform()->localScale(), Vec3(2, 2, 1))
      << "and leaves the nested template's scale";
  // Spark is found by its path although it is inactive. Its inactive state is also why the hook
  // lists in the tests below have no line for it.
  EXPECT_FALSE(spark->activeSelf());

  auto* w = a->GetComponent<Weapon>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->damage, 7);
  // An exact comparison: the field must hold the very float that the literal gives, with no
  // rounding error picked up on the way from the file.
  EXPECT_EQ(w->reach, 0.1f);
  EXPECT_EQ(w->title, "Blade of Tests");
  EXPECT_EQ(w->kind, datatest::Kind::Block);
  EXPECT_EQ(w->combo, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(w->kinds, (std::vector<datatest::Kind>{datatest::Kind::Heal, datatest::Kind::Damage}));
  EXPECT_EQ(w->stats.power, 4);
  EXPECT_EQ(w->stats.weight, 0.5f);
  EXPECT_EQ(w->stats.tags, (std::vector<std::string>{"sharp", "old"}));

  // References must lead to the objects of this instance, and a component reference to the
  // component on the right object, not just to the object.
  EXPECT_EQ(w->holder.Get(), a);
  EXPECT_EQ(w->glow.Get(), blade->GetComponent<Glow>());
  ASSERT_EQ(w->targets.size(), 3u);
  EXPECT_EQ(w->targets[0].Get(), blade);
  EXPECT_EQ(w->targets[1].Get(), spark);
  // An unset entry keeps its place in the list instead of being dropped, so the size stays 3 and
  // the indexes of the other entries don't shift.
  EXPECT_FALSE(w->targets[2].WasSet());
  auto* gemWeapon = gem->GetComponent<Weapon>();
  EXPECT_EQ(gemWeapon->holder.Get(), gem) << "a nested template's paths start at its own root";
  EXPECT_EQ(gemWeapon->glow.Get(), gem->GetComponent<Glow>());

  // A reference resolved once and kept for later instances would lead to the objects of a here.
  auto* wb = b->GetComponent<Weapon>();
  EXPECT_EQ(wb->holder.Get(), b);
  EXPECT_EQ(wb->glow.Get(), Child(b, "Blade")->GetComponent<Glow>());

  // These hold only if loading a path again gives the object that the field already refers to; a
  // second object with equal contents would fail.
  EXPECT_EQ(w->drop, AssetDatabase::Load<Template>("templates/Gem.json"));
  EXPECT_EQ(w->zone, AssetDatabase::Load<ZoneData>("data/Dungeon.json"));
  EXPECT_EQ(w->icon, AssetDatabase::Load("atlases/Icons.atlas#sword"));
  EXPECT_EQ(wb->zone, w->zone) << "assets are shared by identity";
}

// The first line already shows glow=Blade, though Blade's own hooks come later, so references are
// filled before any hook runs. After that the order goes from parent to child and component by
// component, with create followed at once by enable.
TEST_F(InstantiateTest, CreationHooksRunAfterTheWholeTreeIsFilledInCreationOrder) {
  Engine e(Content());
  auto sword = AssetDatabase::Load<Template>("templates/Sword.json");
  ASSERT_TRUE(sword);
  // Drops whatever came before, so that the comparison covers the Instantiate call alone.
  Journal().clear();
  Instantiate(*sword);
  EXPECT_EQ(Journal(), (Lines{
                           "Sword(Clone):Weapon:create damage=7 glow=Blade holder=Sword(Clone)",
                           "Sword(Clone):Weapon:enable",
                           "Blade:Glow:create",
                           "Blade:Glow:enable",
                           "Gem:Glow:create",
                           "Gem:Glow:enable",
                           "Gem:Weapon:create damage=2 glow=Gem holder=Gem",
                           "Gem:Weapon:enable",
                       }))
      << "the inactive Spark gets no hooks";
  Journal().clear();
  // The first hook doesn't run during Instantiate but in the next step, once for each active
  // component and in the same order as creation.
  e.Step(1);
  EXPECT_EQ(Journal(), (Lines{"Sword(Clone):Weapon:first", "Blade:Glow:first", "Gem:Glow:first",
                              "Gem:Weapon:first"}));
}

TEST_F(InstantiateTest, PlacementFollowsPositionRotationAndParent) {
  Engine e(Content());
  auto sword = AssetDatabase::Load<Template>("templates/Sword.json");
  GameObject* holder = GameObject::Create("Holder");
  // The holder is both moved and turned, so that local and world values differ and a mix-up of the
  // two shows in the checks below.
  holder->transform()->SetPosition({10, 0, 0});
  holder->transform()->SetRotation(90);

  // Without a parent the given values replace the template's own position (1, 2, 0) and rotation
  // 90.
  GameObject* atRoot = Instantiate(*sword, Vec3(3, 4, 0), 45.0f);
  EXPECT_EQ(atRoot->transform()->position(), Vec3(3, 4, 0));
  EXPECT_EQ(atRoot->transform()->rotation(), 45.0f);

  // With neither position nor rotation given, the template's values count as local to the parent,
  // and the world placement follows from the holder.
  GameObject* local = Instantiate(*sword, std::nullopt, std::nullopt, holder->transform());
  EXPECT_EQ(local->transform()->parent(), holder->transform());
  EXPECT_EQ(local->transform()->localPosition(), Vec3(1, 2, 0)) << "the template's local values";
  EXPECT_EQ(local->transform()->localRotation(), 90.0f);

  // A given position is a world position even under a parent. Here it lies (-7, 4) away from the
  // holder and has to pass through the holder's rotation, so x and y are compared with a
  // tolerance.
  GameObject* placed = Instantiate(*sword, Vec3(3, 4, 0), std::nullopt, holder->transform());
  EXPECT_EQ(placed->transform()->parent(), holder->transform());
  Vec3 p = placed->transform()->position();
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  // The holder's 90 and the template's local 90 add up to 180.
  EXPECT_EQ(placed->transform()->rotation(), 180.0f)
      << "rotation not given: the template's local one";
}

TEST_F(InstantiateTest, HooksOfAnInstanceUnderAnInactiveParentWaitForActivation) {
  Engine e(Content());
  auto gem = AssetDatabase::Load<Template>("templates/Gem.json");
  GameObject* shelf = GameObject::Create("Shelf");
  // Has to come before Instantiate: under an active shelf the hooks would run at once and the
  // Journal would not be empty.
  shelf->SetActive(false);
  GameObject* g = Instantiate(*gem, std::nullopt, std::nullopt, shelf->transform());
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(g->activeInHierarchy());
  shelf->SetActive(true);
  // Create and enable for the Glow and the Weapon of Gem make 2 x 2 = 4 lines. Spark is inactive
  // itself, so activating the shelf adds nothing for it.
  EXPECT_EQ(Journal().size(), 4u);
}

// Changes the source after it was made, then copies it. A copy built from the template instead of
// the live object would show damage 7 again and lack the fourth target.
TEST_F(InstantiateTest, CopyOfALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
  Engine e(Content());
  auto sword = AssetDatabase::Load<Template>("templates/Sword.json");
  GameObject* outside = GameObject::Create("Outside");
  GameObject* source = Instantiate(*sword);
  auto* w = source->GetComponent<Weapon>();
  w->damage = 9;
  w->charge = 5;
  w->runtimeHits = 3;
  // Becomes the entry at index 3, the only target that lies outside the copied tree.
  w->targets.push_back(outside);
  auto made = std::make_shared<Asset>();  // made in code: no path, still shared by the copy
  w->icon = made;
  Child(source, "Blade")->GetComponent<Glow>()->intensity = 4;
  Child(source, "Blade")->GetComponent<Glow>()->SetEnabled(false);
  // Making the source wrote hook lines too; without this, the front of the Journal would be the
  // source's create line instead of the copy's.
  Journal().clear();

  GameObject* copy = Instantiate(source);
  ASSERT_TRUE(copy);
  // The suffix is added to the source's current name, which already has one. Only the root gets
  // it; Blade keeps its name.
  EXPECT_EQ(copy->name(), "Sword(Clone)(Clone)");
  EXPECT_EQ(copy->tag(), "Item");
  EXPECT_EQ(Child(copy, "Blade")->name(), "Blade");
  auto* c = copy->GetComponent<Weapon>();
  EXPECT_EQ(c->damage, 9);
  // charge is described but marked kNoTemplate, while runtimeHits isn't described at all. Both
  // fall back to the 0 of a new component, though the source holds 5 and 3.
  EXPECT_EQ(c->charge, 0) << "runtime state is not copied";
  EXPECT_EQ(c->runtimeHits, 0) << "undescribed state is not copied";
  EXPECT_EQ(c->holder.Get(), copy);
  GameObject* blade = Child(copy, "Blade");
  // A reference to something inside the source must move to its counterpart in the copy. Kept as
  // it was, it would tie the copy to the source's Blade.
  EXPECT_EQ(c->glow.Get(), blade->GetComponent<Glow>());
  EXPECT_NE(c->glow.Get(), w->glow.Get());
  EXPECT_EQ(blade->GetComponent<Glow>()->intensity, 4.0f);
  EXPECT_FALSE(blade->GetComponent<Glow>()->enabled());
  ASSERT_EQ(c->targets.size(), 4u);
  EXPECT_EQ(c->targets[0].Get(), blade);
  EXPECT_EQ(c->targets[1].Get(), Child(copy, "Gem/Spark"));
  EXPECT_FALSE(c->targets[2].WasSet());
  // There is no counterpart for an object outside the tree, so the copy refers to the same one as
  // the source.
  EXPECT_EQ(c->targets[3].Get(), outside);
  EXPECT_EQ(c->icon, made);
  EXPECT_EQ(c->zone, w->zone);
  EXPECT_EQ(Child(copy, "Gem")->GetComponent<Weapon>()->holder.Get(), Child(copy, "Gem"));
  // The create hook already sees the changed damage and the remapped references, so copies follow
  // the same rule as templates: fill first, run hooks after.
  EXPECT_EQ(Journal().front(),
            "Sword(Clone)(Clone):Weapon:create damage=9 glow=Blade holder=Sword(Clone)(Clone)");
}

TEST_F(InstantiateTest, CopyOfAnInactiveObjectIsInactiveAndHooksWait) {
  Engine e(Content());
  auto gem = AssetDatabase::Load<Template>("templates/Gem.json");
  GameObject* source = Instantiate(*gem);
  // The source's hooks have already run by now; the copy takes over the inactive state but still
  // has its own create hooks ahead of it.
  source->SetActive(false);
  Journal().clear();
  GameObject* copy = Instantiate(source);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Journal().empty());
  // Activation runs the delayed hooks, create before enable for each component, and the references
  // are in place by then.
  copy->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"Gem(Clone)(Clone):Glow:create", "Gem(Clone)(Clone):Glow:enable",
                              "Gem(Clone)(Clone):Weapon:create damage=2 glow=Gem(Clone)(Clone) "
                              "holder=Gem(Clone)(Clone)",
                              "Gem(Clone)(Clone):Weapon:enable"}));
}

// The source sits under a moved and scaled parent, which makes its local placement differ from its
// world placement.
TEST_F(InstantiateTest, CopyOfAChildStartsWhereTheChildIsUnlessPlaced) {
  Engine e(Content());
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({5, 5, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});

  GameObject* free = Instantiate(child);
  EXPECT_EQ(free->transform()->parent(), nullptr);
  // The world position is the parent's plus the scaled local one: x is 5 + 1 x 2 = 7 and y is 5 +
  // 0 x 2 = 5. The scale is carried over in the same way, 1 x 2 = 2, so the copy looks as the
  // child did under its parent.
  EXPECT_EQ(free->transform()->position(), Vec3(7, 5, 0));
  EXPECT_EQ(free->transform()->localScale(), Vec3(2, 2, 1));

  // With a parent given, the local values are kept as they are. Taking the world position as the
  // local one would give (7, 5, 0) instead.
  GameObject* sibling = Instantiate(child, std::nullopt, std::nullopt, parent->transform());
  EXPECT_EQ(sibling->transform()->localPosition(), Vec3(1, 0, 0));
  // The position is optional, so the origin counts as a given position and not as a missing one.
  GameObject* placed = Instantiate(child, Vec3(0, 0, 0));
  EXPECT_EQ(placed->transform()->position(), Vec3(0, 0, 0));
}

TEST_F(InstantiateTest, CopyLeavesOutUnregisteredComponentsAndSaysSo) {
  Engine e(Content());
  GameObject* g = GameObject::Create("Odd");
  g->AddComponent<datatest::Unregistered>();
  // Comes after the unregistered component on purpose for the check below: leaving out component 0
  // must not stop the copying of component 1.
  g->AddComponent<Glow>()->intensity = 6;
  Log::StartCapture();
  GameObject* copy = Instantiate(g);
  Lines log = Log::StopCapture();
  ASSERT_EQ(log.size(), 1u);
  // The message names the source, Odd, and the component by its index there, not the copy.
  EXPECT_EQ(log[0],
            "error: Instantiate: Odd: /components/0: component of type Unregistered is not "
            "registered, so it "
            "can't be written");
  EXPECT_EQ(copy->GetComponent<datatest::Unregistered>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Glow>()->intensity, 6.0f);
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

// The problem lies in the template, not in a copy, so making a second copy repeats nothing in the
// log. The rest of the component is filled as usual.
TEST_F(InstantiateTest, ATemplateNamingAMissingPictureLogsItOnceAndEveryCopyIsMadeWithoutIt) {
  Engine e(Content());
  auto source = Inline(R"({"name": "Sword", "components": [
      {"type": "Weapon", "fields": {"damage": 4, "icon": "sprites/missing.png"}}]})");
  ASSERT_TRUE(source);
  Log::StartCapture();
  GameObject* a = Instantiate(*source);
  GameObject* b = Instantiate(*source);
  Lines log = Log::StopCapture();
  ASSERT_TRUE(a && b);
  for (GameObject* copy : {a, b}) {
    EXPECT_EQ(copy->GetComponent<Weapon>()->damage, 4);
    EXPECT_EQ(copy->GetComponent<Weapon>()->icon, nullptr);
  }
  ASSERT_EQ(log.size(), 1u) << "the same problem again is not logged again";
  // Searching backwards from position 0 can match only at the very start, so this compares the
  // beginning of the message and leaves its end open.
  EXPECT_EQ(
      log[0].rfind("error: items/sword.json: /components/0/fields/icon: bad asset reference", 0),
      0u)
      << log[0];
}

// Goes from template to object to JSON, then through the same steps again with the written JSON as
// the template. Equal results show that the writer loses nothing it wrote the first time and that
// Template::Create accepts its output.
TEST_F(InstantiateTest, TemplateToObjectToJsonRoundTrips) {
  Engine e(Content());
  auto sword = AssetDatabase::Load<Template>("templates/Sword.json");
  GameObject* a = Instantiate(*sword);
  TreeWriter writer(TreeWriter::Options{});
  json first = writer.Write(a);
  ASSERT_EQ(writer.errors(), Lines{});

  const json& fields = first["components"][0]["fields"];
  // A reference is written as a path from the root being written. A component reference also names
  // the component type; an object reference has the path alone, and an unset one becomes null.
  EXPECT_EQ(fields["glow"], json::parse(R"({"ref": "Blade", "component": "Glow"})"));
  EXPECT_EQ(fields["targets"], json::parse(R"([{"ref": "Blade"}, {"ref": "Gem/Spark"}, null])"));
  EXPECT_EQ(fields["holder"], json::parse(R"({"ref": ""})"));
  EXPECT_EQ(fields["icon"], "atlases/Icons.atlas#sword");
  // Checked as text because a float widened to double would print as 0.10000000149011612.
  EXPECT_EQ(fields["reach"].dump(), "0.1");
  EXPECT_FALSE(fields.contains("charge"));
  EXPECT_EQ(first["children"][1]["name"], "Gem");

  Lines errors;
  auto again = Template::Create("written.json", first, errors);
  ASSERT_EQ(errors, Lines{});
  GameObject* b = Instantiate(*again);
  TreeWriter second(TreeWriter::Options{});
  json written = second.Write(b);
  // Each Instantiate adds a suffix, so b is called Sword(Clone)(Clone). The name is the one
  // expected difference and is evened out before comparing.
  written["name"] = first["name"];
  EXPECT_EQ(written, first);
}

TEST_F(InstantiateTest, WritingARefOutOfTheTreeAsATemplateIsAnError) {
  Engine e(Content());
  GameObject* root = GameObject::Create("Root");
  GameObject* other = GameObject::Create("Other");
  // A path finds an object by name, so Twin leads to this first sibling. That leaves no path to
  // the second one, which the Weapon refers to below.
  GameObject::Create("Twin", root->transform());
  GameObject* twin = GameObject::Create("Twin", root->transform());
  auto* w = root->AddComponent<Weapon>();
  w->holder = other;
  w->targets = {twin};
  TreeWriter writer(TreeWriter::Options{});
  // Problems don't stop the writer: it returns the whole tree, with null in place of the reference
  // it can't express, and keeps a message for each one. Callers have to look at errors() to learn
  // of it.
  json j = writer.Write(root);
  EXPECT_EQ(writer.errors(), (Lines{"Root: /components/0/fields/holder: refers to 'Other', which "
                                    "is outside the tree being written",
                                    "Root: /components/0/fields/targets/0: can't refer to 'Twin': "
                                    "an earlier sibling has the same name"}));
  EXPECT_TRUE(j["components"][0]["fields"]["holder"].is_null());
}

// A nested template is resolved while the outer one is created, so a missing one is an error here.
// An asset path in a field is checked only for its form at this stage, which is why the number 5
// is refused as an icon.
TEST_F(InstantiateTest, TemplateProblemsAreReportedPrecisely) {
  Engine e(Content());
  const std::string file = "items/sword.json: ";
  // Puts the fields into a Weapon on the root A, which has one child B. A reference to B can
  // therefore be resolved, while C leads nowhere.
  auto weapon = [](const std::string& fields) {
    return R"({"name": "A", "children": [{"name": "B"}], "components": [{"type": "Weapon", "fields": )" +
           fields + "}]}";
  };
  // Pairs a text with the complete list of its errors in order. The place is a path of keys and
  // list indexes, so /components/0/type is the type of the first component. The case with a wrong
  // name and a wrong layer expects both, so checking goes on after the first problem.
  struct Case {
    std::string json;
    Lines errors;
  } cases[] = {
      {R"({"name": "A", "colour": 1})",
       {file + "/colour: unknown key (expected name, active, tag, layer, transform, components, "
               "children or template)"}},
      {R"({"name": 5, "layer": -1})",
       {file + "/name: expected a string", file + "/layer: expected a whole number from 0"}},
      {R"({"components": [{"type": "Wepon"}]})",
       {file + "/components/0/type: unknown component type 'Wepon'"}},
      {R"({"components": [{"type": "Transform"}]})",
       {file + "/components/0/type: every object has its Transform: set it with \"transform\""}},
      {R"({"components": [{"type": "Glow", "feilds": {}}]})",
       {file + "/components/0/feilds: unknown key (a component has type and fields)"}},
      {R"({"transform": {"localPosition": {"x": "1"}}})",
       {file + "/transform/localPosition/x: expected a number"}},
      {weapon(R"({"damag": 3})"), {file + "/components/0/fields/damag: unknown field"}},
      {weapon(R"({"title": 5})"), {file + "/components/0/fields/title: expected a string"}},
      {weapon(R"({"kind": "Parry"})"),
       {file + "/components/0/fields/kind: expected one of Damage, Block, Heal"}},
      {weapon(R"({"charge": 1})"),
       {file + "/components/0/fields/charge: runtime state: not set from templates"}},
      {weapon(R"({"holder": {"ref": "C"}})"),
       {file + "/components/0/fields/holder: no object at 'C' in the tree"}},
      {weapon(R"({"targets": [{"ref": "B"}, {"path": "B"}]})"),
       {file + "/components/0/fields/targets/1: expected a reference {\"ref\": \"path/in/tree\"} "
               "or null"}},
      {weapon(R"({"glow": {"ref": "B"}})"),
       {file + "/components/0/fields/glow: expected a reference to a Glow component: name it with "
               "\"component\""}},
      {weapon(R"({"holder": {"ref": "", "component": "Weapon"}})"),
       {file +
        "/components/0/fields/holder: expected a reference to a GameObject, not to a component"}},
      {weapon(R"({"glow": {"ref": "", "component": "Weapon"}})"),
       {file + "/components/0/fields/glow: reference of the wrong type (expected Glow)"}},
      {weapon(R"({"glow": {"ref": "B", "component": "Glow"}})"),
       {file + "/components/0/fields/glow: object 'B' has no Glow component"}},
      {weapon(R"({"glow": {"ref": "", "component": "Weapon", "index": 1}})"),
       {file + "/components/0/fields/glow: object 'A' has no Weapon component number 1"}},
      {weapon(R"({"icon": 5})"),
       {file + "/components/0/fields/icon: expected an asset path or null"}},
      {R"({"children": [{"template": "templates/Gem.json", "components": []}]})",
       {file + "/children/0/components: unknown key (a template instance takes template, name, "
               "active and transform)"}},
      {R"({"children": [{"template": "templates/Nope.json"}]})",
       {file +
        "/children/0/template: bad template reference (templates/Nope.json: no such file in the "
        "content folder '" +
        datatest::FixtureDir() + "')"}},
      {R"({"children": [{"template": "data/Cave.json"}]})",
       {file + "/children/0/template: expected a template, found a ZoneData"}},
      {R"({"children": [{"template": "templates/Gem.json", "name": 1}]})",
       {file + "/children/0/name: expected a string"}},
  };
  for (auto& c : cases) {
    Lines errors;
    // Even a single error means no template at all, never a partly filled one.
    EXPECT_EQ(Inline(c.json, &errors), nullptr) << c.json;
    EXPECT_EQ(errors, c.errors) << c.json;
  }
  // Checked once after the loop, so an object left behind by any of the cases would show.
  EXPECT_EQ(World::Get().LiveObjectCount(), 0u) << "checking leaves no objects behind";
  EXPECT_TRUE(Journal().empty()) << "and runs no hooks";
}

// Bad assets cost only the fields that name them: the object is still made and damage arrives. The
// file data/Cave.json exists but holds a ZoneData, so drop fails on its type, while icon fails
// because its file is missing.
TEST_F(InstantiateTest, AssetsThatFailAtInstantiationAreLoggedAndLeftNull) {
  Engine e(Content());
  auto t = Inline(R"({"name": "A", "components": [{"type": "Weapon", "fields":
      {"damage": 3, "icon": "atlases/Missing.atlas#x", "drop": "data/Cave.json"}}]})");
  ASSERT_TRUE(t) << "asset paths are checked when the template is used, not when it loads";
  Log::StartCapture();
  GameObject* g = Instantiate(*t);
  Lines log = Log::StopCapture();
  // drop is logged before icon although the text has them the other way round, so the order of
  // messages isn't that of the text.
  EXPECT_EQ(log, (Lines{"error: items/sword.json: /components/0/fields/drop: asset of the wrong "
                        "type (expected Template)",
                        "error: items/sword.json: /components/0/fields/icon: bad asset reference "
                        "(atlases/Missing.atlas: "
                        "no such file in the content folder '" +
                            datatest::FixtureDir() + "')"}));
  auto* w = g->GetComponent<Weapon>();
  EXPECT_EQ(w->damage, 3);
  EXPECT_EQ(w->icon, nullptr);
  EXPECT_EQ(w->drop, nullptr);
}

// Works because a field's asset path is followed when the template is used. Following it during
// the load would ask for a template that isn't finished yet. By the time of Instantiate, the path
// gives back the object that is already loaded.
TEST_F(InstantiateTest, ATemplateMayReferToItselfAsAnAsset) {
  Engine e(Content());
  auto spawner = AssetDatabase::Load<Template>("templates/Spawner.json");
  ASSERT_TRUE(spawner);
  GameObject* g = Instantiate(*spawner);
  EXPECT_EQ(g->GetComponent<Weapon>()->drop, spawner);
}

}  // namespace
