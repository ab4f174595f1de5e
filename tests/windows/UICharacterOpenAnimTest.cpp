// The first-launch introduction window from the shipped template: which panel a message shows and
// which run the start button begins.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/IAnalysis.h"
#include "app/IApp.h"
#include "app/IL12N.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/uikit/UIKitProvider.h"
#include "framework/IUI.h"
#include "framework/UIProvider.h"
#include "progression/RunType.h"
#include "run/Singleton.h"
#include "tests/support/FakeApp.h"
#include "tests/support/NullAnalysis.h"
#include "windows/UICharacterOpenAnim.h"

namespace {

using game::UICharacterOpenAnim;
using testing_support::FakeApp;

// Opens the introduction window over the real content with recording fakes in place of the game's
// services. An Intro brings up the engine and the service core, Open sends the opening message,
// and the tests then compare the window's panels, the tutorial events in FakeAnalysis, the runs
// recorded by FakeApp and the run settings in Singleton. The table tests build a new Intro for
// each case, so neither recorded calls nor panel states carry over from one case to the next.
engine::EngineOptions ShippedContent() {
  engine::EngineOptions o;
  o.contentDir = std::string(PD_SOURCE_DIR) + "/content";
  o.generatedContentDir = "";
  return o;
}

class FakeAnalysis final : public testing_support::NullAnalysis {
 public:
  std::vector<std::string> events;
  void TutorialEvent(const std::string& placeID) override { events.push_back(placeID); }
};

// Marks each text, so a test sees which key reached which label.
class MarkedTexts final : public game::IL12N {
 public:
  // The key "intro_title" comes back as "<intro_title>", so a label that kept its template text or
  // got another key's text fails the comparison.
  std::string GetText(const std::string& key) override { return "<" + key + ">"; }
  bool ExistKey(const std::string&) override { return true; }
};

/// An engine over the shipped content with the window manager and the services the window uses.
struct Intro {
  // Declared before core, so it is constructed first and destroyed last: the services go away
  // while the engine still exists.
  engine::Engine e{ShippedContent()};
  engine::ServiceCore core;
  game::IUI* ui = nullptr;
  // The fakes are owned through the unique_ptr given to Bind; these raw pointers only serve to
  // read what was recorded and must not be used after core is gone.
  FakeApp* app = nullptr;
  FakeAnalysis* analysis = nullptr;

  Intro() {
    core.RegisterProvider(std::make_unique<engine::UIKitProvider>());
    core.RegisterProvider(std::make_unique<game::UIProvider>());
    app = core.Bind<game::IApp>(std::make_unique<FakeApp>());
    analysis = core.Bind<game::IAnalysis>(std::make_unique<FakeAnalysis>());
    core.Bind<game::IL12N>(std::make_unique<MarkedTexts>());
    // Providers and fakes are registered before the start. The start is a task, so a frame is
    // stepped before its result is taken, and only then is the window manager fetched.
    engine::Task<void> run = core.Run();
    e.Step(1);
    run.Result();
    ui = core.Get<game::IUI>();
  }

  UICharacterOpenAnim* Open(engine::MessageArgs args) {
    // OpenUI gives back the window's id, and looking up by that id returns this very window, or
    // null if it has no such component, which the callers assert against.
    return ui->GetUI<UICharacterOpenAnim>(ui->OpenUI<UICharacterOpenAnim>(std::move(args)));
  }
  bool IsOpen() { return ui->IsExistUI("Prefabs/UI/UICharacterOpenAnim"); }
};

std::string TextIn(engine::GameObject* holder) {
  // The search has to reach hidden children too: the template test reads role 2's text while the
  // window shows role 1.
  auto* label = holder->GetComponentInChildren<engine::Label>(true);
  return label ? label->text : "(no text)";
}

TEST(UICharacterOpenAnimTest, TheTemplateBindsEveryFieldAndTheTextsComeFromTheirKeys) {
  Intro w;
  UICharacterOpenAnim* window = w.Open({std::any(int32_t{1})});
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->m_Role1 && window->m_Role2 && window->m_BtnReady && window->m_TxtInfo);
  EXPECT_EQ(window->m_BtnReady->gameObject()->name(), "BtnReady") << "scripts tap it by name";
  EXPECT_EQ(window->m_Standard,
            engine::AssetDatabase::Load<game::RunType>("runtypes/Standard.json"));
  EXPECT_EQ(window->m_TxtInfo->text, "<intro_title>");
  EXPECT_EQ(TextIn(window->m_Role1.Get()), "<intro_role1>");
  EXPECT_EQ(TextIn(window->m_Role2.Get()), "<intro_role2>");
  EXPECT_EQ(TextIn(window->m_BtnReady->gameObject()), "<intro_ready>");
}

