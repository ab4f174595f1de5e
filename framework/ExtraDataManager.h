// The service that keeps the framework's settings and activity record.
#pragma once

#include "framework/ExtraEntity.h"
#include "framework/IExtraData.h"
#include "framework/IExtraDataInternal.h"

namespace game {

class IAudioInternal;
class INTP;
class IPersist;
class IVibration;

/// Holds the ExtraEntity record and hands its switches to the audio and vibration services at
/// its start, which comes after persistence, audio, vibration and network time have started.
/// Registered by ExtraDataProvider and owned by the service core for the life of the process.
class ExtraDataManager final : public IExtraData, public IExtraDataInternal {
 public:
  /// Takes persistence, audio, vibration and network time from the main core and applies the
  /// record's switches. Any failure (a service missing among them) is the start error
  /// "ExtraDataManager Error On Start" (406). Loading and saving the record through persistence
  /// is not available yet: the start logs so, and every launch applies the record's defaults.
  engine::Task<engine::StepResult> Start() override;
  /// Drops the services taken at start.
  void Quit() override;

  const ExtraEntity& record() const { return m_extraEntity; }

 private:
  void TakeServices();

  IPersist* m_persist = nullptr;
  IAudioInternal* m_audio = nullptr;
  IVibration* m_vibration = nullptr;
  ExtraEntity m_extraEntity;
  INTP* m_ntp = nullptr;
};

}  // namespace game
