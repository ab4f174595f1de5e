#include "framework/ExtraDataManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/service/ServiceCore.h"
#include "framework/IAudioInternal.h"
#include "framework/INTP.h"
#include "framework/IPersist.h"
#include "framework/IVibration.h"

namespace game {

namespace {
const engine::ServiceError kStartError{"ExtraDataManager Error On Start", 406};
}  // namespace

void ExtraDataManager::TakeServices() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  if (!core) throw std::runtime_error("there is no service core");
  m_persist = core->Get<IPersist>();
  m_audio = core->Get<IAudioInternal>();
  m_vibration = core->Get<IVibration>();
  m_ntp = core->Get<INTP>();
  std::string missing;
  auto note = [&missing](const void* service, const char* name) {
    if (service) return;
    missing += missing.empty() ? name : std::string(", ") + name;
  };
  note(m_persist, "persistence");
  note(m_audio, "audio");
  note(m_vibration, "vibration");
  note(m_ntp, "network time");
  if (!missing.empty()) throw std::runtime_error("services missing: " + missing);
}

engine::Task<engine::StepResult> ExtraDataManager::Start() {
  try {
    TakeServices();
    // TODO(settings record): load "ExtraEntity" through persistence when it exists (FirstPlay
    // then false in memory only), else save the new record at once. Until persistence can save
    // and load, every launch starts from the record's defaults.
    engine::Log::Warn(
        "ExtraDataManager: loading and saving the settings record is not available yet; its "
        "defaults apply");
    m_audio->SetSound(!m_extraEntity.sound, m_extraEntity.soundVolume);
    m_audio->SetMusic(!m_extraEntity.music, m_extraEntity.musicVolume);
    m_vibration->SetMute(!m_extraEntity.vibration);
  } catch (const std::exception& e) {
    // The error object carries no cause; keep it in the log for whoever reads it.
    engine::Log::Warn(std::string("ExtraDataManager: ") + e.what());
    co_return kStartError;
  }
  co_return std::nullopt;
}

void ExtraDataManager::Quit() {
  // TODO(settings record): end the one-second tick of RecordTime here once it exists.
  m_persist = nullptr;
  m_audio = nullptr;
  m_vibration = nullptr;
}

}  // namespace game
