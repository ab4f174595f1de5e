// The widgets that templates put on buttons: the notification dot, the frame animation and the
// press animation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/IRedPoint.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "progression/ButtonRedPoint.h"
#include "progression/ClickAnimation.h"
#include "progression/ImageAnimation.h"

namespace {

// A dot service with one node, "talent".
class OneNode final : public game::IRedPoint {
 public:
  game::RedPointNode node{"talent", nullptr};
  game::cfg::Game::DRRedPoint table;
  const game::cfg::Game::DRRedPoint& RedPointTable() const override { return table; }
  void ModifyRedPointNum(const std::string&, int) override {}
  // Counts for other keys are dropped, so a badge with the wrong RedPointID would get no news and
  // the test would fail.
  void SetRedPointNum(const std::string& key, int num) override {
    if (key == "talent") node.SetRedPointNum(num);
  }
  void RegisterRedPoint(const std::string& key, game::IRedPointComp* comp) override {
    if (key == "talent") node.RegisterModifyAction(comp);
  }
  void RemoveRedPoint(const std::string& key, game::IRedPointComp* comp) override {
    if (key == "talent") node.RemoveModifyAction(comp);
  }
};

// An object that is switched on only after its component's fields are set, as a template's are.
template <class T>
T* Prepared(const char* name, void (*set)(T&, engine::GameObject&)) {
  // The object is inactive while the component is added, so the component is not enabled until
  // `set` has filled in its fields. `set` is a plain function pointer: the lambdas passed in
  // cannot capture, and get all they need through their two arguments.
  engine::GameObject* o = engine::GameObject::Create(name);
  o->SetActive(false);
  T* t = o->AddComponent<T>();
  set(*t, *o);
  o->SetActive(true);
  return t;
}

TEST(ButtonWidgets, TheDotShowsAndPulsesWhileItsNodeCountsAndStopsAtZero) {
  engine::Engine e;
  engine::ServiceCore core;
  // The core owns the service and Bind hands back a pointer to the concrete type, through which
  // the test reaches the node. Binding has to come before the badge is switched on, because the
  // badge registers with the service at that point.
  auto* dots = core.Bind<game::IRedPoint>(std::make_unique<OneNode>());
  dots->node.SetRedPointNum(0);
  auto* badge =
      Prepared<game::ButtonRedPoint>("Talent", [](game::ButtonRedPoint& b, engine::GameObject&) {
        b.RedPointID = "talent";
        b._RedPoint = engine::GameObject::Create("Dot")->AddComponent<engine::Image>();
      });
  engine::GameObject* dot = badge->_RedPoint->gameObject();
  EXPECT_FALSE(dot->activeSelf()) << "registered and told the count at once";

  dots->SetRedPointNum("talent", 2);
  EXPECT_TRUE(dot->activeSelf());
  EXPECT_TRUE(badge->pulsing());
  e.Step(51);  // 1 s of the 2 s swell
  EXPECT_NEAR(dot->transform()->localScale().x, 1.1f, 0.01f);

  dots->SetRedPointNum("talent", 0);
  EXPECT_FALSE(dot->activeSelf());
  EXPECT_FALSE(badge->pulsing());
  // The step lets the destruction take effect before the count changes again. The dot was created
  // without a parent, so it outlives the badge and can still be checked; a badge left registered
  // would switch it on.
  engine::Destroy(badge->gameObject());
  e.Step(1);
  dots->SetRedPointNum("talent", 1);  // a destroyed badge has left the node
  EXPECT_FALSE(dot->activeSelf());
}

std::shared_ptr<engine::Sprite> Frame(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

TEST(ButtonWidgets, AFrameAnimationNeedsTwoSpritesAndRestartsWhenEnabledAgain) {
  engine::Engine e;
  auto* single =
      Prepared<game::ImageAnimation>("Single", [](game::ImageAnimation& a, engine::GameObject& o) {
        o.AddComponent<engine::Image>();
        a.arr = {Frame("a")};
      });
  EXPECT_FALSE(single->playing());

  auto* anim =
      Prepared<game::ImageAnimation>("Blink", [](game::ImageAnimation& a, engine::GameObject& o) {
        o.AddComponent<engine::Image>();
        a.arr = {Frame("a"), Frame("b")};
        a.Interval = 0.1f;
      });
  auto* image = anim->gameObject()->GetComponent<engine::Image>();
  std::string seen;
  for (int i = 0; i < 16; ++i) {
    e.Step(1);
    // A letter is added only when the sprite differs from the last one noted, so the string lists
    // changes and not steps. Sixteen steps of about 0.02 s make 0.32 s, with changes near 0.1, 0.2
    // and 0.3 s: four letters.
    if (seen.empty() || seen.back() != image->sprite->name[0]) seen += image->sprite->name;
  }
  EXPECT_EQ(seen, "abab") << "a new frame every 0.1 s";

  // The run above ended on 'b', so finding 'a' straight after enabling, with no step between,
  // shows a real restart.
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  EXPECT_EQ(image->sprite->name, "a") << "enabled again, it starts at the first frame";
  anim->Loop = false;
  // Six steps are just over one interval, enough to go from 'a' to 'b'. Without looping, the
  // animation ends on reaching its last sprite.
  e.Step(6);
  EXPECT_FALSE(anim->playing());
}

TEST(ButtonWidgets, APressScalesAButtonWithoutAnAnimatorEvenWhileTheGameIsPaused) {
  engine::Engine e;
  auto* press =
      Prepared<game::ClickAnimation>("Talent", [](game::ClickAnimation&, engine::GameObject& o) {
        o.AddComponent<engine::RectTransform>();
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::Button>();
      });
  // With game time at a standstill, the scale can change only if the animation runs on unscaled
  // time. The handlers are called directly, so no pointer has to be aimed at the button.
  engine::Time::SetTimeScale(0);
  engine::PointerEventData data;
  press->OnPointerDown(data);
  e.Step(10);
  EXPECT_FLOAT_EQ(press->transform()->localScale().x, game::ClickAnimation::kPressedScale);
  press->OnPointerUp(data);
  e.Step(10);
  EXPECT_FLOAT_EQ(press->transform()->localScale().x, 1);
  // Time runs again before the next part, so the bare object's unchanged scale comes from its
  // missing button and not from the pause.
  engine::Time::SetTimeScale(1);

  // Without a button nothing plays.
  auto* bare =
      Prepared<game::ClickAnimation>("Bare", [](game::ClickAnimation&, engine::GameObject&) {});
  bare->OnPointerDown(data);
  e.Step(10);
  EXPECT_FLOAT_EQ(bare->transform()->localScale().x, 1);
}

}  // namespace
