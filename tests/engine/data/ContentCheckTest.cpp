/*
 * Runs the content checks over fixture folders and compares the complete list of problems they
 * return. One group of checks reads every file in a folder, or a single named file. The others
 * start from declarations made in code, such as names, text keys and required references, and look
 * for them in the content. Those declarations are passed as pointers, and each remembers where it
 * was declared so that a problem can point back to the code. The lists are compared whole, so
 * order and wording matter as much as content.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/ContentName.h"
#include "engine/data/RequiredReference.h"
#include "engine/data/TextKeyField.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

TEST(ContentCheck, ValidContentHasNoProblems) {
  // No engine exists yet at this point, so the check can't rely on the caller to have started one.
  EXPECT_EQ(CheckContent(datatest::FixtureDir()), Lines{}) << "with an engine of its own";
  EngineOptions o;
  o.contentDir = datatest::FixtureDir("broken");
  // The running engine points at a different folder on purpose. If the check used that engine's
  // content folder or cache, it would report the broken files or leave its own assets behind.
  Engine e(o);
  EXPECT_EQ(CheckContent(datatest::FixtureDir()), Lines{})
      << "inside a running engine over another folder";
  // The world belongs to the outer engine, so a count above zero would mean that the check had
  // left objects in it.
  EXPECT_EQ(World::Get().LiveObjectCount(), 0u);
  EXPECT_FALSE(AssetDatabase::IsLoaded("templates/Sword.json"))
      << "the check keeps a cache of its own";
}

TEST(ContentCheck, ListsEveryBadFileAndReference) {
  const std::string dir = datatest::FixtureDir("broken");
  const std::string missing = "no such file in the content folder '" + dir + "'";
  // Problems come out ordered by file path, with capitals before small letters, so Invalid.json
  // precedes data/. The looping templates appear twice, once with each file as the start. A
  // missing picture is listed here even though a load puts up with it.
  Lines problems = CheckContent(dir);
  EXPECT_EQ(problems,
            (Lines{
                "Invalid.json: invalid JSON: parse error at line 2, column 1: syntax error while "
                "parsing object key - "
                "unexpected end of input; expected string literal",
                "data/NoPicture.json: /fields/boss: bad asset reference (sprites/gone.png: no "
                "loader for '.png' files)",
                "data/Unknown.json: /type: unknown data asset type 'NoSuchData' (expected one of "
                "OtherData, ZoneData)",
                "scenes/Bad.json: /1/template: bad template reference (templates/Nowhere.json: " +
                    missing + ")",
                "templates/BadAsset.json: /components/0/fields/drop: asset of the wrong type "
                "(expected Template)",
                "templates/BadAsset.json: /components/0/fields/icon: bad asset reference "
                "(atlases/Missing.atlas: " +
                    missing + ")",
                "templates/BadField.json: /components/0/fields/damag: unknown field",
                "templates/Empty.json: the template holds no object (the file is {})",
                "templates/LoopA.json: /children/0/template: bad template reference "
                "(templates/LoopB.json: "
                "/children/0/template: bad template reference (templates/LoopA.json: refers back "
                "to itself while "
                "loading (templates/LoopA.json -> templates/LoopB.json -> templates/LoopA.json)))",
                "templates/LoopB.json: /children/0/template: bad template reference "
                "(templates/LoopA.json: "
                "/children/0/template: bad template reference (templates/LoopB.json: refers back "
                "to itself while "
                "loading (templates/LoopB.json -> templates/LoopA.json -> templates/LoopB.json)))",
            }));
  // A missing folder is a problem in itself; an empty list would look like valid content.
  EXPECT_EQ(CheckContent(dir + "/nope"), Lines{dir + "/nope: no such content folder"});
}

TEST(ContentCheck, OneFileAsTheStartChecksIt) {
  EngineOptions o;
  o.contentDir = datatest::FixtureDir("broken");
  Engine e(o);
  // Unlike the check of a whole folder, this one takes a path relative to the content folder of
  // the running engine.
  EXPECT_EQ(CheckContentFile("templates/Empty.json"),
            Lines{"templates/Empty.json: the template holds no object (the file is {})"});
  EXPECT_EQ(CheckContentFile("scenes/Bad.json").size(), 1u);
  EXPECT_EQ(CheckContentFile("scenes/None.json"),
            Lines{"scenes/None.json: no such file in the content folder '" + o.contentDir + "'"});
}

TEST(ContentCheck, LooksUpTheNamesCodeUses) {
  using Kind = ContentKind;
  // These names must all be found. The item name matches despite its outer spaces and mixed case,
  // and a window template may be given with or without its .prefab ending.
  const ContentName sound{Kind::Sound, "ding"}, state{Kind::AnimatorState, "Open"},
      window{Kind::WindowTemplate, "Prefabs/UI/UIDoor.prefab"},
      windowByName{Kind::WindowTemplate, "Prefabs/UI/UIDoor"}, item{Kind::ItemName, " brass KEY "};
  // Near misses that must be reported. Animator states are case-sensitive, so "open" does not
  // match "Open", and an item is found by the name of its template's root object and by nothing
  // else.
  const ContentName noSound{Kind::Sound, "dong"}, noState{Kind::AnimatorState, "open"},
      noWindow{Kind::WindowTemplate, "Prefabs/UI/UIGate"}, noItem{Kind::ItemName, "Iron Key"},
      itemByFile{Kind::ItemName, "Key"};
  // The mark works both ways: a marked name that is absent goes to the separate list and is no
  // problem, while a marked name that the content already has is reported so that the mark gets
  // removed.
  const ContentName later{Kind::Sound, "later", ContentStatus::NotMadeYet},
      madeSince{Kind::AnimatorState, "Closed", ContentStatus::NotMadeYet};
  std::vector<std::string> notMadeYet;
  Lines problems =
      CheckContentNames(datatest::FixtureDir("names"),
                        {&sound, &state, &window, &windowByName, &item, &noSound, &noState,
                         &noWindow, &noItem, &itemByFile, &later, &madeSince},
                        &notMadeYet);
  // The expected order is by kind and then by name, not the order in which the names were passed.
  EXPECT_EQ(problems,
            (Lines{
                "animator state 'Closed' (" + madeSince.where() +
                    "): the content has it now; drop the NotMadeYet mark",
                "animator state 'open' (" + noState.where() +
                    "): no state of that name in any .controller file",
                "item name 'Iron Key' (" + noItem.where() +
                    "): no template whose root object has that name",
                "item name 'Key' (" + itemByFile.where() +
                    "): no template whose root object has that name",
                "sound 'dong' (" + noSound.where() + "): no sounds/dong.wav, .ogg or .mp3",
                "window template 'Prefabs/UI/UIGate' (" + noWindow.where() +
                    "): no Prefabs/UI/UIGate.json or Prefabs/UI/UIGate.prefab.json",
            }));
  EXPECT_EQ(notMadeYet, Lines{"sound 'later' (" + later.where() + ")"});
  // Only the file part is compared, so adding lines above the declaration doesn't break the test.
  EXPECT_TRUE(sound.where().starts_with("tests/engine/data/ContentCheckTest.cpp:"))
      << sound.where();
}

TEST(ContentCheck, LooksUpTextKeysOfTheCodeAndOfTheContentInTheTextTable) {
  using Kind = ContentKind;
  // The first key is found in spite of the spaces around it, so those are not part of the key.
  const ContentName found{Kind::TextKey, " gm12 "}, missing{Kind::TextKey, "gm99"},
      commented{Kind::TextKey, "rt2"};
  const TextKeyField nameKey{"Variant", "nameKey"}, rowKeys{"Board", "rows/*/key"},
      unused{"Board", "title"};
  const std::string texts = datatest::FixtureDir("texts");
  // The list for names not made yet may be null when the caller doesn't want it. Keys used in code
  // are reported before those found in content.
  EXPECT_EQ(
      CheckContentNames(texts, {&found, &missing, &commented}, nullptr,
                        {&nameKey, &rowKeys, &unused}),
      (Lines{
          "text key 'gm99' (" + missing.where() + "): no row for it in tables/game_dtl12n.tsv",
          "text key 'rt2' (" + commented.where() + "): no row for it in tables/game_dtl12n.tsv",
          "runtypes/Hidden.json: /fields/nameKey: text key 'rt2': no row for it in "
          "tables/game_dtl12n.tsv",
          // A file's objects in key order: its children come before its components.
          "templates/Sign.json: /children/0/components/0/fields/rows/0/key: text key 'rt3': "
          "no row for it in tables/game_dtl12n.tsv",
          "templates/Sign.json: /components/0/fields/rows/1/key: text key 'nope': no row "
          "for it in tables/game_dtl12n.tsv",
      }));
  // Content without a text table: every key is reported, and says why.
  EXPECT_EQ(
      CheckContentNames(datatest::FixtureDir("names"), {&found}, nullptr, {}),
      Lines{"text key ' gm12 ' (" + found.where() + "): no tables/game_dtl12n.tsv in the content"});
}

