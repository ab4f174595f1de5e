// The service that keeps the framework's settings and activity record.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Reactive.h"
#include "framework/ExtraEntity.h"
#include "framework/IExtraData.h"
#include "framework/IExtraDataInternal.h"

namespace game {

class IAudioInternal;
class INTP;
class IPersist;
class ISerializer;
class IVibration;

/// Holds the ExtraEntity record, kept by persistence in the file "ExtraEntity", and hands its
/// switches to the audio and vibration services at its start (which comes after persistence,
/// audio, vibration and network time) and on every change. Registered by ExtraDataProvider and
/// owned by the service core for the life of the process.
class ExtraDataManager final : public IExtraData, public IExtraDataInternal {
 public:
  static constexpr const char* identifier = "ExtraEntity";

  ExtraDataManager();
  ~ExtraDataManager() override;

  bool CanSound() const override { return m_extraEntity.sound; }
  bool CanMusic() const override { return m_extraEntity.music; }
  bool CanVibration() const override { return m_extraEntity.vibration; }
  bool FirstPlay() const override { return m_extraEntity.firstPlay; }
  int64_t FirstTimeStamp() const override { return m_extraEntity.firstTimeStamp; }
  int64_t LastTimeStamp() const override { return m_extraEntity.lastTimeStamp; }
  int32_t ActiveDay() const override { return m_extraEntity.activeDay; }
  int32_t OnlineTime() const override { return m_extraEntity.onlineTime; }
  float SoundVolume() const { return m_extraEntity.soundVolume; }
  float MusicVolume() const { return m_extraEntity.musicVolume; }
  void RecordTime(int64_t time) override;
  void SetSound(bool on) override;
  void SetMusic(bool on) override;
  void SetVibration(bool on) override;
  void SwitchSound() override { SetSound(!m_extraEntity.sound); }
  void SwitchMusic() override { SetMusic(!m_extraEntity.music); }
  void SwitchVibration() override { SetVibration(!m_extraEntity.vibration); }

  /// Takes persistence, audio, vibration and network time from the main core, loads the record
  /// (FirstPlay then false in memory only) or makes and saves a new one, and applies its
  /// switches. A record that can't be read is moved aside and the defaults are made, saved and
  /// applied; a save that fails is logged and the switches still apply. A service missing is the
  /// start error "ExtraDataManager Error On Start" (406).
  engine::Task<engine::StepResult> Start() override;
  /// Ends the tick and drops the services taken at start.
  void Quit() override;

  const ExtraEntity& record() const { return m_extraEntity; }

 private:
  void TakeServices();
  // Writes the record back; a failure is logged, never thrown.
  void SaveRecord();

  std::shared_ptr<ISerializer> m_serializer;
  IPersist* m_persist = nullptr;
  IAudioInternal* m_audio = nullptr;
  IVibration* m_vibration = nullptr;
  ExtraEntity m_extraEntity;
  INTP* m_ntp = nullptr;
  engine::Subscription m_tick;
};

}  // namespace game
