// The toast window over its shipped template: its tips, the fly-in it sends for every currency
// gain, and the tips the core game raises from below the windows.
#include "windows/UIPopTip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GoldEvent.h"
#include "app/GroupIconTip.h"
#include "app/IRewardAnimUI.h"
#include "app/PlayerNotices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/service/EventBus.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWindows.h"

namespace {

using game::GroupIconTip;
using game::UIPopTip;

// Listens in on the toast window from two sides. Currency gains are published as GoldEvents, and
// the flights the window asks for in return are kept as Flight records by a fake animation
// service; tips are called for directly or through PlayerNotices and then read from the labels,
// scale and alpha of the window's own tip group. Time moves only through Step, so the tips' timing
// is checked by counting frames.
struct Flight {
  engine::Vec3 from, to;
  int32_t number;
  std::shared_ptr<engine::Sprite> sprite;
  bool withCallback;
};

class RecordingFlyIn final : public game::IRewardAnimUI {
 public:
  std::vector<Flight> circles;
  void PlayAnimBySpr(engine::Vec3, engine::Vec3, int32_t, std::shared_ptr<engine::Sprite>, float,
                     StepAction) override {
    // Fails the test from inside the fake, so a flight of the wrong kind cannot pass unnoticed.
    ADD_FAILURE() << "the toast window flies circles only";
  }
  void PlayCircleAnim(engine::Vec3 from, engine::Vec3 to, int32_t number,
                      std::shared_ptr<engine::Sprite> spr, StepAction step,
                      engine::CancellationToken) override {
    // Only whether a callback came along is kept; it is never run, so nothing that would follow a
    // landing happens in these tests.
    circles.push_back({from, to, number, std::move(spr), static_cast<bool>(step)});
  }
  void PlayCircleAnimByRealNumber(engine::Vec3, engine::Vec3, int32_t,
                                  std::shared_ptr<engine::Sprite>, StepAction,
                                  engine::CancellationToken) override {
    ADD_FAILURE() << "the toast window flies 20 coins whatever the amount";
  }
  std::optional<std::string> GetTopUI() override { return std::nullopt; }
  void SetTopUI(const std::string&) override {}
  void RemoveTopUI(const std::string&) override {}
};

class Toasts : public wintest::WindowTest {
 protected:
  Toasts() : WindowTest(wintest::ShippedContent()) {}

  void SetUp() override {
    // Bound before the window opens, so the window's flights reach this recorder.
    flyIn = core.Bind<game::IRewardAnimUI>(std::make_unique<RecordingFlyIn>());
    WindowTest::SetUp();
    id = ui->OpenUI<UIPopTip>();
    tip = ui->GetUI<UIPopTip>(id);
    ASSERT_TRUE(tip);
    ASSERT_TRUE(tip->m_LablDiamond && tip->m_LabVoucher && tip->m_LablPrize && tip->m_LabOther);
  }

  void Gold(int32_t factor, int32_t type) {
    core.Events().Publish(engine::EventBus::kDefaultChannel, game::GoldEvent{factor, type});
  }

  float OtherAlpha() const {
    // Visibility is judged by the group's alpha, because the tip fades while its object stays in
    // place.
    return tip->m_LabOther->gameObject()->GetComponent<engine::CanvasGroup>()->alpha;
  }

