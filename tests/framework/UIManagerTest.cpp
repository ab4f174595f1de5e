#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/uikit/ScriptHost.h"
#include "engine/uikit/UIEntity.h"
#include "engine/uikit/UIKit.h"
#include "engine/uikit/UIMask.h"
#include "framework/IUIInternal.h"
#include "framework/PatternRouter.h"
#include "framework/UIManager.h"
#include "framework/UIProvider.h"
#include "tests/support/TestWindows.h"

using namespace wintest;
using engine::GameObject;
using game::IUI;

namespace {

engine::UIOpenParams Named(const std::string& templateName) {
  engine::UIOpenParams p;
  p.name = templateName;
  return p;
}

}  // namespace

TEST_F(WindowTest, TheProviderBindsOneManagerUnderBothInterfaces) {
  EXPECT_EQ(game::UIProvider().ServiceName(), "Corvex.UIManager");
  auto* manager = dynamic_cast<game::UIManager*>(ui);
  ASSERT_TRUE(manager);
  EXPECT_EQ(static_cast<game::IUIInternal*>(manager), core.Get<game::IUIInternal>());

  EXPECT_FALSE(ui->UICamera()) << "windows start as an overlay";
  auto* camera = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  core.Get<engine::UIKit>()->SetCamera(camera);
  EXPECT_EQ(ui->UICamera(), camera);
}

TEST(PatternRouter, PutsBareNamesUnderTheRootFolder) {
  struct Case {
    const char* root;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"Prefabs/UI", "UIShop.prefab", "Prefabs/UI/UIShop.prefab"},
      {"Prefabs/UI/", "UIShop.prefab", "Prefabs/UI/UIShop.prefab"},
      {"Prefabs/UI", "Prefabs/UI/UIShop.prefab", "Prefabs/UI/UIShop.prefab"},
      {"Prefabs/UI", "Other/UIShop.prefab", "Other/UIShop.prefab"},
      {"", "UIShop.prefab", "UIShop.prefab"},
  };
  for (const Case& c : cases) {
    game::PatternRouter router(c.root);
    std::string path;
    EXPECT_TRUE(router.Route(c.name, path));
    EXPECT_EQ(path, c.path) << c.root << " + " << c.name;
  }
}

TEST_F(WindowTest, OpensByClassAndFindsTheWindowByExactTemplateName) {
  uint64_t id = ui->OpenUI<UIShop>();
  auto* shop = ui->GetUI<UIShop>(id);
  ASSERT_TRUE(shop);
  EXPECT_EQ(id, shop->gameObject()->InstanceId()) << "the id is the root object's";
  EXPECT_EQ(shop->uiEntity()->name(), "Prefabs/UI/UIShop.prefab");

  struct Case {
    const char* name;
    bool exists;
  };
  for (Case c : {Case{"Prefabs/UI/UIShop", true}, Case{"UIShop", false},
                 Case{"Prefabs/UI/UIShop.prefab", false}, Case{"Prefabs/UI/UISho", false}})
    EXPECT_EQ(ui->IsExistUI(c.name), c.exists) << c.name;
  EXPECT_TRUE(ui->IsExistUI());
  EXPECT_EQ(ui->GetUI<UIOption>(id), nullptr) << "a window of another class";
  EXPECT_EQ(ui->GetUI<UIShop>(id + 1), nullptr);
  EXPECT_EQ(ui->GetUI<UIShop>(), shop);

  // Without PrefabPath, the name plus ".prefab", under the kit's root folder when bare.
  uint64_t variant = ui->OpenUI("UIOption", std::make_unique<ShopVariant>());
  ASSERT_NE(variant, 0u);
  EXPECT_TRUE(ui->IsExistUI("UIOption"));
  EXPECT_EQ(ui->GetUI<ShopVariant>(variant)->gameObject()->name(), "UIOption(Clone)");
}

