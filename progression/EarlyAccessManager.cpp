/*
 * Plays an animation on a notice screen, then leaves the screen by one of two routes when
 * StartGame is called. If the app service can be reached, it changes procedure; otherwise the
 * first scene is loaded directly. StartGame is registered by name so that the scene's button can
 * call it.
 */
#include "progression/EarlyAccessManager.h"

#include "app/IApp.h"
#include "app/ProcedureConst.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentName.h"
#include "engine/service/ServiceCore.h"
#include "presentation/SoundManager.h"

namespace game {

PD_REGISTER_COMPONENT(EarlyAccessManager) {
  engine::TypeRegistry::Method<EarlyAccessManager>("StartGame", &EarlyAccessManager::StartGame);
}

namespace {
const engine::ContentName kMenuBlip{engine::ContentKind::Sound, "menuBlip"};
const engine::ContentName kMoveUp{engine::ContentKind::AnimatorState, "move_up"};
constexpr const char* kFirstScene = "First";
}  // namespace

void EarlyAccessManager::OnFirstFrame() {
  if (animator) animator->Play(kMoveUp);
}

void EarlyAccessManager::StartGame() {
  if (SoundManager* sound = SoundManager::main()) sound->PlaySFX(kMenuBlip);
  engine::ServiceCore* core = engine::ServiceCore::Main();
  // Either the service core or the app inside it may be absent; both cases end in the scene load
  // below.
  if (IApp* app = core ? core->Get<IApp>() : nullptr) {
    app->ChangeProcedure(ProcedureConst::MainMenu);
    return;
  }
  engine::Log::Info("EarlyAccessManager: the services are not running yet; starting them");
  // A failed load is only logged and no state is kept, so another call runs the whole choice
  // again.
  if (!engine::SceneManager::LoadScene(kFirstScene))
    engine::Log::Error(std::string("EarlyAccessManager: no scene '") + kFirstScene + "'");
}

void EarlyAccessManager::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "animator", animator);
}

}  // namespace game