  RecordingFlyIn* flyIn = nullptr;
  uint64_t id = 0;
  UIPopTip* tip = nullptr;
};

TEST_F(Toasts, AGainFliesTwentyCoinsFromTheWindowIntoItsCurrencysIcon) {
  EXPECT_EQ(UIPopTip::Inst(), tip);
  // Zero and a negative amount are the two edges: only an amount above 0 may start a flight.
  Gold(0, 0);
  Gold(-100, 0);
  EXPECT_TRUE(flyIn->circles.empty()) << "nothing flies for nothing gained or for spending";

  Gold(30, 0);
  // The type picks the target icon: 0 is m_LablDiamond, 1 m_LabVoucher and 2 m_LablPrize.
  Gold(5, 2);
  ASSERT_EQ(flyIn->circles.size(), 2u);
  const Flight& diamonds = flyIn->circles[0];
  EXPECT_EQ(diamonds.from, tip->gameObject()->transform()->position());
  EXPECT_EQ(diamonds.to, tip->m_LablDiamond->GetIcon()->transform()->position());
  EXPECT_EQ(diamonds.number, 30);
  ASSERT_TRUE(diamonds.sprite);
  EXPECT_EQ(diamonds.sprite, tip->m_LablDiamond->GetIcon()->sprite);
  EXPECT_FALSE(diamonds.withCallback) << "the gain was credited already";
  const Flight& tokens = flyIn->circles[1];
  EXPECT_EQ(tokens.to, tip->m_LablPrize->GetIcon()->transform()->position());
  EXPECT_NE(tokens.to, diamonds.to);
  EXPECT_EQ(tokens.sprite, tip->m_LablPrize->GetIcon()->sprite);
}

TEST_F(Toasts, TheIconOfEachKind) {
  EXPECT_EQ(tip->GetTypeSprite(1), tip->m_LabVoucher->GetIcon()->sprite);
  EXPECT_TRUE(tip->GetTypeSprite(1));
  // The values next to the valid range 0 to 2 on either side: they must give no sprite and the
  // zero position instead of reading past the icons.
  for (int32_t kind : {-1, 3}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(tip->GetTypeSprite(kind));
    EXPECT_EQ(tip->GetTypePosition(kind), (engine::Vec3{}));
  }
}

TEST_F(Toasts, ATipPopsUpWithItsIconHoldsAndFadesAway) {
  GroupIconTip* other = tip->m_LabOther.Get();
  EXPECT_EQ(OtherAlpha(), 0) << "no tip shows until one is asked for";
  tip->ShowTip(2, "x2");
  EXPECT_EQ(other->_txtTip->text, "x2");
  EXPECT_TRUE(other->GetIcon()->gameObject()->activeSelf());
  EXPECT_EQ(other->GetIcon()->sprite, tip->GetTypeSprite(2));
  EXPECT_EQ(other->Bg->transform()->localScale(), (engine::Vec3{0, 0, 1})) << "it pops up";
  // A frame is 0.02 s, so 21 frames are 0.42 s, past the 0.30 s that pop and fade take together.
  e.Step(21);  // 0.15 s pop, 0.15 s fade in
  EXPECT_EQ(OtherAlpha(), 1);
  EXPECT_EQ(other->Bg->transform()->localScale(), (engine::Vec3{1, 1, 1}));
  // Now 101 frames or 2.02 s in, still short of the 2.18 s at which the hold ends.
  e.Step(80);  // held 1.88 s
  EXPECT_EQ(OtherAlpha(), 1);
  // 126 frames or 2.52 s in all, which leaves about 0.34 s after the hold for the fade out.
  e.Step(25);
  EXPECT_EQ(OtherAlpha(), 0);

  tip->ShowTip(3, "x1");
  EXPECT_FALSE(other->GetIcon()->sprite) << "a kind without an icon shows none";
  // The overload without a kind hides the icon object itself, while an unknown kind only leaves it
  // without a sprite.
  tip->ShowTip("Saved");
  EXPECT_FALSE(other->GetIcon()->gameObject()->activeSelf());
  EXPECT_EQ(other->_txtTip->text, "Saved");
  e.Step(20);
  // After 0.4 s the tip would be fully visible, and no frame runs before the check, so StopAnim
  // has to hide it at once.
  other->StopAnim();
  EXPECT_EQ(OtherAlpha(), 0);
}

TEST_F(Toasts, TipsFromTheCoreGameShowWhileTheWindowIsOpen) {
  // No frame is stepped before the checks: the notice must reach the open window within the call.
  game::PlayerNotices::ShowTip(game::PlayerNotices::kTipPrizeTokens, "x2");
  EXPECT_EQ(tip->m_LabOther->_txtTip->text, "x2");
  EXPECT_EQ(tip->m_LabOther->GetIcon()->sprite, tip->GetTypeSprite(2));

  ui->CloseUI(id);
  e.Step(1);
  // The static instance has to be cleared on closing, or the notice below would be sent to a
  // window that is gone.
  EXPECT_EQ(UIPopTip::Inst(), nullptr);
  game::PlayerNotices::ShowTip(game::PlayerNotices::kTipPrizeTokens, "x4");  // logged, not shown
  Gold(30, 0);
  EXPECT_EQ(flyIn->circles.size(), 0u) << "a closed window hears no gains";
}

}  // namespace