TEST_F(WindowTest, AwaitableOpenIsPendingUntilTheKitAnswers) {
  engine::Task<uint64_t> open = ui->OpenUIAsync<UIShop>({3});
  EXPECT_FALSE(open.IsCompleted());
  EXPECT_TRUE(ui->IsExistWaitUI("Prefabs/UI/UIShop"));
  EXPECT_TRUE(ui->IsExistWaitUI());
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIShop"));
  e.Step(1);
  ASSERT_TRUE(open.IsCompleted());
  uint64_t id = open.Result();
  EXPECT_TRUE(ui->GetUI<UIShop>(id));
  EXPECT_FALSE(ui->IsExistWaitUI("Prefabs/UI/UIShop"));
  EXPECT_FALSE(ui->IsExistWaitUI());
  EXPECT_EQ(Seen(), (Journal{"UIShop awake", "UIShop OnOpenUIMessage 1"}));
}

TEST_F(WindowTest, AFailedAwaitableOpenLeavesNothingPending) {
  engine::Log::StartCapture();
  engine::Task<uint64_t> missing = ui->OpenUIAsync<UIMissing>();
  engine::Task<uint64_t> broken = ui->OpenUIAsync<UIBroken>();
  EXPECT_TRUE(ui->IsExistWaitUI("Prefabs/UI/UIMissing"));
  EXPECT_TRUE(ui->IsExistWaitUI("Prefabs/UI/UIShop")) << "UIBroken uses the shop's template";
  e.Step(1);
  engine::Log::StopCapture();
  ASSERT_TRUE(missing.IsCompleted() && broken.IsCompleted());
  EXPECT_EQ(missing.Result(), 0u) << "no template: no window";
  EXPECT_THROW(broken.Result(), std::runtime_error)
      << "a failing window's error reaches the caller";
  EXPECT_FALSE(ui->IsExistWaitUI());
  EXPECT_FALSE(ui->IsExistUI());
  EXPECT_EQ(ui->OpenUI<UIMissing>(), 0u);
}

TEST_F(WindowTest, ClosesByIdByClassAndByAName) {
  uint64_t a = ui->OpenUI<UIShop>();
  uint64_t b = ui->OpenUI<UIShop>();
  uint64_t option = ui->OpenUI<UIOption>();
  GameObject* aRoot = ui->GetUI<UIShop>(a)->gameObject();

  ui->CloseUI(a);
  EXPECT_EQ(ui->GetUI<UIShop>(a), nullptr) << "the window leaves the registry at once";
  EXPECT_TRUE(aRoot->IsDestroyed());
  EXPECT_TRUE(ui->GetUI<UIShop>(b));

  ui->CloseUI(a + b + option);  // an id nobody has
  ui->CloseUI(a);
  EXPECT_TRUE(ui->GetUI<UIShop>(b));
  EXPECT_TRUE(ui->GetUI<UIOption>(option));

  ui->CloseUI<UIShop>();
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIShop"));
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIOption"));
  e.Step(1);
  EXPECT_EQ(std::count(Seen().begin(), Seen().end(), "UIShop destroy"), 2);

  // A window the manager never opened: the name matches nothing registered, and the kit is
  // still asked to close "Prefabs/UI/UIShop.prefab".
  auto* kit = core.Get<engine::UIKit>();
  std::shared_ptr<engine::UIEntity> stray = kit->Open(Named("Prefabs/UI/UIShop.prefab"), {});
  ASSERT_TRUE(stray && stray->IsOpen());
  ui->CloseUI("Prefabs/UI/UIShop");
  EXPECT_FALSE(stray->IsOpen());
  EXPECT_TRUE(ui->GetUI<UIOption>(option));
}

