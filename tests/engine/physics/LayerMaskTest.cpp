// Named layers and the masks that filter physics queries.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::LayerMask;
using engine::Physics2D;
using physics_test::MakeBox;
using physics_test::Names;

namespace {

// Checks how layers get their names, how names become bit masks and how those masks filter the
// physics queries. Layer n is bit n of an int, and names are set either by SetLayerName or from a
// JSON array whose index is the layer number. Refused names are checked both by the returned value
// and by the messages they leave in the log or the error string.
TEST(LayerMask, NamesLayersOnceAndBuildsMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::LayerToName(0), "Default");
  ASSERT_TRUE(LayerMask::SetLayerName(8, "Items"));
  ASSERT_TRUE(LayerMask::SetLayerName(8, "Items"));  // the same name again is fine
  ASSERT_TRUE(LayerMask::SetLayerName(31, "Top"));
  EXPECT_EQ(LayerMask::NameToLayer("Items"), 8);
  EXPECT_EQ(LayerMask::LayerToName(8), "Items");
  EXPECT_EQ(LayerMask::GetMask("Items"), 1 << 8);
  EXPECT_EQ(LayerMask::GetMask("Default", "Items"), (1 << 8) | 1);
  // The shift is done unsigned because bit 31 is the sign bit of an int; the resulting mask is
  // negative but still selects layer 31.
  EXPECT_EQ(LayerMask::GetMask({"Top"}), static_cast<int>(1u << 31));
  EXPECT_TRUE(LayerMask(LayerMask::GetMask("Top")).Contains(31));
  // Numbers outside 0 to 31 have no bit, so even the mask of all layers must answer false for
  // them.
  EXPECT_FALSE(LayerMask(LayerMask::kAllLayers).Contains(32));
  EXPECT_FALSE(LayerMask(LayerMask::kAllLayers).Contains(-1));
}

TEST(LayerMask, RefusesBadNamesWithAMessage) {
  ASSERT_TRUE(LayerMask::SetLayerName(9, "Walls"));
  engine::Log::StartCapture();
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
  EXPECT_FALSE(LayerMask::SetLayerName(-1, "Below"));
  // Layer 0 keeps its name, a named layer cannot be renamed (9), and a name belongs to one layer
  // only (\"Walls\" on 10).
  EXPECT_FALSE(LayerMask::SetLayerName(0, "NotDefault"));
  EXPECT_FALSE(LayerMask::SetLayerName(9, "Renamed"));
  EXPECT_FALSE(LayerMask::SetLayerName(10, "Walls"));
  EXPECT_FALSE(LayerMask::SetLayerName(10, ""));
  EXPECT_EQ(engine::Log::StopCapture().size(), 6u);
  EXPECT_EQ(LayerMask::NameToLayer("Renamed"), -1);
  EXPECT_EQ(LayerMask::LayerToName(10), "");
  EXPECT_EQ(LayerMask::LayerToName(40), "");

  engine::Log::StartCapture();
  // An unknown name adds no bit and logs one line; the known names still make it into the mask.
  EXPECT_EQ(LayerMask::GetMask("Walls", "NoSuchLayer"), 1 << 9);
  auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("NoSuchLayer"), std::string::npos);
}

TEST(LayerMask, FiltersEveryQuery) {
  engine::Engine e;
  ASSERT_TRUE(LayerMask::SetLayerName(8, "Items"));
  // All three boxes cover the same square, so nothing but the layer can decide which of them a
  // query returns.
  auto* cell = MakeBox("cell", {0, 0}, {2, 2});
  auto* item = MakeBox("item", {0, 0}, {2, 2});
  item->gameObject()->SetLayer(8);
  auto* odd = MakeBox("odd", {0, 0}, {2, 2});
  odd->gameObject()->SetLayer(40);  // no such layer: no mask selects it

  int items = LayerMask::GetMask("Items"), def = LayerMask::GetMask("Default");
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"cell", "item"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, items), item);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, def), cell);
  EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0, items),
            (std::vector<engine::BoxCollider2D*>{item}));
  EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, 10, items).collider, item);
  // A ray of zero length that starts inside a box still reports it, so the mask is tested on this
  // path too.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 0}, 0, items).size(), 1u);
  EXPECT_EQ(Physics2D::BoxCastAll({-5, 0}, {1, 1}, 0, {1, 0}, 10, def).size(), 1u);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 0), nullptr);

  // The layer is read at query time.
  item->gameObject()->SetLayer(0);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, items), nullptr);
}

}  // namespace

namespace {

TEST(LayerMask, TheContentNamesItsLayersWhenThePhysicsWorldStarts) {
  engine::EngineOptions o;
  o.contentDir = PD_SOURCE_DIR "/content";
  engine::Engine e(o);
  EXPECT_EQ(LayerMask::NameToLayer("Items"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Board"), 9);
}

TEST(LayerMask, ALayerFileThatIsWrongSaysWhere) {
  const std::string dir = testing::TempDir();
  struct Case {
    const char* text;
    const char* says;
  };
  // The number after the slash is the index of the offending entry: in the last case \"Twice\" is
  // taken by layer 1, so entry 2 is the one refused.
  const Case cases[] = {
      {"{\"Items\": 8}", "expected a JSON array"},
      {"[\"Default\", 3]", "/1: expected a layer name"},
      {"[\"Ground\"]", "/0: layer 0 is \"Default\""},
      {"[\"Default\", \"Twice\", \"Twice\"]", "/2: the name is refused"},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/layers.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadFile reads it; each case overwrites the last.
    std::ofstream(path) << c.text;
    std::string error;
    EXPECT_FALSE(LayerMask::LoadFile(path, true, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  // The second argument only forgives a missing file; the broken files above fail although it is
  // true there.
  EXPECT_TRUE(LayerMask::LoadFile(dir + "/none.json", true, &error));
  EXPECT_FALSE(LayerMask::LoadFile(dir + "/none.json", false, &error));
}

}  // namespace
