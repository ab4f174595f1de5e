/*
 * Runs the app's service start-up against a real engine and checks what was started, in which
 * order, and what was logged. The tests take two routes: some hand the boot's providers to a
 * ServiceCore directly, each wrapped so its steps land in a shared journal, while others add the
 * Boot component to a game object and let engine steps drive it. The fixtures own the engine, a
 * private data folder and the global log capture. Expectations are built from one list of service
 * names, so adding, removing or moving a service means changing that list too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/ADManager.h"
#include "app/Boot.h"
#include "app/GlobalCoroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/IUIRouter.h"
#include "engine/uikit/UIKit.h"
#include "framework/AssetKit.h"
#include "framework/AudioManager.h"
#include "framework/EntityManager.h"
#include "framework/ExtraDataManager.h"
#include "framework/NTPManager.h"
#include "framework/PatternRouter.h"
#include "framework/PersistManager.h"
#include "framework/UIManager.h"
#include "framework/VibrationManager.h"

using engine::Log;
using engine::ServiceCore;
using engine::ServiceProvider;
using engine::StepResult;
using engine::Task;
using game::Boot;
using Journal = std::vector<std::string>;
using Providers = std::vector<std::unique_ptr<ServiceProvider>>;

namespace {

// The services in the order the boot registers (and, the asset kit being first, starts) them.
const std::vector<std::string> kBootOrder = {
    "Corvex.AssetKit",         "Engine.UIKit",
    "Corvex.PersistManager",   "Corvex.AudioManager",
    "Corvex.VibrationManager", "Corvex.NTPManager",
    "Corvex.ExtraDataManager", "Corvex.UIManager",
    "Corvex.ADManager",
};

// Passes every step to a real provider and writes down which step began for which service.
class Recorder final : public ServiceProvider {
 public:
  // The journal is held by reference and must outlive the recorder, because quit lines are still
  // written while the core is being destroyed.
  Recorder(Journal& j, std::unique_ptr<ServiceProvider> inner) : j_(j), inner_(std::move(inner)) {}
  std::string ServiceName() const override { return inner_->ServiceName(); }
  int Order() const override { return inner_->Order(); }
  Task<StepResult> Init(ServiceCore& core) override {
    // The line is written before the call is passed on, so a step that fails inside the real
    // provider still shows up in the journal as begun.
    j_.push_back("init " + ServiceName());
    return inner_->Init(core);
  }
  void Register(ServiceCore& core) override {
    j_.push_back("register " + ServiceName());
    inner_->Register(core);
  }
  Task<StepResult> Start(ServiceCore& core) override {
    j_.push_back("start " + ServiceName());
    return inner_->Start(core);
  }
  void Quit() override {
    j_.push_back("quit " + ServiceName());
    inner_->Quit();
  }

 private:
  Journal& j_;
  std::unique_ptr<ServiceProvider> inner_;
};

// Builds the expected lines for one step: "start" with {"A", "B"} gives {"start A", "start B"}.
Journal Steps(const std::string& step, const std::vector<std::string>& names) {
  Journal out;
  for (const std::string& n : names) out.push_back(step + " " + n);
  return out;
}

// Joins the phases end to end, so comparing against the result also proves that one phase is over
// for every service before the next begins.
Journal Concat(std::vector<Journal> parts) {
  Journal out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The captured lines that begin with `prefix`.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix) {
  // rfind with position 0 can match only at the very start, so a line that merely contains "error:
  // " further on is not collected.
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// A full boot on a fresh data folder starts every service without an error line.
const std::vector<std::string> kNoErrors{};

// Checks that the public and the internal interface lead to the same object of the expected class.
// The cast gives null for a missing service or another class, and two nulls would compare equal,
// which is why the null check is needed beside the comparison.
template <class Impl, class Public, class Internal>
void ExpectOneInstance(ServiceCore& core) {
  SCOPED_TRACE(engine::TypeName<Impl>());
  Impl* viaPublic = dynamic_cast<Impl*>(core.Get<Public>());
  Impl* viaInternal = dynamic_cast<Impl*>(core.Get<Internal>());
  EXPECT_NE(viaPublic, nullptr);
  EXPECT_EQ(viaPublic, viaInternal);
}

// Gives each test its own engine and data folder. The folder name holds the process id and the
// test name, so tests running in parallel processes don't share saved values.
struct EngineFixture : ::testing::Test {
  std::unique_ptr<engine::Engine> e;

  // The game services keep their values in the data folder: a fresh one for each test.
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                  ("pd_boot_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());

  // The folder is emptied and created before the engine is built on it. Quiet mode and capture
  // begin after the engine exists, so the captured lines hold nothing from its construction.
  explicit EngineFixture(std::string contentDir = std::string(PD_SOURCE_DIR) + "/content") {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::EngineOptions options;
    options.contentDir = std::move(contentDir);
    options.dataDir = dataDir.string();
    e = std::make_unique<engine::Engine>(options);
    Log::SetQuiet(true);
    Log::StartCapture();
  }
  ~EngineFixture() override {
    // The engine goes first, while its folder still exists and the log is still quiet and
    // captured. Capture and quiet mode are global, so both are switched back for the next test.
    e.reset();
    std::filesystem::remove_all(dataDir);
    Log::StopCapture();
    Log::SetQuiet(false);
  }
};

struct StartUpFixture : EngineFixture {
  // Declared before the core, so destroyed after it: the recorders inside the core can still write
  // their quit lines. Both go before the base destructor resets the engine.
  Journal j;
  std::unique_ptr<ServiceCore> core = std::make_unique<ServiceCore>();

  // Registers the providers as the boot does, each behind a recorder, and runs the core.
  void RunWith(Providers providers) {
    // Each real provider moves into its recorder and the list order is kept, so the core sees the
    // same sequence of names as without recorders.
    Providers recorded;
    for (auto& p : providers) recorded.push_back(std::make_unique<Recorder>(j, std::move(p)));
    Boot::PrepareCore(*core, std::move(recorded));
    Task<void> run = core->Run();
    // Three engine steps have to be enough for the whole run. A failed ASSERT here leaves only
    // this helper, and the calling test goes on.
    e->Step(3);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    ASSERT_TRUE(core->IsStarted());
  }
  // Drops one provider by its service name. A name that matches nothing leaves the full list, so a
  // misspelt name would quietly test an ordinary boot.
  static Providers Without(const std::string& name) {
    Providers all = Boot::CreateProviders();
    std::erase_if(all, [&](const auto& p) { return p->ServiceName() == name; });
    return all;
  }
};

TEST_F(StartUpFixture, TheBootProvidersInitThenRegisterThenStartInTheBootOrder) {
  RunWith(Boot::CreateProviders());

  // With nine services this is 27 entries: nine inits, nine registers, then nine starts, each
  // group in the same order.
  EXPECT_EQ(j, Concat({Steps("init", kBootOrder), Steps("register", kBootOrder),
                       Steps("start", kBootOrder)}));
  EXPECT_EQ(LinesStartingWith(Log::Captured(), "Start service "),
            Steps("Start service", kBootOrder));
  EXPECT_EQ(LinesStartingWith(Log::Captured(), "error: "), kNoErrors);

  ExpectOneInstance<game::AssetKit, game::IAssetKit, game::IAssetKitInternal>(*core);
  ExpectOneInstance<game::PersistManager, game::IPersist, game::IPersistInternal>(*core);
  // The entity service has no name in kBootOrder, yet both its interfaces must resolve on the
  // finished core.
  ExpectOneInstance<game::EntityManager, game::IEntity, game::IEntityInternal>(*core);
  ExpectOneInstance<game::AudioManager, game::IAudio, game::IAudioInternal>(*core);
  ExpectOneInstance<game::VibrationManager, game::IVibration, game::IVibrationInternal>(*core);
  ExpectOneInstance<game::NTPManager, game::INTP, game::INTPInternal>(*core);
  ExpectOneInstance<game::ExtraDataManager, game::IExtraData, game::IExtraDataInternal>(*core);
  ExpectOneInstance<game::UIManager, game::IUI, game::IUIInternal>(*core);
  ExpectOneInstance<game::ADManager, game::IAD, game::IADInternal>(*core);
  ASSERT_NE(core->Get<engine::UIKit>(), nullptr);
  // The window-path router is bound by the boot and the window manager routes through it.
  EXPECT_NE(dynamic_cast<game::PatternRouter*>(core->Get<engine::IUIRouter>()), nullptr);
  // Route reports success and writes the full path into its second argument: the bare
  // "UIShop.prefab" gains the "Prefabs/UI/" folder.
  std::string routed;
  ASSERT_NE(core->Get<engine::UIKit>()->router(), nullptr);
  EXPECT_TRUE(core->Get<engine::UIKit>()->router()->Route("UIShop.prefab", routed));
  EXPECT_EQ(routed, "Prefabs/UI/UIShop.prefab");

  // Clearing the journal first leaves only what the core's destruction writes: "quit
  // Corvex.ADManager" comes first and "quit Corvex.AssetKit" last.
  j.clear();
  core.reset();
  std::vector<std::string> reversed(kBootOrder.rbegin(), kBootOrder.rend());
  EXPECT_EQ(j, Steps("quit", reversed)) << "closing quits every service, newest first";
}

TEST_F(StartUpFixture, TheAssetKitStartsFirstWhereverItIsRegistered) {
  Providers providers = Boot::CreateProviders();
  // Moves the first provider, the asset kit, to the end of the list and shifts the others forward
  // by one, so its early start can't come from its place in the list.
  std::rotate(providers.begin(), providers.begin() + 1, providers.end());
  RunWith(std::move(providers));
  Journal starts = LinesStartingWith(j, "start ");
  // front() on an empty vector is undefined, so the test stops here if nothing started.
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.front(), "start Corvex.AssetKit");
}

TEST_F(StartUpFixture, AFailedStartIsLoggedOnceAndTheLaterProvidersStillStart) {
  // Without persistence the settings record has nothing to load its record with.
  RunWith(Without("Corvex.PersistManager"));

  std::vector<std::string> order = kBootOrder;
  std::erase(order, "Corvex.PersistManager");
  // The failing service is in this list as well, because its recorder writes the line before the
  // real start runs.
  EXPECT_EQ(LinesStartingWith(j, "start "), Steps("start", order));
  EXPECT_EQ(LinesStartingWith(Log::Captured(), "error: "),
            (std::vector<std::string>{
                "error: Corvex.ExtraDataManager --> ExtraDataManager Error On Start"}));
  // The ad service is last in the order, so its started state shows that the sequence went on past
  // the failure.
  auto* ads = dynamic_cast<game::ADManager*>(core->Get<game::IAD>());
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->showWakeupStatus()) << "the ad service after the failed one has started";
}

// Inherits the base constructors so that a derived fixture can hand in another content folder.
struct BootFixture : EngineFixture {
  using EngineFixture::EngineFixture;
  Boot* AddBoot() {
    engine::GameObject* g = engine::GameObject::Create("Boot");
    return g->AddComponent<Boot>();
  }
  // Looks only at the root objects of the scene for objects that outlive scene loads; a child
  // object of that name would not be found.
  static bool Survives(const std::string& name) {
    for (engine::GameObject* g :
         engine::SceneManager::RootObjects(engine::SceneManager::kSurvivorScene))
      if (g->name() == name) return true;
    return false;
  }
};

TEST_F(BootFixture, CreationSetsTheFrameRateAndTheOfflineModeAndKeepsTheObject) {
  // A different rate is set first, so the 60 read below must come from creating the component. No
  // engine step runs in this test: all of it has to hold straight after AddComponent.
  engine::Time::SetTargetFrameRate(30);
  Boot* boot = AddBoot();
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_EQ(boot->playMode(), Boot::AssetPlayMode::Offline);
  EXPECT_EQ(game::GlobalCoroutine::Coroutine.Get(), boot);
  EXPECT_TRUE(boot->gameObject()->survivesSceneLoads());
  EXPECT_EQ(boot->core(), nullptr) << "the core waits for the first frame";
}

TEST_F(BootFixture, TheFirstFrameStartsEveryServiceInOrderAndDestructionClosesThem) {
  Boot* boot = AddBoot();
  e->Step(3);

  ASSERT_NE(boot->core(), nullptr);
  EXPECT_TRUE(boot->core()->IsStarted());
  EXPECT_EQ(ServiceCore::Main(), boot->core());
  std::vector<std::string> lines = Log::Captured();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(LinesStartingWith(lines, "Asset system mode: "),
            (std::vector<std::string>{"Asset system mode: Offline"}));
  EXPECT_EQ(LinesStartingWith(lines, "Start service "), Steps("Start service", kBootOrder));
  EXPECT_EQ(LinesStartingWith(lines, "error: "), kNoErrors);
  EXPECT_TRUE(Survives("[AudioSources]"));

  // The checks after this step ask only static functions, because the boot component may no longer
  // exist.
  engine::Destroy(boot->gameObject());
  e->Step(1);
  EXPECT_EQ(ServiceCore::Main(), nullptr);
  EXPECT_FALSE(Survives("[AudioSources]")) << "the audio service's quit ran";
}

TEST_F(BootFixture, DestroyedBeforeItsFirstFrameItBuildsAndClosesNothing) {
  Boot* boot = AddBoot();
  // Destroyed before any step has run. The two steps that follow give a wrongly surviving boot its
  // chance to start services.
  engine::Destroy(boot->gameObject());
  e->Step(2);
  EXPECT_EQ(ServiceCore::Main(), nullptr);
  EXPECT_TRUE(LinesStartingWith(Log::Captured(), "Start service ").empty());
  EXPECT_TRUE(LinesStartingWith(Log::Captured(), "error: ").empty());
}

// Points the engine at a folder name that the error line is later searched for, so changing the
// name here means changing it in the test.
struct BootWithoutContentFixture : BootFixture {
  BootWithoutContentFixture() : BootFixture(std::string(PD_SOURCE_DIR) + "/no-such-content") {}
};

TEST_F(BootWithoutContentFixture, AMissingOfflinePackageEndsTheStartUpWithAnErrorLine) {
  Boot* boot = AddBoot();
  e->Step(2);
  EXPECT_EQ(boot->core(), nullptr);
  EXPECT_TRUE(LinesStartingWith(Log::Captured(), "Start service ").empty());
  std::vector<std::string> errors = LinesStartingWith(Log::Captured(), "error: ");
  // Stops the test unless there is exactly one error, since the next line reads the first element.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no-such-content"), std::string::npos) << errors[0];
}

}  // namespace
