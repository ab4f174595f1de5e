// The text formats through the asset database: shipped fonts and inline sprite sets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextSpriteAsset.h"
#include "engine/text/WorldLabel.h"

namespace engine {
namespace {

TEST(TextAssets, ShippedFontsLoadThroughTheDatabase) {
  EngineOptions options;
  // PD_SOURCE_DIR is a macro set by the build, so the test finds the shipped content whatever
  // folder it is run from. Asset paths below are relative to this content folder.
  options.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  Engine engine(options);
  auto latin = AssetDatabase::Load<Font>("fonts/DejaVuSans.font");
  auto chinese = AssetDatabase::Load<Font>("fonts/WenQuanYiMicroHei.font");
  ASSERT_TRUE(latin && chinese);
  EXPECT_EQ(latin->path(), "fonts/DejaVuSans.font");
  ASSERT_TRUE(chinese->Face(30));
  EXPECT_TRUE(chinese->Face(30)->Provides(0x4F24));  // 伤
  // The same character is asked of both fonts: only a face that really lacks it shows that
  // Provides looks at the font and does not just say yes.
  EXPECT_FALSE(latin->Face(30)->Provides(0x4F24));
}

TEST(TextAssets, LabelFieldsReadFromContent) {
  EngineOptions engineOptions;
  engineOptions.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  Engine engine(engineOptions);
  auto* label = GameObject::Create("label")->AddComponent<WorldLabel>();
  nlohmann::json record = nlohmann::json::parse(R"({
      "text": "<b>5</b> gold", "font": "fonts/WenQuanYiMicroHei.font", "fontSize": 28,
      "fontStyle": "Italic | Underline", "alignment": "MiddleCenter", "lineSpacing": -40,
      "sortingLayerName": "Default", "sortingOrder": 3})");
  JsonReadOptions options;
  options.file = "templates/Label.json";
  JsonFieldReader reader(record, options);
  // Describe goes through the label's fields with the reader, which fills them from the record.
  // Finish comes after it and before the errors are looked at.
  label->Describe(reader);
  reader.Finish();
  // The streamed part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(reader.errors().empty()) << reader.errors().front();
  ASSERT_TRUE(label->font);
  EXPECT_EQ(label->font->path(), "fonts/WenQuanYiMicroHei.font");
  EXPECT_EQ(label->fontStyle, FontStyles::Italic | FontStyles::Underline);
  EXPECT_EQ(label->alignment, TextAlignment::MiddleCenter);
  EXPECT_FLOAT_EQ(label->lineSpacing, -40);
  EXPECT_EQ(label->sortingOrder, 3);

  nlohmann::json bad = nlohmann::json::parse(R"({"fontStyle": "Bold|Heavy"})");
  JsonFieldReader badReader(bad, options);
  label->Describe(badReader);
  // Exactly one error also shows that the fields absent from this record are not reported. It
  // comes from Describe itself, as Finish is not called here.
  ASSERT_EQ(badReader.errors().size(), 1u);
  EXPECT_NE(badReader.errors()[0].find("fontStyle"), std::string::npos) << badReader.errors()[0];
  EXPECT_NE(badReader.errors()[0].find("Bold|Heavy"), std::string::npos) << badReader.errors()[0];
  // One unknown flag refuses the whole value: the valid "Bold" before it is not applied either.
  EXPECT_EQ(label->fontStyle, FontStyles::Italic | FontStyles::Underline);  // kept
}

class TextSpriteSets : public ::testing::Test {
 protected:
  // Builds a small atlas in memory: two 8 by 8 sprites side by side on a 16 by 8 texture that the
  // callback supplies, so no image file is read. "gold" is written before "axe" on purpose for the
  // ordering test, which also checks that the atlas was parsed.
  TextSpriteSets() {
    std::vector<std::string> errors;
    atlas = SpriteAtlas::Parse(
        R"({"texture": "icons.png", "sprites": {
              "gold": {"rect": {"x": 0, "y": 0, "width": 8, "height": 8}},
              "axe": {"rect": {"x": 8, "y": 0, "width": 8, "height": 8}}}})",
        "sprites/icons.atlas",
        [](const std::string&, std::string*) { return std::make_shared<Texture>(16, 8); }, errors);
  }
  // Plays the part of the asset database for the parser. The bare atlas path gives the atlas, a
  // path with # gives one of its sprites, and other paths give null with an error text.
  std::shared_ptr<Asset> Load(const std::string& path, std::string* error) {
    if (path == "sprites/icons.atlas") return atlas;
    // The prefix up to and including # is 20 characters long, so substr(20) leaves the sprite
    // name, such as "gold". A name the atlas lacks sets no error here, so the parser has to word
    // that message itself.
    if (path.rfind("sprites/icons.atlas#", 0) == 0) return atlas->SubAsset(path.substr(20));
    if (error) *error = path + ": no such file";
    return nullptr;
  }
  std::shared_ptr<TextSpriteAsset> Parse(const std::string& json, std::string& error) {
    return TextSpriteAsset::Parse(
        json, "ui/icons.textsprites",
        [this](const std::string& p, std::string* e) { return Load(p, e); }, error);
  }
  std::shared_ptr<SpriteAtlas> atlas;
};

TEST_F(TextSpriteSets, NumberSpritesInListOrderOrAtlasNameOrder) {
  ASSERT_TRUE(atlas);
  std::string error;
  auto listed =
      Parse(R"({"sprites": ["sprites/icons.atlas#gold", "sprites/icons.atlas#axe"]})", error);
  ASSERT_TRUE(listed) << error;
  // A list keeps its written order, so gold is 0 and axe is 1. Index 2 is one past the end and
  // gives null.
  EXPECT_EQ(listed->At(0)->name, "gold");
  EXPECT_EQ(listed->Find("axe"), listed->At(1));
  EXPECT_EQ(listed->At(2), nullptr);

  auto whole = Parse(R"({"atlas": "sprites/icons.atlas"})", error);
  ASSERT_TRUE(whole) << error;
  // Taking the whole atlas numbers its sprites by name, so axe comes first although the atlas text
  // has gold first. Labels that use sprite numbers depend on this order.
  EXPECT_EQ(whole->At(0)->name, "axe");
  EXPECT_EQ(whole->At(1)->name, "gold");
}

// Naming both an atlas and a list is refused just like naming neither. List positions in the
// messages count from 0, so the unknown "bow" in second place is /sprites/1. An atlas path without
// a sprite name does load, but as the wrong kind of asset.
TEST_F(TextSpriteSets, RefuseBadFilesWithThePlaceOfTheFault) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"{}", "ui/icons.textsprites: /: expected an object with either"},
      {R"({"atlas": "sprites/icons.atlas", "sprites": []})", "ui/icons.textsprites: /: expected"},
      {R"({"sprites": "x"})", "ui/icons.textsprites: /sprites: expected a list"},
      {R"({"sprites": ["sprites/icons.atlas#gold", "sprites/icons.atlas#bow"]})",
       "ui/icons.textsprites: /sprites/1: sprites/icons.atlas#bow is not a sprite"},
      {R"({"sprites": ["sprites/icons.atlas"]})",
       "ui/icons.textsprites: /sprites/0: sprites/icons.atlas is not a sprite"},
      {R"({"atlas": "sprites/none.atlas"})",
       "ui/icons.textsprites: /atlas: sprites/none.atlas: no such file"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(Parse(c.json, error)) << c.json;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace engine
