// Panel and transform tweens traced frame by frame (0.02 s a frame).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/PanelMoveComp.h"
#include "framework/PanelScaleComp.h"
#include "framework/TransformLocalPositionAnimator.h"
#include "framework/TransformMoveTween.h"
#include "framework/TransformRotationAnimator.h"
#include "framework/TransformScaleAnimator.h"

using namespace engine;
using game::TransformMoveTween;

namespace {

struct Trace : ::testing::Test {
  // Declared first because go is created in the next initializer and needs a running engine.
  Engine engine;
  GameObject* go = GameObject::Create("mover");
  // The x of the local position at the end of each of `frames` frames.
  std::vector<float> Xs(int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      engine.Step(1);
      xs.push_back(go->transform()->localPosition().x);
    }
    return xs;
  }
  // Fields are filled in after the component is added, so the tween must wait for BeginPlay before
  // it uses them.
  TransformMoveTween* Mover(Vec3 from, Vec3 to, float duration) {
    auto* m = go->AddComponent<TransformMoveTween>();
    m->FromValue = from;
    m->ToValue = to;
    m->Duration = duration;
    return m;
  }
};

TEST_F(Trace, AMoveWhoseOriginIsItsTargetFinishesAtOnceWithNoValues) {
  go->transform()->SetLocalPosition({3, 0, 0});
  auto* m = Mover({5, 0, 0}, {5, 0, 0}, 1);
  int finished = 0;
  m->OnFinish = [&] { ++finished; };
  m->BeginPlay();
  // No frame has been stepped yet: the callback came from inside BeginPlay.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(m->Playing());
  EXPECT_EQ(Xs(5), (std::vector<float>{5, 5, 5, 5, 5})) << "put at its start and left there";
}

TEST_F(Trace, PingPongSwingsBetweenTheEndsWithItsDelays) {
  auto* m = Mover({0, 0, 0}, {10, 0, 0}, 0.1f);
  m->PingPong = true;
  m->PongDelay = 0.04f;
  m->PingPongDelay = 0.02f;
  m->BeginPlay();
  ASSERT_TRUE(m->Playing());
  // Out over 5 frames, 2 frames' wait at the end, back over 5, 1 frame's wait, out again.
  const std::vector<float> xs = Xs(16);
  // 10 units in 0.1 s are 2 a frame. The waits show as repeats: 10 stands three times (arrival and
  // two frames), 0 twice (arrival and one).
  const std::vector<float> want{2, 4, 6, 8, 10, 10, 10, 8, 6, 4, 2, 0, 0, 2, 4, 6};
  ASSERT_EQ(xs.size(), want.size());
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], want[i], 1e-3) << "frame " << i;
  m->Stop();
  EXPECT_FALSE(m->Playing());
  const float stopped = go->transform()->localPosition().x;
  // The returned positions are not needed; the call only lets five frames pass.
  Xs(5);
  EXPECT_EQ(go->transform()->localPosition().x, stopped);
}

TEST_F(Trace, AnAutomaticOriginTurnsPingPongOffAndASecondBeginIsIgnored) {
  go->transform()->SetLocalPosition({4, 0, 0});
  auto* m = Mover({0, 0, 0}, {8, 0, 0}, 0.08f);
  m->AutoOriginValue = true;
  m->AutoTargetValue = true;  // turned off too: the target stays ToValue
  m->PingPong = true;
  int finished = 0;
  m->OnFinish = [&] { ++finished; };
  m->BeginPlay();
  EXPECT_FALSE(m->PingPong);
  // Read from the current local position, so the FromValue of 0 is ignored.
  EXPECT_EQ(m->origin(), (Vec3{4, 0, 0}));
  EXPECT_EQ(m->targetValue(), (Vec3{8, 0, 0}));
  Xs(2);
  m->BeginPlay();  // while playing: nothing changes
  const std::vector<float> xs = Xs(4);
  EXPECT_NEAR(xs.back(), 8, 1e-4);
  // From 4 to 8 in four frames is 1 a frame: two frames gave 6, the third gives 7. A restart would
  // show a smaller step or an earlier position.
  EXPECT_NEAR(xs[0], 7, 1e-3) << "one run, not restarted";
  Xs(5);
  // The extra frames would reveal a second finish or a swing back.
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(go->transform()->localPosition().x, 8, 1e-4) << "no way back";
}

