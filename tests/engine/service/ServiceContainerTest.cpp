/*
 * Checks how a container binds services to interfaces, creates them on demand, hands them out and
 * releases them. Services bound by type are owned by the container, while named instances are
 * plain pointers to objects that live elsewhere. Tracked services write their creation and
 * destruction to a journal, which shows when a lazy binding is made and in what order things are
 * released. Refusals and failed creations are read from the captured log. The last part fills the
 * fields of a window through an Inject method that each class extends for its own fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceContainer.h"

using engine::Injector;
using engine::Log;
using engine::ServiceContainer;
using Journal = std::vector<std::string>;

namespace {

// Two interfaces with their own vtables, so the second lies at an offset inside the
// implementation: a lookup that forgot the cast would hand out a wrong pointer.
class IUI {
 public:
  virtual ~IUI() = default;
  virtual std::string Open() = 0;
};
class IUIInternal {
 public:
  virtual ~IUIInternal() = default;
  virtual std::string Start() = 0;
};
class UIManager : public IUI, public IUIInternal {
 public:
  std::string Open() override { return "open"; }
  std::string Start() override { return "start"; }
};
class IUnbound {
 public:
  virtual ~IUnbound() = default;
};

// Notes its creation and destruction.
class Tracked {
 public:
  // Static because a lazy binding creates its service without arguments, so the journal cannot be
  // handed in. It has to be set before the first Tracked is made, which the fixture's constructor
  // does.
  static inline Journal* journal = nullptr;
  explicit Tracked(std::string name) : name_(std::move(name)) {
    journal->push_back("new " + name_);
  }
  virtual ~Tracked() { journal->push_back("delete " + name_); }

 private:
  std::string name_;
};
class IFirst {
 public:
  virtual ~IFirst() = default;
};
class ISecond {
 public:
  virtual ~ISecond() = default;
};
class First : public IFirst, public Tracked {
 public:
  First() : Tracked("First") {}
};
class Second : public ISecond, public Tracked {
 public:
  Second() : Tracked("Second") {}
};

// The journal is declared before the container, so it still exists when the container is destroyed
// and the services it owns write their "delete" lines.
struct ContainerFixture : ::testing::Test {
  Journal j;
  ServiceContainer c;
  ContainerFixture() { Tracked::journal = &j; }
};

TEST_F(ContainerFixture, EveryInterfaceOfABindingGivesTheSameInstance) {
  UIManager* ui = c.Bind<IUI, IUIInternal>(std::make_unique<UIManager>());
  ASSERT_NE(ui, nullptr);
  IUI* pub = c.Get<IUI>();
  IUIInternal* internal = c.Get<IUIInternal>();
  ASSERT_NE(pub, nullptr);
  ASSERT_NE(internal, nullptr);
  // Casting back from either interface has to give the object that Bind returned. This checks the
  // pointer adjustment for the second base as well as the first.
  EXPECT_EQ(dynamic_cast<UIManager*>(pub), ui);
  EXPECT_EQ(dynamic_cast<UIManager*>(internal), ui);
  EXPECT_EQ(pub->Open(), "open");
  EXPECT_EQ(internal->Start(), "start");
  EXPECT_EQ(c.Get<UIManager>(), nullptr) << "bound only under the interfaces named";
  EXPECT_EQ(c.Get<IUnbound>(), nullptr);
}

TEST_F(ContainerFixture, ABindingWithoutInterfacesIsFoundByItsOwnType) {
  UIManager* ui = c.Bind(std::make_unique<UIManager>());
  EXPECT_EQ(c.Get<UIManager>(), ui);
  // Without a list of interfaces the binding is not derived from the base classes, so IUI stays
  // unknown.
  EXPECT_EQ(c.Get<IUI>(), nullptr);
}

// Release follows the reverse of creation, not of binding. First is bound before Second, but
// Second is requested and so created first; First is therefore deleted first.
TEST_F(ContainerFixture, LazyBindingsAreMadeOnFirstRequestAndReleasedNewestFirst) {
  ASSERT_TRUE((c.BindLazy<IFirst, First>()));
  ASSERT_TRUE((c.BindLazy<ISecond, Second>()));
  EXPECT_TRUE(j.empty());
  ISecond* second = c.Get<ISecond>();
  IFirst* first = c.Get<IFirst>();
  EXPECT_EQ(c.Get<ISecond>(), second);
  EXPECT_EQ(c.Get<IFirst>(), first);
  EXPECT_EQ(j, (Journal{"new Second", "new First"}));
  c.ReleaseAll();
  EXPECT_EQ(j, (Journal{"new Second", "new First", "delete First", "delete Second"}));
  // ReleaseAll removes the lazy bindings too; otherwise this request would create a new First.
  EXPECT_EQ(c.Get<IFirst>(), nullptr);
}

TEST_F(ContainerFixture, ALazyBindingNeverAskedForIsNeverMade) {
  ASSERT_TRUE((c.BindLazy<IFirst, First>()));
  c.ReleaseAll();
  EXPECT_TRUE(j.empty());
}

// The refused instance was handed over as a unique_ptr and is destroyed on refusal, which explains
// the second "new First" and the "delete First". The refused lazy binding creates nothing, so it
// adds a log line but no journal entry.
TEST_F(ContainerFixture, ASecondBindingOfATypeIsRefusedAndTheFirstStays) {
  First* kept = c.Bind<IFirst>(std::make_unique<First>());
  Log::StartCapture();
  EXPECT_EQ(c.Bind<IFirst>(std::make_unique<First>()), nullptr);
  EXPECT_FALSE((c.BindLazy<IFirst, First>()));
  std::vector<std::string> lines = Log::StopCapture();
  EXPECT_EQ(c.Get<IFirst>(), kept);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("IFirst"), std::string::npos) << lines[0];
  EXPECT_EQ(j, (Journal{"new First", "new First", "delete First"})) << "the refused one goes";
}

class Fragile : public IFirst {
 public:
  Fragile() {
    // The first construction throws and later ones succeed, so a second request can show that the
    // binding outlived the failure. The counter is static and has to be set back to 0 by the test.
    if (++attempts == 1) throw std::runtime_error("settings missing");
  }
  static inline int attempts = 0;
};
class ISelf {
 public:
  virtual ~ISelf() = default;
};
class AsksForItself : public ISelf {
 public:
  static inline ServiceContainer* container = nullptr;
  static inline bool asked = false;
  static inline ISelf* seen = nullptr;
  AsksForItself() {
    // Requests its own interface while still under construction. The asked flag is set after the
    // call, so it proves that the nested request returned instead of recursing without end.
    seen = container->Get<ISelf>();
    asked = true;
  }
};

TEST_F(ContainerFixture, AFailedCreationIsLoggedAndRetriedOnTheNextRequest) {
  Fragile::attempts = 0;
  c.BindLazy<IFirst, Fragile>();
  Log::StartCapture();
  EXPECT_EQ(c.Get<IFirst>(), nullptr);
  std::vector<std::string> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("settings missing"), std::string::npos) << lines[0];
  EXPECT_NE(c.Get<IFirst>(), nullptr);
}

TEST_F(ContainerFixture, AServiceAskingForItselfWhileBeingMadeGetsNull) {
  AsksForItself::container = &c;
  AsksForItself::asked = false;
  AsksForItself::seen = nullptr;
  c.BindLazy<ISelf, AsksForItself>();
  Log::StartCapture();
  ISelf* self = c.Get<ISelf>();
  std::vector<std::string> lines = Log::StopCapture();
  // Only the inner request gets null, with one log line. The outer one completes and hands out the
  // finished service, which later requests share.
  EXPECT_NE(self, nullptr);
  EXPECT_TRUE(AsksForItself::asked);
  EXPECT_EQ(AsksForItself::seen, nullptr);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(c.Get<ISelf>(), self);
}

TEST_F(ContainerFixture, NamedInstancesAreReplacedAndTypeChecked) {
  // These live on the stack, so the container must not take ownership of what BindNamed receives.
  // Binding a name again replaces the pointer.
  UIManager a;
  UIManager b;
  EXPECT_EQ(c.GetNamed<UIManager>("UICamera"), nullptr);
  c.BindNamed("UICamera", &a);
  EXPECT_EQ(c.GetNamed<UIManager>("UICamera"), &a);
  c.BindNamed("UICamera", &b);
  EXPECT_EQ(c.GetNamed<UIManager>("UICamera"), &b);
  EXPECT_EQ(c.GetNamed<First>("UICamera"), nullptr) << "registered as another type";
  c.UnbindNamed("UICamera");
  EXPECT_EQ(c.GetNamed<UIManager>("UICamera"), nullptr);
}

class CameraLike : public engine::Component {};

TEST_F(ContainerFixture, ANamedEngineObjectReadsNullOnceDestroyed) {
  engine::Engine e;
  engine::GameObject* go = engine::GameObject::Create("Camera");
  auto* cam = go->AddComponent<CameraLike>();
  c.BindNamed("MainCamera", cam);
  EXPECT_EQ(c.GetNamed<CameraLike>("MainCamera"), cam);
  // An engine object can also be read as its base type Component, unlike an unrelated type, which
  // gives null in the test above.
  EXPECT_EQ(c.GetNamed<engine::Component>("MainCamera"), cam);
  // No frame is stepped after this, so the name has to read null as soon as Destroy has been
  // called.
  engine::Destroy(go);
  EXPECT_EQ(c.GetNamed<CameraLike>("MainCamera"), nullptr);
}

// --- Field injection ---

class IPersist {
 public:
  virtual ~IPersist() = default;
};
class Persist : public IPersist {};

class WindowBase {
 public:
  virtual ~WindowBase() = default;
  virtual void Inject(Injector& in) { in(m_ui); }
  IUI* m_ui = nullptr;
};
class UIShop : public WindowBase {
 public:
  void Inject(Injector& in) override {
    // The override replaces the base version, so without this call m_ui would stay null. Each
    // level of the hierarchy lists its own fields and passes the rest upwards.
    WindowBase::Inject(in);
    in(m_persist);
    // The field name is passed along so that the warning for an unbound interface can say which
    // field was left null.
    in(m_missing, "m_missing");
  }
  IPersist* m_persist = nullptr;
  IUnbound* m_missing = nullptr;
};

TEST_F(ContainerFixture, InjectionFillsListedFieldsAndWarnsForMissingOnes) {
  UIManager* ui = c.Bind<IUI, IUIInternal>(std::make_unique<UIManager>());
  c.BindLazy<IPersist, Persist>();
  UIShop shop;
  // Injecting through the base reference checks two things: the virtual call reaches the fields of
  // UIShop, and the warning names the dynamic type.
  WindowBase& asBase = shop;
  Log::StartCapture();
  c.Inject(asBase);
  std::vector<std::string> lines = Log::StopCapture();
  EXPECT_EQ(dynamic_cast<UIManager*>(shop.m_ui), ui);
  // Injection itself created the lazy service, and a later Get must return that same instance.
  EXPECT_EQ(shop.m_persist, c.Get<IPersist>());
  EXPECT_NE(shop.m_persist, nullptr);
  EXPECT_EQ(shop.m_missing, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("IUnbound"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("m_missing"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("UIShop"), std::string::npos) << "the dynamic type: " << lines[0];
}

}  // namespace
