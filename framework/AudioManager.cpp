#include "framework/AudioManager.h"

#include <exception>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/service/ServiceCore.h"
#include "framework/IAssetKit.h"

namespace game {

namespace {
const engine::ServiceError kStartError{"AudioManager Error On Start", 406};
}  // namespace

engine::Task<engine::StepResult> AudioManager::Start() {
  try {
    engine::GameObject* parent = engine::GameObject::Create("[AudioSources]");
    parent->DontDestroyOnLoad();
    m_parent = parent;
    engine::GameObject* player = engine::GameObject::Create("AudioSource", parent->transform());
    m_audioSources = player->AddComponent<engine::AudioSource>();
    engine::ServiceCore* core = engine::ServiceCore::Main();
    m_vfs = core ? core->Get<IAssetKit>() : nullptr;
    // Without the asset kit no clip could ever load.
    if (!m_vfs) throw std::runtime_error("the asset kit is not bound");
  } catch (const std::exception& e) {
    // The error object carries no cause; keep it in the log for whoever reads it.
    engine::Log::Warn(std::string("AudioManager: ") + e.what());
    co_return kStartError;
  }
  co_return std::nullopt;
}

void AudioManager::Quit() {
  // TODO(audio): empty the clip cache and return the playing effect players to the pool here
  // once plays exist.
  if (engine::Engine::Exists()) {
    engine::AssetDatabase::UnloadUnused();
    // At the engine's teardown the players may be gone already; the handle then reads as null.
    if (m_parent) engine::Destroy(m_parent.Get());
  }
  m_vfs = nullptr;
  m_parent.Reset();
  m_audioSources.Reset();
  m_dispose = true;
}

void AudioManager::SetSound(bool mute, float) { m_muteSound = mute; }

void AudioManager::SetMusic(bool mute, float) { m_muteMusic = mute; }

}  // namespace game
