// Keyword icons in card texts: whole words only, plain-text matching, and when the pass runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Label.h"
#include "presentation/HighlightText.h"
#include "run/Singleton.h"
#include "tests/presentation/CardFixture.h"

using game::HighlightText;

namespace {

// Checks the keyword pass in two ways: as a direct call on a string, and as a component that
// rewrites the Label beside it within one frame. CardWorld supplies the text lookup, so each test
// fills its table first. The expected strings also show that ReplaceText gives the whole text back
// in lower case, even when it inserts no icon.
TEST(HighlightText, KeywordsGetTheirIconOnWholeWordsOnly) {
  cardtest::CardWorld w;
  w.texts->texts = {{"damage", "Damage"}, {"odd", "a+(b"}};
  const std::string icon = "<sprite name=\"spriteemojiatlas_9\">";
  EXPECT_EQ(HighlightText::ReplaceText("Deal 4 Damage, DAMAGE!", "damage", "spriteemojiatlas_9"),
            "deal 4 " + icon + "damage, " + icon + "damage!");
  EXPECT_EQ(HighlightText::ReplaceText("Overdamage and damages", "damage", "spriteemojiatlas_9"),
            "overdamage and damages");
  // A keyword of pattern characters matches itself, and only itself.
  EXPECT_EQ(HighlightText::ReplaceText("x a+(b y aa+(b ab", "odd", "s"),
            "x <sprite name=\"s\">a+(b y aa+(b ab");
}

TEST(HighlightText, TheFirstFramePassHonoursTheSettingAndItalics) {
  cardtest::CardWorld w;
  w.texts->texts = {{"damage", "damage"}};
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Singleton>();
  auto make = [&](engine::FontStyles style) {
    engine::GameObject* o = engine::GameObject::Create("Line");
    auto* label = o->AddComponent<engine::Label>();
    label->text = "Deal Damage";
    label->fontStyle = style;
    o->AddComponent<HighlightText>();
    return label;
  };
  settings->showEmojis = false;
  engine::Label* off = make(engine::FontStyles::Normal);
  w.engine.Step(1);
  EXPECT_EQ(off->text, "Deal Damage");
  // The setting changes only after the first label has had its frame with icons off. The italic
  // label is then made under the same setting as the plain one, so its untouched text, capitals
  // included, comes down to its style alone.
  settings->showEmojis = true;
  engine::Label* on = make(engine::FontStyles::Normal);
  engine::Label* italic = make(engine::FontStyles::Italic);
  w.engine.Step(1);
  EXPECT_EQ(on->text, "deal <sprite name=\"spriteemojiatlas_9\">damage");
  EXPECT_EQ(italic->text, "Deal Damage");
}

}  // namespace
