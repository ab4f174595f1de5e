// Window classes and the fixture shared by the framework's behaviour and window manager tests and
// the run director's click-block tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/service/EventBus.h"
#include "engine/service/Injector.h"
#include "engine/service/ServiceCore.h"
#include "engine/ui/Image.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/CUIBehaviour.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "framework/VariableBinder.h"
#include "framework/XQueueBehavior.h"

namespace wintest {

using Journal = std::vector<std::string>;

/// What the test windows did, in order. Windows are made by the manager with their default
/// constructor, so they write here.
inline Journal& Seen() {
  static Journal journal;
  return journal;
}

/// A service for the windows to have injected.
class ITestClock {
 public:
  virtual ~ITestClock() = default;
  virtual int Now() = 0;
};
class TestClock final : public ITestClock {
 public:
  int Now() override { return 42; }
};

/// Records its hooks and messages as "<class> <hook>".
class Recording : public game::CUIBehaviour {
 protected:
  void Note(const std::string& what) { Seen().push_back(UIName() + " " + what); }
  void DoAwake() override { Note("awake"); }
  void DoStart() override { Note("start"); }
  void DoUpdate() override { Note("update"); }
  void DoDestroy() override { Note("destroy"); }
  void OnMessage(const std::string& name, const engine::MessageArgs& args) override {
    Note(name + " " + std::to_string(args.size()));
  }
};

class UIShop final : public Recording {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIShop.prefab";
  std::string UIName() const override { return "UIShop"; }
};

/// Opened by name: it has no PrefabPath of its own.
class ShopVariant final : public Recording {
 public:
  std::string UIName() const override { return "ShopVariant"; }
};

class XUIShop final : public Recording {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/XUIShop.prefab";
  std::string UIName() const override { return "XUIShop"; }
};

/// A second window with a template of its own (tests/run makes one like it that blocks item
/// clicks, as the options window does).
class UIOption final : public Recording {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIOption.prefab";
  std::string UIName() const override { return "UIOption"; }
};

class UIMissing final : public Recording {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIMissing.prefab";
  std::string UIName() const override { return "UIMissing"; }
};

class UIBroken final : public Recording {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIShop.prefab";
  std::string UIName() const override { return "UIBroken"; }

 protected:
  void DoAwake() override { throw std::runtime_error("broken window"); }
};

/// Closes itself on the bus event "TestPing" and on the message "Close".
class UISelfCloser final : public Recording {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIOption.prefab";
  std::string UIName() const override { return "UISelfCloser"; }
  UISelfCloser() {
    HandleMessage("Close", [this](const engine::MessageArgs&) { Close(); });
  }
  bool listening() const { return ping_.IsActive(); }

 protected:
  void DoAwake() override {
    Recording::DoAwake();
    ping_ = engine::ServiceCore::Main()->Events().Subscribe(engine::EventBus::kDefaultChannel,
                                                            "TestPing", [this](const std::any&) {
                                                              Note("ping");
                                                              Close();
                                                            });
  }
  void DoDestroy() override {
    Recording::DoDestroy();
    ping_.Unsubscribe();
  }

 private:
  engine::EventSubscription ping_;
};

/// Its template's CComponent carries named bindings for these fields.
class UIBound final : public Recording {
 public:
  static constexpr const char* PrefabPath = "Prefabs/UI/UIBound.prefab";
  std::string UIName() const override { return "UIBound"; }

  void Inject(engine::Injector& in) override { in(m_clock, "m_clock"); }
  void Bind(game::VariableBinder& b) override {
    b("m_Title", m_Title);
    b("m_Icon", m_Icon);
    b("m_Guarded", m_Guarded, game::FieldAccess::Protected);
    b("m_Secret", m_Secret, game::FieldAccess::Private);
    b("m_Absent", m_Absent);
  }

  engine::Ref<engine::GameObject> m_Title;
  engine::Ref<engine::Image> m_Icon;
  engine::Ref<engine::GameObject> m_Absent;
  ITestClock* m_clock = nullptr;
  // What DoAwake saw.
  bool filledAtAwake = false;
  bool guardedFilled = false;
  bool secretFilled = false;

 protected:
  void DoAwake() override {
    Recording::DoAwake();
    filledAtAwake = m_Title && m_Icon && m_clock && m_clock->Now() == 42;
    guardedFilled = static_cast<bool>(m_Guarded);
    secretFilled = static_cast<bool>(m_Secret);
  }

  engine::Ref<engine::GameObject> m_Guarded;

 private:
  engine::Ref<engine::GameObject> m_Secret;
};

/// A queued window: closing it opens the next one in the queue.
class QueuedNote final : public game::XQueueBehavior {
 protected:
  void OnCreate() override { Seen().push_back("note"); }
};

inline engine::EngineOptions FixtureOptions() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/tests/fixtures/windows";
  o.generatedContentDir = "";
  return o;
}

/// The shipped content, for tests of the game's own window templates.
inline engine::EngineOptions ShippedContent() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  o.generatedContentDir = "";
  return o;
}

/// An engine over the window fixtures (or other content) and a service core running the UI kit
/// and the window manager, as the boot sequence starts them.
struct WindowTest : ::testing::Test {
  explicit WindowTest(engine::EngineOptions options = FixtureOptions()) : e(std::move(options)) {}

  engine::Engine e;
  engine::ServiceCore core;
  game::IUI* ui = nullptr;

  void SetUp() override {
    Seen().clear();
    core.Bind<ITestClock>(std::make_unique<TestClock>());
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    engine::Task<void> run = core.Run();
    e.Step(1);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    ui = core.Get<game::IUI>();
    ASSERT_TRUE(ui);
  }
};

}  // namespace wintest
