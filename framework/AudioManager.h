// The framework's audio service for the publisher layer (button clicks and its music).
#pragma once

#include "engine/core/Ref.h"
#include "framework/IAudio.h"
#include "framework/IAudioInternal.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class IAssetKit;

/// Plays through audio players kept under the scene object "[AudioSources]", which it makes at
/// its start and which survives scene loads; clips come through the asset kit. Created muted;
/// the settings record applies the saved switches at its start. Registered by AudioProvider and
/// owned by the service core; its quit destroys the players and ends it for good.
class AudioManager final : public IAudio, public IAudioInternal {
 public:
  bool SoundMute() const override { return m_muteSound; }
  bool MusicMute() const override { return m_muteMusic; }

  /// Makes "[AudioSources]" and its template player "AudioSource" and takes the asset kit;
  /// any failure is the start error "AudioManager Error On Start" (406).
  engine::Task<engine::StepResult> Start() override;
  /// Unloads unused assets, destroys the players and marks the service shut down.
  void Quit() override;
  void SetSound(bool mute, float volume) override;
  void SetMusic(bool mute, float volume) override;

  /// The service has been shut down.
  bool disposed() const { return m_dispose; }

 private:
  bool m_muteMusic = true;
  bool m_muteSound = true;
  bool m_dispose = false;
  engine::Ref<engine::GameObject> m_parent;
  engine::Ref<engine::AudioSource> m_audioSources;
  IAssetKit* m_vfs = nullptr;
};

}  // namespace game
