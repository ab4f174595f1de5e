/*
 * Takes windows through their whole life with UIKit and ScriptHost and checks the order of what
 * their behaviours see. A Recorder goes into the open parameters or straight onto a host, and each
 * hook or message it gets adds a line to the test's journal. KitTest supplies an engine whose
 * content folder holds the window templates, and a kit that opens, masks and closes windows. The
 * tests step the engine by hand, since first frames, async opens and destruction hooks wait for a
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/uikit/ScriptHost.h"
#include "engine/uikit/UIEntity.h"
#include "engine/uikit/UIKit.h"
#include "engine/uikit/UIMask.h"
#include "engine/uikit/UIPage.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

EngineOptions FixtureOptions() {
  EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/tests/fixtures/windows";
  o.generatedContentDir = "";
  return o;
}

// Writes every hook and message it receives into a journal owned by the test.
class Recorder : public ScriptBehaviour {
 public:
  explicit Recorder(Journal& j) : j_(j) {
    // A message with a registered handler goes to that handler and not to OnMessage, so Ping sent
    // with {1, 2} is journalled as "ping 2", the argument count, without a "msg Ping" line.
    HandleMessage(
        "Ping", [this](const MessageArgs& a) { j_.push_back("ping " + std::to_string(a.size())); });
  }
  void OnCreate() override { j_.push_back("create"); }
  void OnEnable() override { j_.push_back("enable"); }
  void OnDisable() override { j_.push_back("disable"); }
  void OnFirstFrame() override { j_.push_back("first"); }
  void OnFrame() override { j_.push_back("frame"); }
  void OnDestroy() override { j_.push_back("destroy"); }
  void OnMessage(const std::string& name, const MessageArgs& args) override {
    std::string line = "msg " + name;
    // The pointer form of any_cast gives null for another type instead of throwing, so arguments
    // that are not int are left out of the line.
    for (const auto& a : args)
      if (auto* i = std::any_cast<int>(&a)) line += " " + std::to_string(*i);
    j_.push_back(line);
  }

 private:
  Journal& j_;
};

// UIOpenParams owns its behaviour through a unique_ptr, so a named value has to be moved into
// Open; without a behaviour the window opens with no recorder.
UIOpenParams Params(const std::string& name, std::unique_ptr<ScriptBehaviour> b = nullptr) {
  UIOpenParams p;
  p.name = name;
  p.behaviour = std::move(b);
  return p;
}

// The journal outlives the engine, whose teardown still runs destruction hooks.
struct KitTest : ::testing::Test {
  Journal j;
  Engine e{FixtureOptions()};
  UIKit kit;
};

}  // namespace

TEST(ScriptHost, KeepsMessagesUntilItsBehaviourIsAttachedAndForwardsItsHooks) {
  Journal j;
  Engine e;
  GameObject* g = GameObject::Create("Window");
  auto* host = g->AddComponent<ScriptHost>();
  host->SendMessageQueued("First", {1});
  host->SendMessageQueued("Ping", {1, 2});
  EXPECT_EQ(host->queuedMessageCount(), 2u);

  host->Attach(std::make_unique<Recorder>(j));
  EXPECT_EQ(j, (Journal{"create", "enable", "msg First 1", "ping 2"}))
      << "created, then the kept messages in order, the registered handler taking its own";
  EXPECT_EQ(host->queuedMessageCount(), 0u);
  host->SendMessageQueued("Late", {3});
  EXPECT_EQ(j.back(), "msg Late 3") << "once attached, messages arrive at once";

  j.clear();
  e.Step(1);
  EXPECT_EQ(j, (Journal{"first", "frame"}));
  Destroy(g);
  e.Step(1);
  EXPECT_EQ(j.back(), "destroy");
}

TEST(ScriptHost, ABehaviourOnAnInactiveObjectWaitsForTheHostsCreation) {
  Journal j;
  Engine e;
  GameObject* g = GameObject::Create("Window");
  // Deactivating before AddComponent matters: on an active object the host would be created at
  // once and Attach would run the hooks straight away.
  g->SetActive(false);
  auto* host = g->AddComponent<ScriptHost>();
  host->Attach(std::make_unique<Recorder>(j));
  host->SendMessageQueued("Open", {});
  EXPECT_TRUE(j.empty());
  g->SetActive(true);
  EXPECT_EQ(j, (Journal{"create", "enable", "msg Open"}));
}

TEST_F(KitTest, OpensATemplateByItsNameWithHostPageMaskAndOpenMessage) {
  UIOpenParams p = Params("Prefabs/UI/UIShop.prefab", std::make_unique<Recorder>(j));
  p.useMask = true;
  p.maskColor = {0, 0, 0, 0.5f};
  // Taken before the move, because p.behaviour is empty once Open has the parameters.
  auto* behaviour = p.behaviour.get();
  std::shared_ptr<UIEntity> w = kit.Open(std::move(p), {7});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->name(), "Prefabs/UI/UIShop.prefab");
  GameObject* root = w->root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "UIShop(Clone)");
  EXPECT_EQ(root->transform()->parent(), kit.canvas()->transform());
  EXPECT_TRUE(root->survivesSceneLoads()) << "the kit's canvas outlives scenes";

  auto* host = root->GetComponent<ScriptHost>();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->behaviour(), behaviour);
  EXPECT_EQ(behaviour->uiEntity(), w);
  EXPECT_EQ(w->page()->mainHandler.Get(), host);
  // The arguments given to Open arrive as those of OnOpenUIMessage, after create and enable, so
  // the behaviour is already set up when it handles them.
  EXPECT_EQ(j, (Journal{"create", "enable", "msg OnOpenUIMessage 7"}));

  // The mask is full screen, tinted, and drawn first (an earlier sibling).
  GameObject* mask = w->mask();
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->GetComponent<Image>()->color, (Color{0, 0, 0, 0.5f}));
  EXPECT_LT(mask->transform()->GetSiblingIndex(), root->transform()->GetSiblingIndex());
  EXPECT_FALSE(mask->GetComponent<UIMask>()) << "no close on tap unless asked";
  EXPECT_EQ(w->sortingLayerId(), 0);
}

TEST_F(KitTest, TheSortingLayerIsThatOfTheWindowsOwnCanvas) {
  auto w = kit.Open(Params("Prefabs/UI/UIPopup.prefab"), {});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->sortingLayerId(), 1) << "\"Popup\" comes after \"Default\"";
  EXPECT_FALSE(w->mask());
}

TEST_F(KitTest, OpenFailsWithoutTemplateOrRoute) {
  // A router that returns false stops the open whatever the name, so even the template that other
  // tests open is refused.
  struct Refuse : IUIRouter {
    bool Route(const std::string&, std::string&) override { return false; }
  };
  Log::StartCapture();
  // No router is set at this point, so the name itself serves as the load path and it is the
  // missing template that makes the open fail.
  EXPECT_FALSE(kit.Open(Params("Prefabs/UI/Nowhere.prefab", std::make_unique<Recorder>(j)), {}));
  kit.SetRouter(std::make_unique<Refuse>());
  EXPECT_FALSE(kit.Open(Params("Prefabs/UI/UIShop.prefab"), {}));
  auto lines = Log::StopCapture();
  EXPECT_TRUE(j.empty()) << "the behaviour of a failed open never runs";
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines.back().find("can't be routed"), std::string::npos) << lines.back();
  EXPECT_TRUE(kit.OpenWindows().empty());
}

TEST_F(KitTest, TheRouterGivesTheLoadPath) {
  struct Prefix : IUIRouter {
    bool Route(const std::string& name, std::string& path) override {
      path = "Prefabs/UI/" + name;
      return true;
    }
  };
  kit.SetRouter(std::make_unique<Prefix>());
  // The bare name loads only through the router, which turns UIShop.prefab into
  // Prefabs/UI/UIShop.prefab.
  auto w = kit.Open(Params("UIShop.prefab"), {});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->name(), "UIShop.prefab") << "the window keeps the name it was opened by";
}

TEST_F(KitTest, OpenAsyncCompletesAFrameLater) {
  Task<std::shared_ptr<UIEntity>> t =
      kit.OpenAsync(Params("Prefabs/UI/UIShop.prefab", std::make_unique<Recorder>(j)), {});
  EXPECT_FALSE(t.IsCompleted());
  EXPECT_TRUE(j.empty());
  e.Step(1);
  ASSERT_TRUE(t.IsCompleted());
  std::shared_ptr<UIEntity> w = t.Result();
  ASSERT_TRUE(w && w->root());
  EXPECT_EQ(j.front(), "create");
  EXPECT_EQ(kit.OpenWindows().size(), 1u);
}

TEST_F(KitTest, AnAsyncOpenOutlivingItsKitOpensNothing) {
  // A kit of its own, so that it can be destroyed while the fixture's engine goes on stepping.
  auto other = std::make_unique<UIKit>();
  Task<std::shared_ptr<UIEntity>> t =
      other->OpenAsync(Params("Prefabs/UI/UIShop.prefab", std::make_unique<Recorder>(j)), {});
  other.reset();
  e.Step(1);
  ASSERT_TRUE(t.IsCompleted());
  // The task still completes, with a null entity, so an awaiting caller is not left hanging, and
  // the behaviour is dropped without a single hook.
  EXPECT_FALSE(t.Result());
  EXPECT_TRUE(j.empty());
}

TEST_F(KitTest, ClosesByEntityAndByExactName) {
  // Only this window carries a recorder, so the destroy entry at the end can come from no other.
  auto a = kit.Open(Params("Prefabs/UI/UIShop.prefab", std::make_unique<Recorder>(j)), {});
  auto b = kit.Open(Params("Prefabs/UI/UIShop.prefab"), {});
  // One letter away from the name closed below, to catch a close that matches names loosely.
  auto x = kit.Open(Params("Prefabs/UI/XUIShop.prefab"), {});
  UIOpenParams masked = Params("Prefabs/UI/UIPopup.prefab");
  masked.useMask = true;
  auto p = kit.Open(std::move(masked), {});
  ASSERT_TRUE(a && b && x && p);

  kit.Close(p);
  EXPECT_FALSE(p->root());
  EXPECT_FALSE(p->mask()) << "the mask goes with its window";

  kit.Close("Prefabs/UI/UIShop.prefab");
  EXPECT_FALSE(a->IsOpen());
  EXPECT_FALSE(b->IsOpen());
  EXPECT_TRUE(x->IsOpen()) << "a name that merely contains the closed one stays";
  EXPECT_EQ(kit.OpenWindows(), (std::vector<std::shared_ptr<UIEntity>>{x}));
  e.Step(1);
  EXPECT_EQ(j.back(), "destroy") << "the behaviour's destruction hook runs at the end of the frame";
}

TEST_F(KitTest, ATapOnACloseByMaskClosesTheWindow) {
  UIOpenParams p = Params("Prefabs/UI/UIShop.prefab", std::make_unique<Recorder>(j));
  p.useMask = true;
  p.closeByMask = true;
  auto w = kit.Open(std::move(p), {});
  ASSERT_TRUE(w && w->mask());
  auto* tap = w->mask()->GetComponent<UIMask>();
  ASSERT_TRUE(tap);
  // Calling the handler directly leaves out hit testing, so the test covers what a tap does and
  // not how it is found.
  PointerEventData click;
  tap->OnPointerClick(click);
  EXPECT_FALSE(w->IsOpen());
  EXPECT_TRUE(kit.OpenWindows().empty());
}

TEST_F(KitTest, ShowAndHideSwitchTheWindowAndItsMask) {
  UIOpenParams p = Params("Prefabs/UI/UIShop.prefab");
  p.useMask = true;
  auto w = kit.Open(std::move(p), {});
  w->Hide();
  // activeSelf is an object's own switch, so these checks show that the mask is switched itself
  // and not merely hidden through a parent.
  EXPECT_FALSE(w->root()->activeSelf());
  EXPECT_FALSE(w->mask()->activeSelf());
  w->Show();
  EXPECT_TRUE(w->root()->activeSelf());
  EXPECT_TRUE(w->mask()->activeSelf());
}
