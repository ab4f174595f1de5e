#include "app/GameBootstrap.h"

#include <any>
#include <cstdint>
#include <stdexcept>

#include "app/AnalysisController.h"
#include "app/AppController.h"
#include "app/DailyController.h"
#include "app/GuideController.h"
#include "app/ITable.h"
#include "app/L12NController.h"
#include "app/NotAvailable.h"
#include "app/PrizeController.h"
#include "app/ProcedureConst.h"
#include "app/QuestController.h"
#include "app/RedPointController.h"
#include "app/RewardAnimUIController.h"
#include "app/TableController.h"
#include "app/TalentController.h"
#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/IUI.h"
#include "framework/ShortTypeName.h"

namespace game {

namespace {

std::vector<std::string> s_bindTypes;

// Content names used here; --check-content looks each one up. The windows live above this
// library, so they are opened by template name and get their class from the window registry.
const engine::ContentName kIntroductionWindow{engine::ContentKind::WindowTemplate,
                                              "Prefabs/UI/UICharacterOpenAnim.prefab"};
const engine::ContentName kDeveloperWindow{engine::ContentKind::WindowTemplate,
                                           "Prefabs/UI/UITest.prefab"};

// The window camera draws the windows and the items shown over them, nothing nearer than 5.
constexpr const char* kWindowLayer = "UI";
constexpr const char* kItemsLayer = "Items";
constexpr float kWindowCameraNearClip = 5;

engine::UIOpenParams WindowByName(const std::string& templateName) {
  engine::UIOpenParams params;
  params.name = templateName;
  return params;
}

void Step(const char* step, const std::string& name) {
  engine::Log::Info(std::string(step) + " game service " + name);
}

}  // namespace

GameBootstrap::GameBootstrap() = default;

GameBootstrap::~GameBootstrap() = default;

const std::vector<std::string>& GameBootstrap::BindTypes() { return s_bindTypes; }

template <class Interface, class Impl>
void GameBootstrap::BindService(engine::ServiceCore& core) {
  const std::string name = ShortTypeName<Interface>();
  Step("Bind", name);
  if (!core.BindLazy<Interface, Impl>())
    throw std::runtime_error("GameBootstrap: " + name + " is bound already");
  s_bindTypes.push_back(name);
  m_bindings.push_back({name,
                        [](engine::ServiceCore& c) -> IController* {
                          Impl* impl = static_cast<Impl*>(c.Get<Interface>());
                          if (!impl)
                            throw std::runtime_error("GameBootstrap: " + ShortTypeName<Impl>() +
                                                     " could not be created");
                          return impl;
                        },
                        [](engine::ServiceCore& c) {
                          // A service that uses no other service has nothing to fill.
                          if constexpr (requires(Impl & t, engine::Injector & in) { t.Inject(in); })
                            c.Inject(*static_cast<Impl*>(c.Get<Interface>()));
                        }});
}

void GameBootstrap::BindServices(engine::ServiceCore& core) {
  s_bindTypes.clear();
  BindService<ITable, TableController>(core);
  BindService<IGuide, GuideController>(core);
  BindService<IL12N, L12NController>(core);
  BindService<IRedPoint, RedPointController>(core);
  BindService<IDaily, DailyController>(core);
  BindService<IQuest, QuestController>(core);
  BindService<IAnalysis, AnalysisController>(core);
  BindService<IApp, AppController>(core);
  BindService<IRewardAnimUI, RewardAnimUIController>(core);
  BindService<ITalent, TalentController>(core);
  BindService<IPrize, PrizeController>(core);
}

void GameBootstrap::Start(engine::ServiceCore& core) {
  // Nothing waits for the routine; an exception that ends it is logged as an unhandled error.
  Run(core).Forget();
}

engine::Task<void> GameBootstrap::Run(engine::ServiceCore& core) {
  // The engine's tweens keep no pools of a set size, so there is no capacity to set here.
  BindServices(core);
  for (const Binding& b : m_bindings) {
    Step("Create", b.name);
    _lifeObjects.push_back(b.resolve(core));
  }
  for (const Binding& b : m_bindings) b.inject(core);
  for (size_t i = 0; i < _lifeObjects.size(); ++i) {
    Step("Awake", m_bindings[i].name);
    _lifeObjects[i]->Awake();
  }
  const bool firstEnterGame = core.Get<IApp>()->FirstEnterGame();

  // The core (and every service with it) may be closed while a start step waits.
  std::weak_ptr<int> alive = m_alive;
  for (size_t i = 0; i < _lifeObjects.size(); ++i) {
    Step("Start", m_bindings[i].name);
    co_await _lifeObjects[i]->Start();
    if (alive.expired()) co_return;
  }

  // Windows are drawn as an overlay unless a camera is set for them.
  if (IUI* ui = core.Get<IUI>())
    if (engine::Camera* camera = ui->UICamera()) SetUpWindowCamera(*camera);
  co_await LoadMainMenuScene(core, firstEnterGame);
  if (alive.expired()) co_return;
  m_finished = true;
}

void GameBootstrap::SetUpWindowCamera(engine::Camera& camera) {
  camera.nearClipPlane = kWindowCameraNearClip;
  if (engine::LayerMask::NameToLayer(kWindowLayer) < 0 ||
      engine::LayerMask::NameToLayer(kItemsLayer) < 0) {
    // A mask of unnamed layers would draw no window at all.
    engine::Log::Warn(std::string("GameBootstrap: the layers ") + kWindowLayer + " and " +
                      kItemsLayer + " are not both named; the window camera draws every layer");
    return;
  }
  camera.cullingMask = engine::LayerMask::GetMask(kWindowLayer, kItemsLayer);
}

engine::Task<void> GameBootstrap::LoadMainMenuScene(engine::ServiceCore& core,
                                                    bool firstEnterGame) {
  IUI* ui = core.Get<IUI>();
  if (firstEnterGame) {
    // Not awaited: the window is up before the menu's scene load begins and outlives it.
    if (ui)
      ui->OpenWindow(WindowByName(kIntroductionWindow), {std::any(int32_t{1})});
    else
      engine::Log::Error("GameBootstrap: no window manager, so no introduction window");
  }
  core.Get<IApp>()->ChangeProcedure(ProcedureConst::MainMenu);
  if (core.Get<ITable>()->Global().Data().TestMode()) {
    if (ui)
      co_await ui->OpenWindowAsync(WindowByName(kDeveloperWindow), {});
    else
      engine::Log::Error("GameBootstrap: no window manager, so no developer window");
  }
}

}  // namespace game