TEST_F(WindowTest, AMessageSentBeforeTheBehaviourIsAttachedArrivesAfterIt) {
  uint64_t id = ui->OpenWindow(Named("Prefabs/UI/UIShop.prefab"), {5});
  ui->SendMessage(id, "Hello", {1, 2});
  ui->SendMessage(id + 1, "Lost");  // unknown ids are ignored
  EXPECT_TRUE(Seen().empty());

  GameObject* root = core.Get<engine::UIKit>()->OpenWindows().front()->root();
  ASSERT_EQ(root->InstanceId(), id);
  root->GetComponent<engine::ScriptHost>()->Attach(std::make_unique<UIShop>());
  EXPECT_EQ(Seen(), (Journal{"UIShop awake", "UIShop OnOpenUIMessage 1", "UIShop Hello 2"}));
  ui->SendMessage<UIShop>("Again");
  EXPECT_EQ(Seen().back(), "UIShop Again 0");
}

TEST_F(WindowTest, AWindowMayCloseItselfFromABusHandlerOrAMessage) {
  uint64_t closer = ui->OpenUI<UISelfCloser>();
  uint64_t shop = ui->OpenUI<UIShop>();
  auto* behaviour = ui->GetUI<UISelfCloser>(closer);
  engine::EventBus& bus = core.Events();
  bus.Publish(engine::EventBus::kDefaultChannel, "TestPing", std::any());
  EXPECT_EQ(ui->GetUI<UISelfCloser>(closer), nullptr);
  EXPECT_TRUE(ui->GetUI<UIShop>(shop));
  EXPECT_TRUE(behaviour->listening()) << "still subscribed until destroyed at the frame's end";
  e.Step(1);
  bus.Publish(engine::EventBus::kDefaultChannel, "TestPing", std::any());
  EXPECT_EQ(std::count(Seen().begin(), Seen().end(), "UISelfCloser ping"), 1);
  EXPECT_EQ(std::count(Seen().begin(), Seen().end(), "UISelfCloser destroy"), 1);

  // Both windows close from inside one walk over the registry.
  ui->OpenUI<UISelfCloser>();
  ui->OpenUI<UISelfCloser>();
  ui->SendMessage<UISelfCloser>("Close");
  EXPECT_EQ(ui->FindUI("UISelfCloser"), std::vector<uint64_t>{});
  EXPECT_EQ(ui->FindUI("Prefabs/UI/UIShop"), std::vector<uint64_t>{shop});
}

TEST_F(WindowTest, TheFirstMatchOfAClassNameFixesTheWindowsConsidered) {
  // Two templates whose names end in "/UIShop.prefab": the first opened decides.
  uint64_t variant = ui->OpenUI("Prefabs/UI/Sub/UIShop", std::make_unique<ShopVariant>());
  uint64_t shop = ui->OpenUI<UIShop>();
  EXPECT_EQ(ui->FindUI("UIShop"), std::vector<uint64_t>{variant});
  EXPECT_EQ(ui->GetUI<UIShop>(), nullptr) << "only windows of the first match's name count";
  EXPECT_EQ(ui->GetUI<ShopVariant>("UIShop"), ui->GetUI<ShopVariant>(variant));
  ui->CloseUI(variant);
  EXPECT_EQ(ui->GetUI<UIShop>(), ui->GetUI<UIShop>(shop));

  // A name that merely contains the class name is another window.
  uint64_t x = ui->OpenUI<XUIShop>();
  ui->CloseUI(shop);
  shop = ui->OpenUI<UIShop>();
  EXPECT_EQ(ui->FindUI("UIShop"), std::vector<uint64_t>{shop});
  EXPECT_EQ(ui->GetUI<UIShop>(), ui->GetUI<UIShop>(shop));
  EXPECT_TRUE(ui->GetUI<XUIShop>(x));
}

