/*
 * Loads textures, sprites, atlases and materials through AssetDatabase from files that each test
 * writes into a temporary content folder. The fixture points an Engine with the null back end at
 * that folder and saves a small sprite sheet there, which the sprite and atlas tests build on.
 * Good files are checked for their values and for sharing of one loaded object, bad ones for a
 * null asset and an error naming the file and the JSON path. The last test runs two engines in
 * turn to show that built-in materials do not carry over.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {
using namespace engine::test;

class RenderAssetsTest : public ::testing::Test {
 protected:
  // Must stay declared before the engine: members are initialised in declaration order, and the
  // engine's options read this path.
  std::string content = TempDir("assets");
  Engine engine{[this] {
    EngineOptions o = Backend("null");
    o.contentDir = content;
    return o;
  }()};

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next load. The folder must already exist, since ofstream does not create it.
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(content + "/" + path) << text;
  }
  // Runs after the engine is constructed, so the sheet appears in a content folder that is already
  // in use.
  void SetUp() override {
    std::filesystem::create_directories(content + "/sprites");
    // Dividing by 15 and 7, the last column and row, makes red and green run over the full range
    // from 0 to 1.
    auto tex = MakeTexture(16, 8, [](int x, int y) {
      return Color{float(x) / 15, float(y) / 7, 0, 1};
    });
    ASSERT_TRUE(SavePng(*tex, content + "/sprites/sheet.png"));
  }
};

TEST_F(RenderAssetsTest, PngLoadsAsTextureWithAWholeSprite) {
  auto tex = AssetDatabase::Load<Texture>("sprites/sheet.png");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width, 16);
  EXPECT_EQ(tex->path(), "sprites/sheet.png");
  auto sprite = AssetDatabase::Load<Sprite>("sprites/sheet.png#sprite");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture, tex);
  EXPECT_EQ(sprite->rect, (Rect{0, 0, 16, 8}));
  EXPECT_EQ(sprite->path(), "sprites/sheet.png#sprite");
  // A second load returns the same object, not an equal copy.
  EXPECT_EQ(AssetDatabase::Load<Sprite>("sprites/sheet.png#sprite"), sprite);
}

TEST_F(RenderAssetsTest, AtlasSpritesAreSubAssets) {
  // The texture name is relative to the atlas's own folder, so "sheet.png" means
  // sprites/sheet.png. The top-level pixelsPerUnit of 8 is a default that "left" takes and "right"
  // replaces with 4.
  Write("sprites/sheet.atlas", R"({"texture": "sheet.png", "pixelsPerUnit": 8,
    "sprites": {"left": {"rect": {"x": 0, "y": 0, "width": 8, "height": 8}, "pivot": {"x": 0, "y": 0}},
                "right": {"rect": {"x": 8, "y": 2, "width": 8, "height": 6}, "border": [1, 2, 3, 4],
                          "pixelsPerUnit": 4}}})");
  auto right = AssetDatabase::Load<Sprite>("sprites/sheet.atlas#right");
  ASSERT_TRUE(right);
  EXPECT_EQ(right->rect, (Rect{8, 2, 8, 6}));
  EXPECT_EQ(right->pixelsPerUnit, 4);
  EXPECT_EQ(right->border[3], 4);
  EXPECT_EQ(right->path(), "sprites/sheet.atlas#right");
  auto left = AssetDatabase::Load<Sprite>("sprites/sheet.atlas#left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->pivot, (Vec2{0, 0}));
  EXPECT_EQ(left->pixelsPerUnit, 8);
  EXPECT_EQ(left->texture, right->texture);
  EXPECT_EQ(left->texture, AssetDatabase::Load<Texture>("sprites/sheet.png"))
      << "one shared texture";
  // An unknown name after the # fails the load even though the atlas itself is valid.
  EXPECT_EQ(AssetDatabase::TryLoad("sprites/sheet.atlas#middle").asset, nullptr);
}

TEST_F(RenderAssetsTest, BadAtlasesNameFileAndJsonPath) {
  struct Bad {
    const char* text;
    const char* where;
  };
  // In order: a rect reaching x = 18 on a 16 pixel wide sheet, a rect without height, an unknown
  // sprite key, a texture that does not exist, an unknown top-level key, and a root that is not an
  // object.
  for (
      const Bad& b :
      {Bad{R"({"texture": "sheet.png", "sprites": {"a": {"rect": {"x": 10, "y": 0, "width": 8, "height": 8}}}})",
           "/sprites/a/rect"},
       Bad{R"({"texture": "sheet.png", "sprites": {"a": {"rect": {"x": 0, "y": 0, "width": 8}}}})",
           "/sprites/a/rect"},
       Bad{R"({"texture": "sheet.png", "sprites": {"a": {"rect": {"x": 0, "y": 0, "width": 8, "height": 8}, "size": 3}}})",
           "/sprites/a/size"},
       Bad{R"({"texture": "missing.png"})", "/texture"},
       Bad{R"({"texture": "sheet.png", "colour": 1})", "/colour"}, Bad{R"([1, 2])", "/"}}) {
    Write("sprites/bad.atlas", b.text);
    AssetLoadResult r = AssetDatabase::TryLoad("sprites/bad.atlas");
    EXPECT_EQ(r.asset, nullptr) << b.text;
    EXPECT_NE(r.error.find(std::string("sprites/bad.atlas: ") + b.where), std::string::npos)
        << r.error;
    // Every round rewrites the same file, so leftovers of the last one are dropped before the next
    // text is loaded.
    AssetDatabase::UnloadUnused();
  }
}

TEST_F(RenderAssetsTest, MaterialFilesAndBuiltIns) {
  Write(
      "outline.mat",
      R"({"shader": "Outline", "colors": {"_OutlineColor": [0, 1, 0.2874017]}, "floats": {"_Width": 2}})");
  auto m = AssetDatabase::Load<Material>("outline.mat");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader, Material::Shader::Outline);
  // The file gives three components; the missing alpha becomes 1.
  EXPECT_EQ(m->GetColor(Material::kOutlineColor), (Color{0, 1, 0.2874017f, 1}));
  EXPECT_EQ(m->GetFloat("_Width"), 2);
  // A float that was never set reads as 0.
  EXPECT_EQ(m->GetFloat("_Missing"), 0);

  Write("bad.mat", R"({"shader": "Glow"})");
  AssetLoadResult r = AssetDatabase::TryLoad("bad.mat");
  EXPECT_EQ(r.asset, nullptr);
  EXPECT_NE(r.error.find("bad.mat: /shader: expected one of Standard, Outline"), std::string::npos)
      << r.error;

  EXPECT_EQ(Material::Builtin("materials/Outline")->shader, Material::Shader::Outline);
  EXPECT_EQ(Material::Builtin("materials/Standard"), Material::Standard());
  EXPECT_EQ(Material::Builtin("materials/Other"), nullptr);
}

TEST(RenderBuiltinsTest, EachEngineGetsFreshBuiltInMaterials) {
  // Holding the old material past its engine keeps its memory in use, so the new one cannot land
  // at the same address and the pointer comparison stays meaningful.
  std::shared_ptr<Material> first;
  {
    Engine engine(Backend("null"));
    first = Material::Outline();
    first->SetColor({0, 0, 1, 1});
  }
  Engine engine(Backend("null"));
  EXPECT_NE(Material::Outline(), first);
  EXPECT_EQ(Material::Outline()->color(), Color::White());
}

}  // namespace
}  // namespace engine