TEST_F(Trace, AnimatorsStartOnlyWhenSubscribedAndWriteEveryValue) {
  auto* scale = go->AddComponent<game::TransformScaleAnimator>();
  scale->_fadeInFromScale = {0, 0, 0};
  scale->_fadeInToScale = {1, 1, 1};
  scale->_fadeInTime = 0.1f;
  scale->_fadeInEaseType = Ease::Linear;
  // A scale outside the fade's 0 to 1 range, so a write made too early could not go unnoticed.
  go->transform()->SetLocalScale({3, 3, 3});
  auto stream = scale->FadeInAsObservable();
  engine.Step(3);
  EXPECT_EQ(go->transform()->localScale().x, 3) << "nothing before subscribing";
  std::vector<float> seen;
  bool done = false;
  Subscription s =
      stream.Subscribe([&](const Vec3& v) { seen.push_back(v.x); }, [&] { done = true; });
  // 0.1 s is five frames; the sixth shows that no value follows the end.
  engine.Step(6);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_NEAR(seen[0], 0.2f, 1e-4);
  EXPECT_EQ(seen.back(), 1);
  EXPECT_TRUE(done);
  EXPECT_EQ(go->transform()->localScale(), (Vec3{1, 1, 1}));

  auto* move = go->AddComponent<game::TransformLocalPositionAnimator>();
  move->_fadeOutFromPosition = {0, 0, 0};
  move->_fadeOutToPosition = {0, -50, 0};
  move->_fadeOutTime = 0.1f;  // ease-out cubic by default: most of the way in the first frames
  Subscription out = move->FadeOutAsObservable().Subscribe([](const Vec3&) {});
  engine.Step(1);
  // One frame is a fifth of the time, and the cubic ease-out gives 1 - 0.8^3 = 0.488, about -24.4.
  // Linear easing would reach only -10 and miss the bound of -20.
  EXPECT_LT(go->transform()->localPosition().y, -50 * 0.4f);
  out.Dispose();
  const float at = go->transform()->localPosition().y;
  engine.Step(5);
  EXPECT_EQ(go->transform()->localPosition().y, at) << "disposing stops it";

  auto* turn = go->AddComponent<game::TransformRotationAnimator>();
  turn->_fadeInToRotation = 90;
  turn->_fadeInTime = 0.04f;
  Subscription t = turn->FadeInAsObservable().Subscribe([](const float&) {});
  // 0.04 s is two frames; the third is spare.
  engine.Step(3);
  EXPECT_NEAR(go->transform()->rotation(), 90, 1e-3);
}

// A panel 600 wide resting at x = 100, so one width away is -500 on the left and 700 on the right.
// The slide checks rest on these figures.
struct Panels : ::testing::Test {
  Engine engine;
  RectTransform* panel = RectTransform::Create("panel");
  CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
  void SetUp() override {
    panel->SetSizeDelta({600, 400});
    panel->SetAnchoredPosition({100, 20});
  }
};

TEST_F(Panels, MoveEntersFromTheLeftAndHidesToTheRightAwaitably) {
  GameObject* holder = GameObject::Create("holder");
  // Kept inactive while the fields are set, because activating the holder starts the entrance,
  // which needs the panel and its direction by then.
  holder->SetActive(false);
  auto* move = holder->AddComponent<game::PanelMoveComp>();
  move->_rectTransform = panel;
  move->_alphaGroup = {group};
  move->EnterL2R = true;
  move->Hide2Right = true;
  holder->SetActive(true);
  engine.Step(1);  // the slide's first frame
  // The slide starts at 100 - 600 = -500, and one frame must not carry it as far as -400.
  EXPECT_LT(panel->anchoredPosition().x, -400) << "from one width to the left";
  EXPECT_LT(group->alpha, 0.2f);
  engine.Step(20);
  EXPECT_NEAR(panel->anchoredPosition().x, 100, 1e-3);
  EXPECT_EQ(panel->anchoredPosition().y, 20);
  EXPECT_NEAR(group->alpha, 1, 1e-4);

  // The hide is polled rather than awaited: still running after five frames, finished within
  // twenty more.
  Task<void> hide = move->DoHide();
  engine.Step(5);
  EXPECT_FALSE(hide.IsCompleted());
  engine.Step(20);
  EXPECT_TRUE(hide.IsCompleted());
  EXPECT_NEAR(panel->anchoredPosition().x, 700, 1e-3);
  EXPECT_NEAR(group->alpha, 0, 1e-4);
}

TEST_F(Panels, MoveWithoutGroupsOnlyMovesAndScalePopsInAndOut) {
  GameObject* holder = GameObject::Create("holder");
  holder->SetActive(false);
  auto* move = holder->AddComponent<game::PanelMoveComp>();
  move->_rectTransform = panel;
  auto* scale = holder->AddComponent<game::PanelScaleComp>();
  GameObject* content = GameObject::Create("content");
  scale->ScaleContainer = content->transform();
  holder->SetActive(true);
  engine.Step(1);
  // Neither direction flag is set here. The start is 100 + 600 = 700, and after one frame the
  // panel is still beyond 600.
  EXPECT_GT(panel->anchoredPosition().x, 600) << "from the right by default";
  EXPECT_LT(content->transform()->localScale().x, 0.7f) << "from half size";
  engine.Step(20);
  EXPECT_NEAR(panel->anchoredPosition().x, 100, 1e-3);
  EXPECT_NEAR(content->transform()->localScale().x, 1, 1e-4);
  // The panel does carry a CanvasGroup, but it was not listed in _alphaGroup, so its alpha is left
  // alone.
  EXPECT_EQ(group->alpha, 1) << "not faded";

  Task<void> hide = scale->DoHide();
  engine.Step(20);
  EXPECT_TRUE(hide.IsCompleted());
  EXPECT_NEAR(content->transform()->localScale().x, 0, 1e-4);

  auto* bare = GameObject::Create("bare")->AddComponent<game::PanelScaleComp>();
  // No ScaleContainer is set, so there is nothing to shrink: the task is complete on return,
  // without a single frame, and a caller awaiting the hide goes straight on.
  Task<void> none = bare->DoHide();
  EXPECT_TRUE(none.IsCompleted());
}

}  // namespace
