/*
 * Covers the life of a behaviour in three settings: a window opened through the UI manager, a
 * component in a scene and a plain node in a tree of parents and children. In the first two,
 * objects from a VariableArray and services from the core are filled in as part of creation, and a
 * field's declared access decides whether a binding may reach it. The order of hooks is read from
 * the journal Seen(), which Node and the test windows write to. Windows and scene objects advance
 * with the engine's steps, while Node is stepped by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reactive.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/uikit/ScriptHost.h"
#include "framework/CSceneBehaviour.h"
#include "framework/VariableArray.h"
#include "tests/support/TestWindows.h"

using namespace wintest;
using engine::GameObject;
using engine::Ref;
using game::FieldAccess;
using game::VariableType;

namespace {

// A behaviour of the tree that says when it steps.
class Node final : public game::CBehaviour {
 public:
  explicit Node(std::string name) : name_(std::move(name)) {}
  // OnFrame is the entry that also steps the children; calling DoUpdate would run this node alone.
  void Step() { OnFrame(); }

 protected:
  void DoUpdate() override { Seen().push_back(name_ + " update"); }
  void DoDestroy() override { Seen().push_back(name_ + " destroy"); }

 private:
  std::string name_;
};

// A scene behaviour with one field of each access.
class ScenePanel final : public game::CSceneBehaviour {
 public:
  void Inject(engine::Injector& in) override { in(clock); }
  // Fields are listed by hand with their binding names, and the access passed along is what the
  // binder checks; left out, it counts as public.
  void Bind(game::VariableBinder& b) override {
    b("m_Target", m_Target);
    b("m_Hidden", m_Hidden, FieldAccess::Protected);
  }
  Ref<GameObject> m_Target;
  ITestClock* clock = nullptr;
  bool hiddenFilled() const { return static_cast<bool>(m_Hidden); }

 protected:
  Ref<GameObject> m_Hidden;
};

}  // namespace

TEST_F(WindowTest, HooksRunInOrderWithFieldsAndServicesFilledBeforeDoAwake) {
  // OpenUI creates the window within the call, so awake and the open message are in the journal on
  // return; start and update wait for the step.
  uint64_t id = ui->OpenUI<UIBound>({1});
  auto* w = ui->GetUI<UIBound>(id);
  ASSERT_TRUE(w);
  EXPECT_EQ(Seen(), (Journal{"UIBound awake", "UIBound OnOpenUIMessage 1"}));
  EXPECT_TRUE(w->filledAtAwake);

  GameObject* root = w->gameObject();
  EXPECT_EQ(w->m_Title.Get(), root->transform()->Find("Title")->gameObject());
  EXPECT_EQ(w->m_Icon.Get(),
            root->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>())
      << "of two bindings named alike, the first";
  EXPECT_TRUE(w->guardedFilled) << "a script host's bindings fill protected fields";
  EXPECT_FALSE(w->secretFilled) << "but never private ones";
  EXPECT_FALSE(w->m_Absent);

  e.Step(1);
  EXPECT_EQ(Seen(), (Journal{"UIBound awake", "UIBound OnOpenUIMessage 1", "UIBound start",
                             "UIBound update"}));
  ui->CloseUI(id);
  e.Step(1);
  EXPECT_EQ(Seen().back(), "UIBound destroy");
}

TEST_F(WindowTest, AWindowWithoutBindingsStillGetsItsServicesAndDoAwake) {
  engine::UIOpenParams p;
  p.name = "Prefabs/UI/UIShop.prefab";  // a template whose host carries no bindings
  // The behaviour is made by hand here, which puts UIBound on a template that supplies none of the
  // objects its fields ask for.
  p.behaviour = std::make_unique<UIBound>();
  uint64_t id = ui->OpenWindow(std::move(p), {});
  auto* w = ui->GetUI<UIBound>(id);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->m_clock);
  EXPECT_FALSE(w->m_Title);
  EXPECT_EQ(Seen().front(), "UIBound awake");
}

TEST(VariableBinder, FillsListedObjectFieldsByNameAsTheirAccessAllows) {
  engine::Engine e;
  GameObject* title = GameObject::Create("Title");
  GameObject* other = GameObject::Create("Other");
  auto* image = other->AddComponent<engine::Image>();
  game::VariableArray vars;
  vars.Set("go", title, VariableType::GameObject);
  vars.Set("image", image, VariableType::Component);
  vars.Set("unset", nullptr, VariableType::GameObject);
  // Set takes an object, so the entry is made first and retyped afterwards; it is the fourth one
  // set on an empty array, hence index 3.
  vars.Set("count", nullptr, VariableType::Object);
  vars[3].variableType = VariableType::Integer;  // a plain value under an object field's name

  // Every field starts on `other`, which it keeps when the binder leaves it alone.
  struct Case {
    const char* what;
    const char* name;
    FieldAccess declared;
    FieldAccess binderFills;
    GameObject* expected;
  };
  // Compare the second and third rows: the same protected field is filled when the binder goes as
  // far as Protected and keeps other when it stops at Public.
  const Case cases[] = {
      {"public field", "go", FieldAccess::Public, FieldAccess::Public, title},
      {"protected, host bindings", "go", FieldAccess::Protected, FieldAccess::Protected, title},
      {"protected, scene bindings", "go", FieldAccess::Protected, FieldAccess::Public, other},
      {"private", "go", FieldAccess::Private, FieldAccess::Protected, other},
      {"no such binding", "nothing", FieldAccess::Public, FieldAccess::Public, other},
      {"unset object clears", "unset", FieldAccess::Public, FieldAccess::Public, nullptr},
      {"plain value", "count", FieldAccess::Public, FieldAccess::Public, other},
      {"object of another type", "image", FieldAccess::Public, FieldAccess::Public, other},
  };
  for (const Case& c : cases) {
    Ref<GameObject> field = other;
    // The capture keeps whatever the binder logs about a field it can't fill out of the test
    // output.
    engine::Log::StartCapture();
    game::VariableBinder b(vars, c.binderFills, "Test");
    b(c.name, field, c.declared);
    engine::Log::StopCapture();
    EXPECT_EQ(field.Get(), c.expected) << c.what;
  }
  Ref<engine::Image> imageField;
  game::VariableBinder b(vars, FieldAccess::Public, "Test");
  b("image", imageField);
  EXPECT_EQ(imageField.Get(), image) << "component fields take components";
  EXPECT_EQ(b.filled(), 1);
}

TEST(CSceneBehaviour, FillsPublicFieldsInjectsServicesAndDisposesItsGroup) {
  engine::Engine e;
  engine::ServiceCore core;
  core.Bind<ITestClock>(std::make_unique<TestClock>());
  GameObject* target = GameObject::Create("Target");
  int disposed = 0;
  ScenePanel* panel = nullptr;
  ScenePanel* bare = nullptr;
  {
    // Creation hooks wait until this scope ends. Without the batch, AddComponent would run them at
    // once, with variableArray still empty.
    engine::CreationBatch batch;  // the bindings are in place before the creation hook
    panel = GameObject::Create("Panel")->AddComponent<ScenePanel>();
    panel->variableArray.Set("m_Target", target, VariableType::GameObject);
    panel->variableArray.Set("m_Hidden", target, VariableType::GameObject);
    bare = GameObject::Create("Bare")->AddComponent<ScenePanel>();
  }
  EXPECT_EQ(panel->m_Target.Get(), target);
  EXPECT_FALSE(panel->hiddenFilled()) << "a scene behaviour fills public fields only";
  EXPECT_TRUE(panel->clock);
  EXPECT_TRUE(bare->clock) << "services come without bindings too";

  // The panel takes over the subscription and ends it on destruction, not before: the count is
  // still 0 after a plain frame.
  panel->AddDisposable(engine::Subscription([&] { ++disposed; }));
  e.Step(1);
  EXPECT_EQ(disposed, 0);
  engine::Destroy(panel->gameObject());
  e.Step(1);
  EXPECT_EQ(disposed, 1);
}

TEST(CBehaviour, TreeStepsChildrenFirstAndDisposesOnce) {
  engine::Engine e;
  // Seen() is shared with the other tests, so entries left by an earlier one have to go.
  Seen().clear();
  Node parent("parent"), a("a"), b("b"), other("other");
  a.SetParent(&parent);
  b.SetParent(&parent);
  EXPECT_EQ(parent.GetChild<Node>(a.BehaviorId()), &a);
  EXPECT_EQ(a.GetParent<Node>(), &parent);
  EXPECT_THROW(a.SetParent(nullptr), std::invalid_argument);

  engine::Log::StartCapture();
  a.SetParent(&parent);
  auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("the parent is set twice: Node parent: Node"), std::string::npos)
      << lines[0];
  EXPECT_EQ(parent.childCount(), 2u) << "setting the same parent again changes nothing";

  parent.Step();
  EXPECT_EQ(Seen(), (Journal{"a update", "b update", "parent update"}));

  // Moving b takes it out of the old parent's list, which is why it outlives parent.Dispose()
  // below.
  b.SetParent(&other);
  EXPECT_EQ(parent.childCount(), 1u);
  EXPECT_EQ(other.GetChild<Node>(b.BehaviorId()), &b);

  Seen().clear();
  parent.Dispose();
  parent.Dispose();
  EXPECT_EQ(Seen(), (Journal{"a destroy", "parent destroy"}));
  EXPECT_TRUE(parent.IsDisposed());
  EXPECT_TRUE(a.IsDisposed());
  EXPECT_FALSE(a.Parent());
  EXPECT_FALSE(b.IsDisposed());
}

TEST(CBehaviour, IdsStartAtTheLocalTimeAndCountUp) {
  uint64_t first = game::CBehaviour::GenerateId();
  uint64_t second = game::CBehaviour::GenerateId();
  EXPECT_EQ(second, first + 1);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Local milliseconds are the UTC seconds plus the zone offset, times 1000: two hours east of UTC
  // adds 7200 before the factor.
  const int64_t localMs = (int64_t(now) + local.tm_gmtoff) * 1000;
  // The counter started at the local time when the program made its first id, a moment ago.
  // std::time reads the coarse clock, which may lag the one the ids start from by a few ms.
  EXPECT_LE(int64_t(first), localMs + 2000);
  // The lower limit leaves ten minutes, since an earlier test in the same run may have started the
  // counter.
  EXPECT_GT(int64_t(first), localMs - 600 * 1000);
}

TEST_F(WindowTest, CheckShowBannerMakesRoomOnlyOnTallScreens) {
  struct Screen {
    int height;
    float stretchedBottom, anchoredY;
  };
  // At a width of 1080 the limit is a ratio of 2: 2160 / 1080 is exactly 2 and counts as tall, one
  // pixel less does not.
  for (Screen s : {Screen{2160, 150, 160}, Screen{2159, 0, 10}}) {
    uint64_t id = ui->OpenUI<UIShop>();
    GameObject* root = ui->GetUI<UIShop>(id)->gameObject();
    auto* stretched = engine::RectTransform::Create("Stretched", root->transform());
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetOffsetMin({0, 0});
    stretched->SetOffsetMax({0, -20});
    // A rect anchored to the bottom moves up whole, 10 + 150 = 160, while the stretched one only
    // has its lower edge raised from 0 to 150.
    auto* bottom = engine::RectTransform::Create("Bottom", root->transform());
    bottom->SetAnchors({0.5f, 0}, {0.5f, 0});
    bottom->SetAnchoredPosition({0, 10});
    // Its anchors stay at their defaults, so it is not tied to the bottom edge and has to keep its
    // place on both screens.
    auto* middle = engine::RectTransform::Create("Middle", root->transform());
    middle->SetAnchoredPosition({0, 10});

    // The engine:: prefix is needed because the local struct has the same name; the size must be
    // set before CheckShowBanner, whose result depends on it.
    engine::Screen::SetDeviceSize(1080, s.height);
    engine::Log::StartCapture();
    ui->GetUI<UIShop>(id)->CheckShowBanner();
    engine::Log::StopCapture();
    EXPECT_EQ(stretched->offsetMin().y, s.stretchedBottom) << s.height;
    EXPECT_EQ(bottom->anchoredPosition().y, s.anchoredY) << s.height;
    EXPECT_EQ(middle->anchoredPosition().y, 10) << s.height;
    ui->CloseUI(id);
  }
}