TEST(ContentCheck, NamesEveryComponentThatLeavesARequiredReferenceUnset) {
  const RequiredReference icon{"Weapon", "icon"}, drop{"Weapon", "drop"}, boss{"ZoneData", "boss"};
  // Builds the expected line from the declaration itself, so the test needn't repeat the source
  // position held by the reference.
  auto line = [](const std::string& at, const RequiredReference& r) {
    return at + ": " + r.type() + " needs " + r.field() + " set (" + r.where() + ")";
  };
  // Data assets, scenes and templates are all searched. The Knight's third component lacks both
  // references and so gets two lines, one per reference.
  EXPECT_EQ(CheckRequiredReferences(datatest::FixtureDir("required"), {&icon, &drop, &boss}),
            (Lines{
                line("data/Zone.json: /fields/boss", boss),
                line("scenes/Yard.json: /0/components/0/fields/drop", drop),
                line("templates/Knight.json: /components/0/fields/drop", drop),
                line("templates/Knight.json: /components/1/fields/icon", icon),
                line("templates/Knight.json: /components/2/fields/icon", icon),
                line("templates/Knight.json: /components/2/fields/drop", drop),
            }));
  EXPECT_TRUE(icon.where().starts_with("tests/engine/data/ContentCheckTest.cpp:"));
  // With no declarations there is nothing to require, so the same folder gives no problems.
  EXPECT_EQ(CheckRequiredReferences(datatest::FixtureDir("required"), {}), Lines{});
}

TEST(ContentName, EveryDeclarationIsRegisteredWhileItLives) {
  // Other declarations in the test program may be registered already, so the test compares against
  // this count and not against zero.
  const size_t before = ContentName::All().size();
  {
    const ContentName hit{ContentKind::Sound, "hit"};
    ASSERT_EQ(ContentName::All().size(), before + 1);
    // The registry holds the address of the declaration, not a copy, so an entry that outlived its
    // object would dangle. The count after the block shows that it is removed in time.
    EXPECT_EQ(ContentName::All().back(), &hit);
    const std::string& text = hit;
    EXPECT_EQ(text, "hit");
  }
  EXPECT_EQ(ContentName::All().size(), before);
}

}  // namespace