TEST(UICharacterOpenAnimTest, TheOpenMessageChoosesThePanel) {
  struct Case {
    std::string what;
    engine::MessageArgs args;
    int32_t roleId;
    bool role1Shown, role2Shown;
    size_t tutorialEvents;
  };
  // Only an int32_t counts as a role. std::any keeps the exact type, so int64_t 2 is not read as
  // role 2 but falls back to role 1, just like a text or a missing argument. Role 7 is stored as
  // it is, yet switches no panel and reports no event, which leaves role 1's panel showing as in
  // the template.
  const std::vector<Case> cases = {
      {"role 1", {std::any(int32_t{1})}, 1, true, false, 1},
      {"role 2", {std::any(int32_t{2})}, 2, false, true, 0},
      {"another role: the template's panels", {std::any(int32_t{7})}, 7, true, false, 0},
      {"no argument: role 1", {}, 1, true, false, 1},
      {"a text: role 1", {std::any(std::string("2"))}, 1, true, false, 1},
      {"a 64-bit number: role 1", {std::any(int64_t{2})}, 1, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Intro w;
    UICharacterOpenAnim* window = w.Open(c.args);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->roleId(), c.roleId);
    EXPECT_EQ(window->m_Role1->activeSelf(), c.role1Shown);
    EXPECT_EQ(window->m_Role2->activeSelf(), c.role2Shown);
    // Builds the expected list by count: 1 gives one "start_tutorial", 0 gives an empty list.
    EXPECT_EQ(w.analysis->events, std::vector<std::string>(c.tutorialEvents, "start_tutorial"));
  }
}

TEST(UICharacterOpenAnimTest, ALaterMessageOfAnyNameChangesThePanelOnlyForRoleOneOrTwo) {
  Intro w;
  UICharacterOpenAnim* window = w.Open({std::any(int32_t{2})});
  ASSERT_TRUE(window);
  // Opened for role 2 first, because that differs from the template: if role 7 reset the panels,
  // role 1 would show again.
  w.ui->ShowUI("Prefabs/UI/UICharacterOpenAnim", {std::any(int32_t{7})});
  EXPECT_EQ(window->roleId(), 7);
  EXPECT_TRUE(window->m_Role2->activeSelf()) << "an unknown role leaves the panels";
  EXPECT_FALSE(window->m_Role1->activeSelf());

  w.ui->SendMessage("Prefabs/UI/UICharacterOpenAnim", "AnyName", {std::any(int32_t{1})});
  EXPECT_TRUE(window->m_Role1->activeSelf());
  EXPECT_FALSE(window->m_Role2->activeSelf());
  // One entry for three messages: roles 2 and 7 reported nothing, and only the last message, for
  // role 1, did.
  EXPECT_EQ(w.analysis->events, std::vector<std::string>{"start_tutorial"});
}

TEST(UICharacterOpenAnimTest, TheStartButtonBeginsTheRoleAndAlwaysCloses) {
  struct Case {
    std::string what;
    int32_t role;
    bool settingsExist;  // the run-settings object is there before the tap
    // The run type in these entries is a null placeholder that is never compared; the loop below
    // checks the recorded one against the window's m_Standard instead.
    std::vector<FakeApp::StartCall> starts;
    bool tutorial;  // the run settings ask for the tutorial, with no demo and no variant
  };
  // The character number is the role less one, so role 1 starts character 0 and role 2 character
  // 1, both with costume 1. Only the tutorial run skips the welcome.
  const std::vector<Case> cases = {
      {"role 1: the tutorial run", 1, true, {{nullptr, 0, 1, true}}, true},
      {"role 1 from a menu without run settings", 1, false, {{nullptr, 0, 1, true}}, true},
      {"role 2: the second character", 2, true, {{nullptr, 1, 1, false}}, false},
      {"another role starts nothing", 7, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Intro w;
    auto chosen = std::make_shared<game::RunType>();
    if (c.settingsExist) {
      auto* settings = engine::GameObject::Create("Singleton")->AddComponent<game::Singleton>();
      // Both values are the opposite of what the tutorial run leaves behind, so the checks can
      // tell a reset from settings that were never touched.
      settings->isDemo = true;
      settings->runType = chosen;
    }
    UICharacterOpenAnim* window = w.Open({std::any(c.role)});
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->m_Standard);
    window->m_BtnReady->onClick.Invoke();

    ASSERT_EQ(w.app->starts.size(), c.starts.size());
    for (size_t i = 0; i < c.starts.size(); ++i) {
      EXPECT_EQ(w.app->starts[i].runType, window->m_Standard) << "the standard variant";
      EXPECT_EQ(w.app->starts[i].characterNumber, c.starts[i].characterNumber);
      EXPECT_EQ(w.app->starts[i].costumeNumber, c.starts[i].costumeNumber);
      EXPECT_EQ(w.app->starts[i].skipTutorialWelcome, c.starts[i].skipTutorialWelcome);
    }
    game::Singleton* settings = game::Singleton::Instance();
    // For role 1 without settings the object must exist after the tap although the test made none.
    // The other cases here had one from the start.
    if (c.settingsExist || c.role == 1) {
      ASSERT_TRUE(settings);
      EXPECT_EQ(settings->doTutorial, c.tutorial);
      EXPECT_EQ(settings->doUITutorial, c.tutorial);
      // The tutorial clears the demo flag and the run type. For roles 2 and 7 both must remain as
      // set above: true and the chosen type.
      EXPECT_EQ(settings->isDemo, !c.tutorial);
      EXPECT_EQ(settings->runType, c.tutorial ? nullptr : chosen);
    }
    // This holds for role 7 as well, where the tap started no run.
    w.e.Step(1);
    EXPECT_FALSE(w.IsOpen());
  }
}

}  // namespace