TEST_F(WindowTest, AWindowClosedByItsMaskLeavesTheRegistry) {
  uint64_t id = ui->OpenUI<UIShop>(engine::Color{0, 0, 0, 0.5f}, true);
  auto* shop = ui->GetUI<UIShop>(id);
  ASSERT_TRUE(shop);
  GameObject* mask = shop->uiEntity()->mask();
  ASSERT_TRUE(mask);
  engine::PointerEventData tap;
  mask->GetComponent<engine::UIMask>()->OnPointerClick(tap);
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIShop"));
  EXPECT_EQ(ui->GetUI<UIShop>(id), nullptr);
  EXPECT_FALSE(ui->IsExistUI());
}

TEST_F(WindowTest, ShowAndHideMessageThenSwitchTheWindow) {
  uint64_t shop = ui->OpenUI<UIShop>();
  uint64_t popup = ui->OpenWindow(Named("Prefabs/UI/UIPopup.prefab"), {});
  EXPECT_TRUE(ui->IsExistUI(1)) << "the popup draws on the second sorting layer";
  ui->HideUI(popup);
  EXPECT_FALSE(ui->IsExistUI(1));

  Seen().clear();
  ui->HideUI<UIShop>({7});
  EXPECT_EQ(Seen(), (Journal{"UIShop OnHideUIMessage 1"}));
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIShop"));
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIShop", true));
  ui->ShowUI(shop);
  EXPECT_EQ(Seen().back(), "UIShop OnShowUIMessage 0");
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIShop", true));
}

TEST_F(WindowTest, QueuedWindowsOpenOneAfterTheOther) {
  ui->EnqueueUI("Prefabs/UI/UIShop", std::make_unique<QueuedNote>());
  ui->EnqueueUI("Prefabs/UI/UIOption", std::make_unique<QueuedNote>());
  EXPECT_TRUE(ui->WaitInQueue());
  EXPECT_TRUE(ui->WaitInQueue("Prefabs/UI/UIOption"));
  EXPECT_FALSE(ui->WaitInQueue("UIOption"));
  EXPECT_TRUE(ui->IsExistWaitUI("Prefabs/UI/UIShop"));
  EXPECT_FALSE(ui->IsExistUI());

  uint64_t first = ui->DequeueUI();
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIShop"));
  EXPECT_FALSE(ui->IsExistWaitUI("Prefabs/UI/UIShop")) << "an open window is no longer pending";
  EXPECT_EQ(Seen(), (Journal{"note"}));

  ui->GetUI<QueuedNote>(first)->Close();  // closing a queued window opens the next
  EXPECT_FALSE(ui->IsExistUI("Prefabs/UI/UIShop"));
  EXPECT_TRUE(ui->IsExistUI("Prefabs/UI/UIOption"));
  EXPECT_FALSE(ui->WaitInQueue());
  EXPECT_FALSE(ui->IsExistWaitUI());
  EXPECT_EQ(ui->DequeueUI(), 0u);
}

TEST_F(WindowTest, StackedWindowsHideTheOnesBelowUntilPopped) {
  uint64_t bottom = ui->PushUI<UIShop>();
  uint64_t top = ui->PushUI<UIOption>();
  GameObject* bottomRoot = ui->GetUI<UIShop>(bottom)->gameObject();
  EXPECT_FALSE(bottomRoot->activeSelf());
  EXPECT_TRUE(ui->WaitInStack("UIOption"));
  ASSERT_TRUE(ui->GetUI<UIOption>(top)->uiEntity()->mask()) << "stacked windows have a mask";

  ui->PopUI();
  EXPECT_EQ(ui->GetUI<UIOption>(top), nullptr);
  EXPECT_TRUE(bottomRoot->activeSelf());
  EXPECT_EQ(ui->GetUI<UIShop>(bottom)->gameObject(), bottomRoot) << "shown again, not rebuilt";
  EXPECT_FALSE(ui->WaitInStack("UIOption"));
  EXPECT_EQ(ui->AddModelUI("a"), 1);
  EXPECT_EQ(ui->AddModelUI("a"), 1);
  EXPECT_EQ(ui->RemoveModelUI("a"), 0);
}
