/*
 * Checks that an XProg writes one value to two places, the fill image and the text display, and
 * that it works with neither. The text object carries a local recorder, a graphic and a UIEffect,
 * so its text, touch and greying can be read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/ITextDisplay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEffect.h"
#include "framework/XProg.h"

using namespace engine;

namespace {

class Label final : public Component, public ITextDisplay {
 public:
  std::string shown;
  void SetDisplayedText(const std::string& text) override { shown = text; }
};

TEST(XProg, ShowsFillAndGroupedTextGreysAndTweens) {
  Engine engine;
  auto* prog = RectTransform::Create("bar")->gameObject()->AddComponent<game::XProg>();
  auto* fill = RectTransform::Create("fill")->gameObject()->AddComponent<Image>();
  GameObject* text = RectTransform::Create("txt")->gameObject();
  auto* label = text->AddComponent<Label>();
  auto* textGraphic = text->AddComponent<Image>();
  text->AddComponent<UIEffect>();
  prog->ImgFill = fill;
  prog->TxtProg = text;

  prog->SetProg(1234.6f, 5000);
  // The text rounds 1234.6 to 1,235, while the fill keeps the unrounded ratio of about 0.2469.
  EXPECT_EQ(label->shown, "1,235/5,000");
  EXPECT_NEAR(prog->Prog(), 1234.6f / 5000, 1e-6);

  prog->HideTxtProg();
  EXPECT_TRUE(UIEffect::GreysOut(text));
  EXPECT_FALSE(textGraphic->raycastTarget);

  prog->DOValue(1, 0.2f).SetEase(Ease::Linear);
  // 15 frames of 0.02 s make 0.3 s, past the end of the 0.2 s tween.
  engine.Step(15);
  EXPECT_FLOAT_EQ(prog->Prog(), 1);

  prog->ImgFill = nullptr;
  prog->TxtProg = nullptr;
  prog->SetProg(1, 2);  // nothing to show: no crash
  // Without a fill image the returned tween is simply inactive, so a caller can still query it.
  EXPECT_FALSE(prog->DOValue(1, 1).IsActive());
}

}  // namespace
