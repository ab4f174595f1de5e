/*
 * Keeps one settings and activity record in memory, writes it back through persistence and passes
 * its switches to the audio and vibration services. Start has to come first: it takes the
 * services, loads or creates the record and applies the switches. After that the setters follow
 * one path: change the record, save it, tell the service. RecordTime updates the day counters and
 * starts a repeating tick that counts online time and saves now and then. Quit stops that tick and
 * lets go of the services the setters use, after which changes stay in memory.
 */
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
#include "framework/JsonSerializer.h"

namespace game {

namespace {
const engine::ServiceError kStartError{"ExtraDataManager Error On Start", 406};
}  // namespace

ExtraDataManager::ExtraDataManager() : m_serializer(std::make_shared<JsonSerializer>()) {}

ExtraDataManager::~ExtraDataManager() = default;

// Looks up all four services before judging, so one exception names every absentee, for example
// "services missing: audio, network time". Pointers found before the throw stay set.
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

// Before Start and after Quit there is no persistence, so the call does nothing.
void ExtraDataManager::SaveRecord() {
  if (!m_persist) return;
  try {
    PersistOptions options;
    options.serializer = m_serializer;
    m_persist->Save(identifier, m_extraEntity, options);
  } catch (const PersistError& e) {
    engine::Log::Warn(std::string("ExtraDataManager: the settings record is not saved: ") +
                      e.what());
  }
}

// Any standard exception in here, including those from TakeServices, ends as kStartError; an
// unreadable record does not, since the inner handler falls back to defaults.
engine::Task<engine::StepResult> ExtraDataManager::Start() {
  try {
    TakeServices();
    bool loaded = false;
    if (m_persist->Exists(identifier)) {
      try {
        PersistOptions options;
        options.serializer = m_serializer;
        m_extraEntity = m_persist->Load<ExtraEntity>(identifier, ExtraEntity{}, options);
        // A new record is saved with firstPlay true, so the file may still say true on the next
        // run. Having loaded it proves this is a later run.
        m_extraEntity.firstPlay = false;
        loaded = true;
      } catch (const PersistError& e) {
        // A crash of an older build or a damaged disk: keep the bytes for a look and start
        // afresh, so the switches work and the options window has a record to read.
        std::string aside;
        // Has its own handler so that a failed move still reaches the defaults below.
        try {
          aside = " (moved to " + m_persist->MoveAside(identifier) + ")";
        } catch (const PersistError& moved) {
          aside = std::string(" (and it could not be moved aside: ") + moved.what() + ")";
        }
        engine::Log::Warn(std::string("ExtraDataManager: the settings record can't be read, so "
                                      "the defaults apply: ") +
                          e.what() + aside);
      }
    }
    // Covers both a first run and an unreadable record; firstPlay stays true in either case.
    if (!loaded) {
      m_extraEntity = ExtraEntity{};
      SaveRecord();
    }
    // The services receive the negated switch: sound on passes false.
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

// The argument is ignored; the time comes from the network time service, or is 0 without it.
void ExtraDataManager::RecordTime(int64_t) {
  const int64_t now = m_ntp ? m_ntp->LocalTimestamp() : 0;
  if (m_extraEntity.firstPlay) {
    m_extraEntity.firstTimeStamp = now;
  } else if (m_extraEntity.lastTimeStamp / 86400 < now / 86400) {
    m_extraEntity.activeDay += 1;
    m_extraEntity.onlineTime = 0;
  }
  // Must follow the comparison above, which needs the previous stamp.
  m_extraEntity.lastTimeStamp = now;
  // A second call replaces the first tick, so the seconds are never counted twice.
  m_tick = engine::Interval(1).Subscribe([this](const int64_t& n) {
    m_extraEntity.onlineTime += 1;
    // Saving on every fifth tick spares the disk; a crash loses only the ticks since the last
    // save.
    if (n % 5 == 0) SaveRecord();
  });
  SaveRecord();
}

// A failed save is only logged, so the audio service is still told. A call before Start is lost,
// because Start replaces the record.
void ExtraDataManager::SetSound(bool on) {
  m_extraEntity.sound = on;
  SaveRecord();
  if (m_audio) m_audio->SetSound(!m_extraEntity.sound, m_extraEntity.soundVolume);
}

void ExtraDataManager::SetMusic(bool on) {
  m_extraEntity.music = on;
  SaveRecord();
  if (m_audio) m_audio->SetMusic(!m_extraEntity.music, m_extraEntity.musicVolume);
}

void ExtraDataManager::SetVibration(bool on) {
  m_extraEntity.vibration = on;
  SaveRecord();
  if (m_vibration) m_vibration->SetMute(!m_extraEntity.vibration);
}

void ExtraDataManager::Quit() {
  // Stopped first, because the tick's callback uses this object and saves through m_persist.
  m_tick.Dispose();
  m_persist = nullptr;
  m_audio = nullptr;
  m_vibration = nullptr;
}

}  // namespace game
