// The text-only toast label: shown while it plays, hidden when its sequence ends or is killed.
#include "app/GroupTxtTip.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

TEST(TextTip, ShowsItsLabelWhilePlayingAndHidesItAfterwards) {
  engine::Engine e;
  auto* label = engine::RectTransform::Create("Tip")->gameObject();
  auto* bg = engine::RectTransform::Create("Bg", label->transform())->gameObject();
  auto* text = engine::RectTransform::Create("Text", label->transform())->gameObject();
  auto* tip = label->AddComponent<game::GroupTxtTip>();
  tip->Bg = bg->AddComponent<engine::Image>();
  tip->_txtTip = text->AddComponent<engine::Label>();
  label->SetActive(false);

  tip->SetData("Saved");
  tip->ShowAnim();
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(tip->_txtTip->text, "Saved");
  e.Step(10);
  EXPECT_EQ(tip->_txtTip->color.a, 1);
  e.Step(50);  // held 1 s
  EXPECT_TRUE(label->activeSelf());
  e.Step(10);
  EXPECT_FALSE(label->activeSelf());

  tip->ShowAnim();
  e.Step(5);
  tip->StopAnim();
  EXPECT_FALSE(label->activeSelf());
}

}  // namespace
